// The host page: it carries both editions of the studio document, stages one at a time in a
// hidden frame, shows it once it reports ready, and offers it the host bridge, the single road
// by which a studio document reaches this page.
import { bridgeName, type Edition, type HostBridge, type StudioApi } from '../studio/state/bridge';
import { linkDownload } from '../studio/state/link-download';
import { activityRequests, type ActivityRequest } from './activity-requests';

/** A staged document must report ready within this time, or it is discarded. */
const stagingMs = 8000;
const startLang: Edition = 'ja';
const frameTitles: Record<Edition, string> = {
  ja: 'Vantorel Plinkwell 日本語',
  en: 'Vantorel Plinkwell English',
};
const loadErrorText = 'ページを開けませんでした。Chrome または Edge で開き直してください。';
/** The media types the studio saves, each with the one extension its files carry. */
const downloadExtensions: Record<string, string> = {
  'audio/wav': '.wav',
  'application/zip': '.zip',
  'application/json': '.json',
};
// Control characters make the web view show the bytes in place of the page instead of saving
// them; bidirectional controls can make a name read as if it ended otherwise.
const unusableInName = /[\u0000-\u001f\u007f\u202a-\u202e\u2066-\u2069/\\]/;

/** Set from a download until the current task ends. A second download in the same task is
 *  cancelled, as the desktop host cancels one that starts while Save As is open for another;
 *  without this the web view would keep the later of two links clicked together and silently
 *  drop the first. */
let downloadThisTask = false;

/** Whether the desktop host will offer `name` for `type`, so the studio never reports a
 *  download as started that the host then refuses. */
function downloadNameFits(name: unknown, type: unknown): boolean {
  if (typeof name !== 'string' || typeof type !== 'string' || !Object.hasOwn(downloadExtensions, type)) return false;
  if (name === '' || name === '.' || name === '..' || unusableInName.test(name)) return false;
  const dot = name.lastIndexOf('.');
  return dot >= 0 && name.slice(dot).toLowerCase() === downloadExtensions[type];
}

/** What a staged document is to restore and why it was staged; filled in by autosave,
 *  recovery, history moves and the language switch as they arrive. */
interface StageRequest {
  restore?: unknown;
  recover?: boolean;
  move?: unknown;
}

interface Staged extends StageRequest {
  frame: HTMLIFrameElement;
  edition: Edition;
  timeout: number;
  api: StudioApi | null;
}

/** The editions travel as JSON text cut into many data blocks: the web view's parser builds
 *  one long block by appending to its text again and again, which costs far more than the
 *  same text in pieces of a few dozen kilobytes. */
function readDocuments(): Partial<Record<Edition, string>> {
  try {
    const pieces = [...document.querySelectorAll('script.studio-documents')].map((block) => block.textContent ?? '');
    return JSON.parse(pieces.join('') || '{}') as Partial<Record<Edition, string>>;
  } catch {
    return {};
  }
}

const documents = readDocuments();
const host = document.getElementById('studio-host') as HTMLElement;

let current: Staged | null = null;
let pending: Staged | null = null;
/** The recovery dialog waits for the user; no document may act meanwhile. */
let awaitingChoice = false;

/** Whether a bridge call comes from the document that is shown, at a time it may act. */
function fromCurrent(source: unknown): boolean {
  return current !== null && pending === null && !awaitingChoice && source === current.frame.contentWindow;
}

function hideLoading(): void {
  const sign = document.getElementById('studio-loading');
  if (sign) sign.hidden = true;
}

function showLoadError(): void {
  hideLoading();
  const line = document.getElementById('load-error');
  if (!line) return;
  line.textContent = loadErrorText;
  line.hidden = false;
}

function discard(staged: Staged): void {
  clearTimeout(staged.timeout);
  staged.frame.remove();
  if (pending === staged) pending = null;
  if (current) {
    // A failed history move or language switch; the shown document says so.
    if (staged.move) current.api?.timelineFailed();
    else if (!staged.recover) current.api?.failed();
  } else {
    showLoadError();
  }
}

/** Stages an edition hidden, to be shown when it reports ready. */
function open(edition: Edition, request: StageRequest = {}): void {
  const text = documents[edition];
  if (pending || typeof text !== 'string') {
    if (!current) showLoadError();
    return;
  }
  const frame = document.createElement('iframe');
  frame.title = frameTitles[edition];
  frame.className = 'staged';
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  frame.srcdoc = text;
  const staged: Staged = { ...request, frame, edition, timeout: 0, api: null };
  staged.timeout = window.setTimeout(() => discard(staged), stagingMs);
  pending = staged;
  host.append(frame);
}

function ready(source: Window, api: StudioApi): void {
  const staged = pending;
  if (!staged || source !== staged.frame.contentWindow) return;
  let scrollY = 0;
  if (staged.restore !== undefined && api.restore) {
    try {
      scrollY = api.restore(staged.restore);
    } catch {
      console.error('Studio state restore failed');
      discard(staged);
      return;
    }
  }
  clearTimeout(staged.timeout);
  const previous = current;
  staged.api = api;
  current = staged;
  pending = null;
  document.documentElement.lang = staged.edition;
  staged.frame.classList.remove('staged');
  staged.frame.removeAttribute('aria-hidden');
  staged.frame.tabIndex = 0;
  if (previous) {
    try {
      previous.api?.halt();
    } catch {
      // A document that fails to stop is removed all the same.
    }
    previous.frame.remove();
  }
  hideLoading();
  api.show(scrollY, previous !== null && !staged.move);
  staged.frame.focus();
  api.robotPatrolReady();
}

/** A merged activity report at the end of its turn, if its document may still act. */
function recordActivity(request: ActivityRequest): void {
  if (!fromCurrent(request.source)) return;
  // The activity history with its checkpoints keeps these lines once it arrives.
}

const logActivity = activityRequests(recordActivity);

const bridge: HostBridge = {
  download(source, bytes, name, type) {
    if (!fromCurrent(source)) return false;
    if (!downloadNameFits(name, type)) return false;
    if (!ArrayBuffer.isView(bytes)) return false;
    // Taken and cancelled, as the host would: saving it through the studio's own link instead
    // would displace the first one all the same.
    if (downloadThisTask) return true;
    downloadThisTask = true;
    setTimeout(() => {
      downloadThisTask = false;
    }, 0);
    linkDownload(document, bytes, name, type);
    return true;
  },
  log(source, text, checkpoint) {
    if (!fromCurrent(source) || typeof text !== 'string') return;
    logActivity(source, text, checkpoint === true);
  },
  rewind(source) {
    if (!fromCurrent(source)) return;
  },
  schedule(source) {
    if (!fromCurrent(source)) return;
    // Autosave debounces these requests once it arrives.
  },
  change(source, edition) {
    if (!fromCurrent(source) || !current || edition === current.edition || !(edition in documents)) return;
    // The language switch hands the captured work to the other edition once capture arrives.
  },
  ready,
};

Object.defineProperty(window, bridgeName, { value: Object.freeze(bridge), enumerable: false });

open(startLang);
