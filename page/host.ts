// The host page: it carries both editions of the studio document, stages one at a time in a
// hidden frame, shows it once it has restored its state, keeps the work in Web Storage, and
// offers the document the host bridge, the single road by which a studio document reaches it.
import { bridgeName, type Edition, type HostBridge, type StudioApi, type TimelineRow } from '../studio/state/bridge';
import { linkDownload } from '../studio/state/link-download';
import { activityRequests, type ActivityRequest } from './activity-requests';
import { activityTextLimit, debounceMs, historyLimit, limit, recordKeyPrefix, shapingLimit } from './autosave/limits';
import { isPacket, layerCount, recordTime, usableRecord, type StoredRecord } from './autosave/record';
import { shapeRecord, withTime, type HistoryEntry } from './autosave/shape';
import { readStore, removeStore, writeStore } from './autosave/stores';
import { applyContext, moveContext, type MoveContext } from './history-context';
import { hostTexts, recordDate } from './host-texts';
import { recoveryDialog, type RecoveryDialog } from './recovery-dialog';
import { rememberEdition, startEdition } from './start-language';

type Api = StudioApi;

/** A staged document must report ready within this time, or it is discarded. */
const stagingMs = 8000;
const startLang: Edition = startEdition();
const texts = hostTexts[startLang];
const frameTitles: Record<Edition, string> = {
  ja: 'Vantorel Plinkwell 日本語',
  en: 'Vantorel Plinkwell English',
};
const recordKey = recordKeyPrefix + location.pathname;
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

/** The work from before the user went back in the history. After a restart only the packed
 *  text exists. */
interface ReturnPoint {
  raw: unknown;
  compact: string;
  /** the packed text with its histories and their sounds taken out, made when first needed */
  trimmed?: string | null;
}

interface Move {
  direction: 'older' | 'return';
  /** the return point once an older point is shown */
  prior: ReturnPoint | null;
  /** the work being left, added to the history as a checkpoint */
  branch: string | null;
  context: MoveContext;
}

/** What a staged document is to restore and why it was staged. */
interface StageRequest {
  restore?: unknown;
  /** `restore` is a recovery packet, to be unpacked first */
  packed?: boolean;
  recover?: boolean;
  move?: Move;
}

interface Staged extends StageRequest {
  frame: HTMLIFrameElement;
  edition: Edition;
  timeout: number;
  api: Api | null;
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
let dialog: RecoveryDialog | null = null;
/** The record found at start, with its text (restoring takes a fresh copy of it). */
let found: { text: string; value: StoredRecord } | null = null;

/** Autosave stopped after a warning, for the rest of this page's life; the kind is shown again
 *  to every document that replaces the current one. */
let blocked: string | null = null;
let dirty = false;
let saveTimer = 0;
/** Whether local storage can be read at all; when not, only the per-tab copy is kept. */
let persistentUsable = true;
/** The text this tab last read from or wrote to local storage: another text there means
 *  another tab has saved. */
let knownRaw: string | null = null;
/** The last saved record without its time. */
let lastPayload: string | null = null;

let history: HistoryEntry[] = [];
let nextId = 1;
let returnPoint: ReturnPoint | null = null;

/** Whether a bridge call comes from the document that is shown, at a time it may act. */
function fromCurrent(source: unknown): boolean {
  return current !== null && current.api !== null && pending === null && !awaitingChoice && source === current.frame.contentWindow;
}

function hideLoading(): void {
  const sign = document.getElementById('studio-loading');
  if (sign) sign.hidden = true;
}

function showLoadError(): void {
  hideLoading();
  const line = document.getElementById('load-error');
  if (!line) return;
  line.textContent = texts.loadError;
  line.hidden = false;
}

/** A packet as JSON text; null when the packing gives nothing. Failures throw. */
function packText(api: Api, keepHistory: boolean, force: boolean, withShelves: boolean): string | null {
  const packet = api.pack(keepHistory, force, withShelves);
  if (packet === null || packet === undefined) return null;
  return typeof packet === 'string' ? packet : JSON.stringify(packet);
}

/** A history checkpoint of the shown work: histories kept, shelves left out. */
function checkpoint(api: Api): string | null {
  try {
    return packText(api, true, true, false);
  } catch {
    return null;
  }
}

/** Copies `value` into the realm of `win`, so the receiving document sees its own arrays and
 *  maps and shared objects stay shared. */
function cloneInto<T>(win: Window, value: T): T {
  return (win as Window & typeof globalThis).structuredClone(value);
}

// --- the activity history -------------------------------------------------------------------

function addEntry(text: string, point: string | null): void {
  history.unshift({ id: nextId++, text: text.slice(0, activityTextLimit), at: Date.now(), point });
  if (history.length > historyLimit) history.length = historyLimit;
}

function sendTimeline(): void {
  if (!current?.api) return;
  const rows: TimelineRow[] = history.map(({ id, text, at, point }) => ({ id, text, at, restorable: point !== null }));
  try {
    current.api.timeline(rows, returnPoint !== null);
  } catch {
    // The history stays as it is; the next report sends it again.
  }
}

/** The activity history and return point a record was saved with. */
function persisted(record: StoredRecord): void {
  history = [];
  for (const item of record.timeline.slice(0, historyLimit)) {
    if (!item || typeof item !== 'object') continue;
    const { id, text, at, point } = item as Record<string, unknown>;
    if (!Number.isInteger(id) || typeof text !== 'string' || typeof at !== 'number' || !Number.isFinite(at)) continue;
    history.push({ id: id as number, text: text.slice(0, activityTextLimit), at, point: isPacket(point) ? JSON.stringify(point) : null });
  }
  nextId = history.reduce((largest, entry) => Math.max(largest, entry.id), 0) + 1;
  const stored = record.returnPoint as { state?: unknown } | null | undefined;
  returnPoint = stored && typeof stored === 'object' && stored.state && typeof stored.state === 'object'
    ? { raw: null, compact: JSON.stringify(stored) }
    : null;
}

/** A merged activity report at the end of its turn, if its document may still act. */
function recordActivity(request: ActivityRequest): void {
  if (!fromCurrent(request.source) || !current?.api) return;
  addEntry(request.text, request.checkpoint ? checkpoint(current.api) : null);
  sendTimeline();
  requestSave();
}

const logActivity = activityRequests(recordActivity);

// --- autosave -------------------------------------------------------------------------------

function requestSave(): void {
  if (blocked) return;
  dirty = true;
  clearTimeout(saveTimer);
  saveTimer = window.setTimeout(save, debounceMs);
}

/** Stops autosave for good and says why in the shown document. */
function warn(kind: 'conflict' | 'unavailable'): void {
  blocked = kind;
  clearTimeout(saveTimer);
  try {
    current?.api?.warning(kind);
  } catch {
    // The warning line is the document's; autosave is stopped all the same.
  }
}

/** The return point without its histories and without the sounds only they used. */
function trimmedReturnPoint(api: Api): string | null {
  if (!returnPoint) return null;
  if (returnPoint.trimmed === undefined) {
    try {
      // Emptying the histories alone would keep their sounds in the pool and save little.
      const trimmed = api.pack.trim(JSON.parse(returnPoint.compact), true, true);
      returnPoint.trimmed = typeof trimmed === 'string' ? trimmed : JSON.stringify(trimmed);
    } catch {
      returnPoint.trimmed = null;
    }
  }
  return returnPoint.trimmed;
}

function save(): void {
  clearTimeout(saveTimer);
  if (blocked || awaitingChoice || !current?.api || pending || !dirty) return;
  const api = current.api;
  try {
    const force = returnPoint !== null;
    let backup = packText(api, true, force, true);
    let backupHasHistories = true;
    if (backup !== null && backup.length > shapingLimit) {
      backup = packText(api, false, force, true);
      backupHasHistories = false;
    }
    if (backup === null) {
      dirty = false;
      return;
    }
    const shaped = shapeRecord({
      backup,
      backupHasHistories,
      packWithoutHistories: () => packText(api, false, force, true),
      entries: history,
      returnPoint: returnPoint?.compact ?? null,
      trimReturnPoint: () => trimmedReturnPoint(api),
    });
    if (shaped.payload === lastPayload) {
      dirty = false;
      return;
    }
    if (persistentUsable) {
      const stored = readStore('local', recordKey);
      if (stored === undefined) return warn('unavailable');
      if (stored !== knownRaw) return warn('conflict');
    }
    const text = withTime(shaped.payload, Date.now());
    if (text.length > limit) {
      // The work itself has outgrown the record. The record saved earlier stays, and the next
      // change tries again: a deletion may bring the work back under the limit.
      dirty = false;
      api.warning('size');
      return;
    }
    const tabWritten = writeStore('session', recordKey, text);
    // Only local storage outlives the program: when it can be used, a failed write there (full
    // storage) is a failure even though the per-tab copy was written.
    if (persistentUsable) {
      if (!writeStore('local', recordKey, text)) return warn('unavailable');
      knownRaw = text;
    } else if (!tabWritten) {
      return warn('unavailable');
    }
    lastPayload = shaped.payload;
    dirty = false;
  } catch {
    warn('unavailable');
  }
}

// --- staging documents ----------------------------------------------------------------------

function discard(staged: Staged): void {
  clearTimeout(staged.timeout);
  staged.frame.remove();
  if (pending === staged) pending = null;
  if (staged.recover) {
    dialog?.setBusy(false);
    dialog?.showFailure();
  } else if (current?.api) {
    // A failed history move or language switch; the shown document says so.
    if (staged.move) current.api.timelineFailed();
    else current.api.failed();
  } else if (!current) {
    showLoadError();
  }
}

/** Stages an edition hidden, to be shown when it reports ready. Answers whether it was staged. */
function open(edition: Edition, request: StageRequest = {}): boolean {
  const text = documents[edition];
  if (pending || typeof text !== 'string') {
    if (!current) showLoadError();
    return false;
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
  return true;
}

function ready(source: Window, api: Api): void {
  const staged = pending;
  if (!staged || source !== staged.frame.contentWindow) return;
  let scrollY = 0;
  if (staged.restore !== undefined) {
    try {
      let state = (staged.packed || staged.recover ? api.unpack(staged.restore) : cloneInto(source, staged.restore)) as Record<string, unknown>;
      if (!state || typeof state !== 'object') throw new Error('nothing to restore');
      if (staged.move) applyContext(state, cloneInto(source, staged.move.context));
      scrollY = api.restore(state);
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
  const edition = hostTexts[staged.edition];
  const switching = previous !== null && !staged.move && !staged.recover;
  if (staged.recover && found) {
    persisted(found.value);
    awaitingChoice = false;
    dirty = false;
    dialog?.close();
    dialog = null;
  } else if (staged.move?.direction === 'older') {
    returnPoint = staged.move.prior;
    if (staged.move.branch !== null) addEntry(edition.beforeSwitch, staged.move.branch);
  } else if (staged.move?.direction === 'return') {
    returnPoint = null;
    addEntry(edition.beforeReturn, staged.move.branch);
  }
  if (switching) rememberEdition(staged.edition);
  if (!awaitingChoice && history.length === 0) addEntry(api.latest(), checkpoint(api));
  sendTimeline();
  if (!awaitingChoice) staged.frame.focus();
  api.show(scrollY, switching);
  if (staged.move) {
    api.focusTimeline();
    requestSave();
  }
  if (blocked) api.warning(blocked);
  if (awaitingChoice) showDialog();
  else api.robotPatrolReady();
}

// --- the recovery dialog --------------------------------------------------------------------

function showDialog(): void {
  if (!found || dialog) return;
  const info = texts.lastRecord(recordDate(recordTime(found.value), startLang), layerCount(found.value));
  dialog = recoveryDialog(texts, info, restoreRecord, startNew);
  dialog.show();
}

function restoreRecord(): void {
  if (!awaitingChoice || pending || !found) return;
  dialog?.setBusy(true);
  // A fresh copy: the document expands the recipes in place, and the stored text must stay.
  const copy = JSON.parse(found.text) as StoredRecord;
  if (!open(startLang, { restore: copy.backup, recover: true })) {
    dialog?.setBusy(false);
    dialog?.showFailure();
  }
}

function startNew(): void {
  if (!awaitingChoice || pending) return;
  if (persistentUsable) {
    const stored = readStore('local', recordKey);
    if (stored === undefined) {
      warn('unavailable');
    } else if (stored === knownRaw) {
      if (removeStore('local', recordKey)) {
        knownRaw = null;
        lastPayload = null;
      } else {
        warn('unavailable');
      }
    } else {
      warn('conflict');
    }
  } else {
    knownRaw = null;
    lastPayload = null;
  }
  removeStore('session', recordKey);
  awaitingChoice = false;
  dialog?.close();
  dialog = null;
  current?.frame.focus();
  current?.api?.show(0, false);
  current?.api?.robotPatrolReady();
}

// --- going back in the history and switching the language --------------------------------------

function rewind(id: number | null): void {
  if (!current?.api) return;
  const api = current.api;
  const edition = current.edition;
  try {
    if (api.busy()) return;
    const captured = api.capture();
    // Nothing captured must never stage an empty document in place of the work.
    if (!captured || typeof captured !== 'object') throw new Error('nothing captured');
    const context = moveContext(captured);
    if (id === null) {
      if (!returnPoint) return;
      const branch = checkpoint(api);
      const restore = returnPoint.raw !== null ? structuredClone(returnPoint.raw) : JSON.parse(returnPoint.compact);
      if (!open(edition, { restore, packed: returnPoint.raw === null, move: { direction: 'return', prior: null, branch, context } })) {
        api.timelineFailed();
      }
      return;
    }
    const entry = history.find((item) => item.id === id);
    if (!entry || entry.point === null) return;
    const hadReturnPoint = returnPoint !== null;
    // The work being left is kept as a checkpoint would be: histories trimmed, no shelves, since
    // going back never touches the shelves.
    const prior = returnPoint ?? { raw: structuredClone(captured), compact: checkpoint(api) ?? '' };
    if (!prior.compact) throw new Error('no packing');
    const branch = hadReturnPoint ? checkpoint(api) : null;
    if (!open(edition, { restore: JSON.parse(entry.point), packed: true, move: { direction: 'older', prior, branch, context } })) {
      api.timelineFailed();
    }
  } catch {
    if (pending) discard(pending);
    else api.timelineFailed();
  }
}

function change(edition: Edition): void {
  if (!current?.api || edition === current.edition || !Object.hasOwn(documents, edition)) return;
  const api = current.api;
  save();
  try {
    const captured = api.capture();
    // Nothing captured must never stage an empty document in place of the work.
    if (!captured || typeof captured !== 'object') throw new Error('nothing captured');
    if (!open(edition, { restore: structuredClone(captured) })) api.failed();
  } catch {
    if (pending) discard(pending);
    else api.failed();
  }
}

// --- the bridge -----------------------------------------------------------------------------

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
  log(source, text, wanted) {
    if (!fromCurrent(source) || typeof text !== 'string') return;
    logActivity(source, text, wanted === true);
  },
  rewind(source, id) {
    if (!fromCurrent(source)) return;
    // Nothing means the work before restore; anything else must name an entry.
    if (id === null || id === undefined) rewind(null);
    else if (Number.isInteger(id)) rewind(id);
  },
  schedule(source) {
    if (!fromCurrent(source)) return;
    requestSave();
  },
  change(source, edition) {
    if (!fromCurrent(source)) return;
    change(edition);
  },
  ready,
};

// --- start ----------------------------------------------------------------------------------

function readRecord(): void {
  const stored = readStore('local', recordKey);
  if (stored === undefined) persistentUsable = false;
  else knownRaw = stored;
  const local = usableRecord(stored ?? null);
  if (local && stored) found = { text: stored, value: local };
  const tabText = readStore('session', recordKey);
  if (tabText === undefined && !persistentUsable) blocked = 'unavailable';
  const tab = usableRecord(tabText ?? null);
  const time = (record: StoredRecord) => {
    const at = recordTime(record);
    return Number.isNaN(at) ? -Infinity : at;
  };
  if (tab && tabText && (!found || time(tab) > time(found.value))) found = { text: tabText, value: tab };
  awaitingChoice = found !== null;
}

Object.defineProperty(window, bridgeName, { value: Object.freeze(bridge), enumerable: false });
document.title = 'Vantorel Plinkwell';
const loading = document.getElementById('studio-loading');
if (startLang !== 'ja') {
  document.documentElement.lang = startLang;
  if (loading?.lastChild) loading.lastChild.textContent = texts.loading;
}
readRecord();
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') save();
});
window.addEventListener('pagehide', save);
open(startLang);
