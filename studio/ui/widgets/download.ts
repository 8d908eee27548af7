// "↓ WAV" of any single sound: the entry at the current export setting, through the one
// download path.
import { exportWav } from '../../bindings/sound';
import { blobSave, downloadFailed } from '../../state/downloads';
import { lang } from '../../state/edition';
import type { Entry } from '../../state/entry';
import { exportSettings } from '../../state/export-settings';
import { logMessage } from '../../state/log-catalogue';
import { say, workspaceNotice } from '../../state/messages';
import { text } from '../texts';

/** Answers whether the download started (a refusal has been reported by then). */
export function download(entry: Entry): boolean {
  const channels = entry.stereo && entry.left && entry.right ? [entry.left, entry.right] : [entry.data];
  const bytes = exportWav(channels, exportSettings.rate, exportSettings.depth);
  if (!bytes.ok) {
    say(bytes.error);
    return false;
  }
  if (!blobSave(bytes.value, `vq-retro-${entry.p.kind}-${entry.p.voice}-${entry.id}.wav`, 'audio/wav', false)) {
    say(downloadFailed[lang]);
    return false;
  }
  say(text.wavRequested);
  workspaceNotice(logMessage(55, lang));
  return true;
}
