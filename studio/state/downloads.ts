// The one download path of the studio: through the host page's bridge when the document is
// staged there (the desktop host turns that into Save As), else through the document itself.
import { hostBridge } from './bridge';
import { lang } from './edition';
import { emit } from './events';
import { linkDownload } from './link-download';
import { logMessage, type LogPair } from './log-catalogue';
import { workspaceNotice } from './messages';

/** The desktop host's own words for a save that could not start. */
export const downloadFailed: LogPair = { en: 'Could not start saving the file.', ja: '保存を開始できませんでした。' };

/**
 * Starts one download; answers whether it started. Inside the host page a refusal by its
 * bridge is final: the frame's own download link would end there without a file, so the
 * failure is reported (whatever `notify` says) instead of a start that never happens.
 */
export function blobSave(bytes: Uint8Array, name: string, type: string, notify = true): boolean {
  const bridge = hostBridge();
  if (bridge) {
    let taken = false;
    try {
      taken = bridge.download(window, bytes, name, type) === true;
    } catch {
      taken = false;
    }
    if (!taken) {
      workspaceNotice(downloadFailed[lang]);
      return false;
    }
  } else {
    linkDownload(document, bytes, name, type);
  }
  emit('downloaded', { type });
  if (!notify) return true;
  const pair = type === 'audio/wav' ? 55 : type === 'application/json' ? 56 : 57;
  workspaceNotice(logMessage(pair, lang));
  return true;
}
