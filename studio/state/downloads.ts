// The one download path of the studio: through the host page's bridge when the document is
// staged there (the desktop host turns that into Save As), else through the document itself.
import { hostBridge } from './bridge';
import { lang } from './edition';
import { emit } from './events';
import { linkDownload } from './link-download';
import { logMessage } from './log-catalogue';
import { workspaceNotice } from './messages';

export function blobSave(bytes: Uint8Array, name: string, type: string, notify = true): void {
  const bridge = hostBridge();
  let taken = false;
  try {
    taken = bridge ? bridge.download(window, bytes, name, type) === true : false;
  } catch {
    taken = false;
  }
  if (!taken) linkDownload(document, bytes, name, type);
  emit('downloaded', { type });
  if (!notify) return;
  const pair = type === 'audio/wav' ? 55 : type === 'application/json' ? 56 : 57;
  workspaceNotice(logMessage(pair, lang));
}
