// "↓ WAV" of any single sound: the entry at the current export setting, through the one
// download path.
import type { Result } from '../../bindings/core/result';
import { exportWav } from '../../bindings/sound';
import { blobSave, downloadFailed } from '../../state/downloads';
import { lang } from '../../state/edition';
import type { Entry } from '../../state/entry';
import { exportSettings } from '../../state/export-settings';
import { logMessage } from '../../state/log-catalogue';
import { say, workspaceNotice } from '../../state/messages';
import { text } from '../texts';

/** The name a sound's own "↓ WAV" suggests. */
export function wavFileName(entry: Entry): string {
  return `vq-retro-${entry.p.kind}-${entry.p.voice}-${entry.id}.wav`;
}

/** The sound's WAV bytes at the current export setting. */
export function entryWav(entry: Entry): Result<Uint8Array> {
  const channels = entry.stereo && entry.left && entry.right ? [entry.left, entry.right] : [entry.data];
  return exportWav(channels, exportSettings.rate, exportSettings.depth);
}

/** Answers whether the download started (a refusal has been reported by then). */
export function download(entry: Entry): boolean {
  const bytes = entryWav(entry);
  if (!bytes.ok) {
    say(bytes.error);
    return false;
  }
  if (!blobSave(bytes.value, wavFileName(entry), 'audio/wav', false)) {
    say(downloadFailed[lang]);
    return false;
  }
  say(text.wavRequested);
  workspaceNotice(logMessage(55, lang));
  return true;
}
