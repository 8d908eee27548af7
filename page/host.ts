// The host page: it carries both editions of the studio document, stages one at a time in a
// hidden frame, shows it once it has restored its state, keeps the work, and offers the document
// the host bridge, the single road by which a studio document reaches it. This file ties the
// parts together and holds the recovery dialog's wait; staging, the autosave writer, the history
// and the download checks are modules of their own.
import { bridgeName, type Edition, type HostBridge, type StudioApi } from '../studio/state/bridge';
import { linkDownload } from '../studio/state/link-download';
import { activityRequests, type ActivityRequest } from './activity-requests';
import { recordKeyPrefix } from './autosave/limits';
import { layerCount, recordTime } from './autosave/record';
import {
  clearDirty,
  forgetRecord,
  packText,
  readStartRecord,
  requestSave,
  save,
  standingWarning,
  startAutosave,
  type FoundRecord,
} from './autosave-writer';
import { downloadNameFits, takeDownloadTurn } from './download-check';
import { applyContext, moveContext } from './history-context';
import {
  addEntry,
  currentReturnPoint,
  findEntry,
  historyEntries,
  loadPersisted,
  setReturnPoint,
  timelineRows,
} from './history-points';
import { hostRecordFile } from './host-record';
import { hostTexts, recordDate } from './host-texts';
import { recoveryDialog, type RecoveryDialog } from './recovery-dialog';
import {
  dropStaged,
  hasEdition,
  pendingDocument,
  promote,
  shownDocument,
  stage,
  type Staged,
  type StageRequest,
} from './staging';
import { rememberEdition, startEdition } from './start-language';

type Api = StudioApi;

const startLang: Edition = startEdition();
const texts = hostTexts[startLang];
const recordKey = recordKeyPrefix + location.pathname;

/** The recovery dialog waits for the user; no document may act meanwhile. */
let awaitingChoice = false;
let dialog: RecoveryDialog | null = null;
/** The record found at start. */
let found: FoundRecord | null = null;

/** Whether a bridge call comes from the document that is shown, at a time it may act. */
function fromCurrent(source: unknown): boolean {
  const current = shownDocument();
  return (
    current !== null &&
    current.api !== null &&
    pendingDocument() === null &&
    !awaitingChoice &&
    source === current.frame.contentWindow
  );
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

function sendTimeline(): void {
  const api = shownDocument()?.api;
  if (!api) return;
  try {
    api.timeline(timelineRows(), currentReturnPoint() !== null);
  } catch {
    // The history stays as it is; the next report sends it again.
  }
}

/** A merged activity report at the end of its turn, if its document may still act. */
function recordActivity(request: ActivityRequest): void {
  const api = shownDocument()?.api;
  if (!fromCurrent(request.source) || !api) return;
  addEntry(request.text, request.checkpoint ? checkpoint(api) : null);
  sendTimeline();
  requestSave();
}

const logActivity = activityRequests(recordActivity);

// --- staging documents ----------------------------------------------------------------------

function discard(staged: Staged): void {
  dropStaged(staged);
  const api = shownDocument()?.api;
  if (staged.recover) {
    dialog?.setBusy(false);
    dialog?.showFailure();
  } else if (api) {
    // A failed history move or language switch; the shown document says so.
    if (staged.move) api.timelineFailed();
    else api.failed();
  } else if (!shownDocument()) {
    showLoadError();
  }
}

/** Stages an edition hidden, to be shown when it reports ready. Answers whether it was staged. */
function open(edition: Edition, request: StageRequest = {}): boolean {
  const staged = stage(edition, request, discard);
  if (!staged && !shownDocument()) showLoadError();
  return staged !== null;
}

function ready(source: Window, api: Api): void {
  const staged = pendingDocument();
  if (!staged || source !== staged.frame.contentWindow) return;
  let scrollY = 0;
  if (staged.restore !== undefined) {
    try {
      let state = (
        staged.packed || staged.recover ? api.unpack(staged.restore) : cloneInto(source, staged.restore)
      ) as Record<string, unknown>;
      if (!state || typeof state !== 'object') throw new Error('nothing to restore');
      if (staged.move) applyContext(state, cloneInto(source, staged.move.context));
      scrollY = api.restore(state);
    } catch {
      console.error('Studio state restore failed');
      discard(staged);
      return;
    }
  }
  const previous = promote(staged, api);
  hideLoading();
  const edition = hostTexts[staged.edition];
  const switching = previous !== null && !staged.move && !staged.recover;
  if (staged.recover && found) {
    loadPersisted(found.value);
    awaitingChoice = false;
    clearDirty();
    dialog?.close();
    dialog = null;
  } else if (staged.move?.direction === 'older') {
    setReturnPoint(staged.move.prior);
    if (staged.move.branch !== null) addEntry(edition.beforeSwitch, staged.move.branch);
  } else if (staged.move?.direction === 'return') {
    setReturnPoint(null);
    addEntry(edition.beforeReturn, staged.move.branch);
  }
  if (switching) rememberEdition(staged.edition);
  if (!awaitingChoice && historyEntries().length === 0) addEntry(api.latest(), checkpoint(api));
  sendTimeline();
  if (!awaitingChoice) staged.frame.focus();
  api.show(scrollY, switching);
  if (staged.move) {
    api.focusTimeline();
    requestSave();
  }
  const warning = standingWarning();
  if (warning) api.warning(warning);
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
  if (!awaitingChoice || pendingDocument() || !found) return;
  dialog?.setBusy(true);
  // A fresh copy: the document expands the recipes in place, and the stored text must stay.
  const copy = JSON.parse(found.text) as FoundRecord['value'];
  if (!open(startLang, { restore: copy.backup, recover: true })) {
    dialog?.setBusy(false);
    dialog?.showFailure();
  }
}

function startNew(): void {
  if (!awaitingChoice || pendingDocument()) return;
  forgetRecord();
  awaitingChoice = false;
  dialog?.close();
  dialog = null;
  const current = shownDocument();
  current?.frame.focus();
  current?.api?.show(0, false);
  current?.api?.robotPatrolReady();
}

// --- going back in the history and switching the language --------------------------------------

function rewind(id: number | null): void {
  const current = shownDocument();
  if (!current?.api) return;
  const api = current.api;
  const edition = current.edition;
  try {
    if (api.busy()) return;
    const captured = api.capture();
    // Nothing captured must never stage an empty document in place of the work.
    if (!captured || typeof captured !== 'object') throw new Error('nothing captured');
    const context = moveContext(captured);
    const returnPoint = currentReturnPoint();
    if (id === null) {
      if (!returnPoint) return;
      const branch = checkpoint(api);
      const restore = returnPoint.raw !== null ? structuredClone(returnPoint.raw) : JSON.parse(returnPoint.compact);
      if (
        !open(edition, {
          restore,
          packed: returnPoint.raw === null,
          move: { direction: 'return', prior: null, branch, context },
        })
      ) {
        api.timelineFailed();
      }
      return;
    }
    const entry = findEntry(id);
    if (!entry || entry.point === null) return;
    // The work being left is kept as a checkpoint would be: histories trimmed, no shelves, since
    // going back never touches the shelves.
    const prior = returnPoint ?? { raw: structuredClone(captured), compact: checkpoint(api) ?? '' };
    if (!prior.compact) throw new Error('no packing');
    const branch = returnPoint !== null ? checkpoint(api) : null;
    if (
      !open(edition, {
        restore: JSON.parse(entry.point),
        packed: true,
        move: { direction: 'older', prior, branch, context },
      })
    ) {
      api.timelineFailed();
    }
  } catch {
    const pending = pendingDocument();
    if (pending) discard(pending);
    else api.timelineFailed();
  }
}

function change(edition: Edition): void {
  const current = shownDocument();
  if (!current?.api || edition === current.edition || !hasEdition(edition)) return;
  const api = current.api;
  save();
  try {
    const captured = api.capture();
    // Nothing captured must never stage an empty document in place of the work.
    if (!captured || typeof captured !== 'object') throw new Error('nothing captured');
    if (!open(edition, { restore: structuredClone(captured) })) api.failed();
  } catch {
    const pending = pendingDocument();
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
    if (!takeDownloadTurn()) return true;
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

const recordFile = hostRecordFile();
startAutosave(
  recordKey,
  {
    savable: () => (awaitingChoice || pendingDocument() ? null : (shownDocument()?.api ?? null)),
    shown: () => shownDocument()?.api ?? null,
  },
  recordFile,
);
Object.defineProperty(window, bridgeName, { value: Object.freeze(bridge), enumerable: false });
document.title = 'Vantorel Plinkwell';
const loading = document.getElementById('studio-loading');
if (startLang !== 'ja') {
  document.documentElement.lang = startLang;
  if (loading?.lastChild) loading.lastChild.textContent = texts.loading;
}
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') save();
});
window.addEventListener('pagehide', save);

/** Looks for a record, then loads the start language's document. In the desktop program the
 *  program's own file is read first: it may be newer than what Web Storage kept. */
function begin(fileText: string | null): void {
  found = readStartRecord(fileText);
  awaitingChoice = found !== null;
  open(startLang);
}

if (recordFile) void recordFile.read().then(begin);
else begin(null);
