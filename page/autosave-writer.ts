// The autosave writer: shapes the shown work into a record, stores it, and says so in the shown
// document when it could not. The record goes to Web Storage, and in the desktop program also
// to the program's own file, which alone is known to be on the disk.
import type { StudioApi } from '../studio/state/bridge';
import { debounceMs, limit, shapingLimit } from './autosave/limits';
import { recordTime, usableRecord, type StoredRecord } from './autosave/record';
import { shapeRecord, withTime } from './autosave/shape';
import { readStore, removeStore, writeStore } from './autosave/stores';
import { currentReturnPoint, historyEntries, trimmedReturnPoint } from './history-points';
import type { HostRecordFile } from './host-record';

export interface AutosaveHooks {
  /** the shown document's api when its work may be saved now: none while no document is shown,
   *  another is being loaded, or the recovery dialog waits */
  savable(): StudioApi | null;
  /** the shown document's api, to warn in */
  shown(): StudioApi | null;
}

/** A record found at start, with its text (restoring takes a fresh copy of it). */
export interface FoundRecord {
  text: string;
  value: StoredRecord;
}

let recordKey = '';
let hooks: AutosaveHooks = { savable: () => null, shown: () => null };
let file: HostRecordFile | null = null;

/** Autosave stopped after a warning, for the rest of this page's life; the kind is shown again
 *  to every document that replaces the current one. */
let blocked: string | null = null;
/** The last record did not reach the program's file. Autosave goes on: the next change tries
 *  again, once the disk has room. */
let diskFailed = false;
let dirty = false;
let saveTimer = 0;
/** Whether local storage can be read at all; when not, only the per-tab copy is kept. */
let persistentUsable = true;
/** The text this tab last read from or wrote to local storage: another text there means
 *  another tab has saved. */
let knownRaw: string | null = null;
/** The last saved record without its time. */
let lastPayload: string | null = null;

export function startAutosave(key: string, given: AutosaveHooks, hostFile: HostRecordFile | null): void {
  recordKey = key;
  hooks = given;
  file = hostFile;
}

/** The warning every newly shown document is to show, if any. */
export function standingWarning(): string | null {
  return blocked ?? (diskFailed ? 'unavailable' : null);
}

/** Forgets any wanted autosave: the work shown is the record's own. */
export function clearDirty(): void {
  dirty = false;
}

export function requestSave(): void {
  if (blocked) return;
  dirty = true;
  clearTimeout(saveTimer);
  saveTimer = window.setTimeout(save, debounceMs);
}

/** Stops autosave for good and says why in the shown document. */
export function warn(kind: 'conflict' | 'unavailable'): void {
  blocked = kind;
  clearTimeout(saveTimer);
  try {
    hooks.shown()?.warning(kind);
  } catch {
    // The warning line is the document's; autosave is stopped all the same.
  }
}

/** Says in the shown document that the record is not on the disk, without stopping autosave. */
function warnNotOnDisk(): void {
  diskFailed = true;
  try {
    hooks.shown()?.warning('unavailable');
  } catch {
    // The next change tries again all the same.
  }
}

/** A packet as JSON text; null when the packing gives nothing. Failures throw. */
export function packText(api: StudioApi, keepHistory: boolean, force: boolean, withShelves: boolean): string | null {
  const packet = api.pack(keepHistory, force, withShelves);
  if (packet === null || packet === undefined) return null;
  return typeof packet === 'string' ? packet : JSON.stringify(packet);
}

/** Hands the record to the program's file; a record that does not reach the disk is written
 *  again with the next change. */
function writeFile(text: string, payload: string): void {
  if (!file) return;
  void file.write(text).then((onDisk) => {
    if (onDisk) {
      diskFailed = false;
      return;
    }
    if (lastPayload === payload) lastPayload = null;
    warnNotOnDisk();
  });
}

export function save(): void {
  clearTimeout(saveTimer);
  const api = hooks.savable();
  if (blocked || !api || !dirty) return;
  try {
    const returnPoint = currentReturnPoint();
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
      entries: historyEntries(),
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
    writeFile(text, shaped.payload);
  } catch {
    warn('unavailable');
  }
}

/** The newest usable record of the stores and the program's file (`fileText`), found at start. */
export function readStartRecord(fileText: string | null): FoundRecord | null {
  const stored = readStore('local', recordKey);
  if (stored === undefined) persistentUsable = false;
  else knownRaw = stored;
  const tabText = readStore('session', recordKey);
  if (tabText === undefined && !persistentUsable) blocked = 'unavailable';
  const time = (record: StoredRecord) => {
    const at = recordTime(record);
    return Number.isNaN(at) ? -Infinity : at;
  };
  let found: FoundRecord | null = null;
  // Later candidates replace earlier ones only when newer.
  for (const text of [stored, tabText, fileText]) {
    const value = usableRecord(text ?? null);
    if (value && text && (!found || time(value) > time(found.value))) found = { text, value };
  }
  return found;
}

/** Removes the record when the user starts anew, unless another tab has written one since. */
export function forgetRecord(): void {
  let ours = true;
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
      ours = false;
      warn('conflict');
    }
  } else {
    knownRaw = null;
    lastPayload = null;
  }
  removeStore('session', recordKey);
  if (file && ours) {
    void file.remove().then((removed) => {
      if (!removed) warnNotOnDisk();
    });
  }
}
