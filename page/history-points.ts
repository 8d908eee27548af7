// The activity history of the last actions, with their restorable checkpoints, and the return
// point: the work from before the user went back to an older point.
import type { StudioApi, TimelineRow } from '../studio/state/bridge';
import { activityTextLimit, historyLimit } from './autosave/limits';
import { isPacket, type StoredRecord } from './autosave/record';
import type { HistoryEntry } from './autosave/shape';

/** The work from before the user went back in the history. After a restart only the packed
 *  text exists. */
export interface ReturnPoint {
  raw: unknown;
  compact: string;
  /** the packed text with its histories and their sounds taken out, made when first needed */
  trimmed?: string | null;
}

let history: HistoryEntry[] = [];
let nextId = 1;
let returnPoint: ReturnPoint | null = null;

/** The history, newest first. */
export function historyEntries(): readonly HistoryEntry[] {
  return history;
}

export function findEntry(id: number): HistoryEntry | undefined {
  return history.find((item) => item.id === id);
}

/** Adds an entry at the front, keeping the newest ones. */
export function addEntry(text: string, point: string | null): void {
  history.unshift({ id: nextId++, text: text.slice(0, activityTextLimit), at: Date.now(), point });
  if (history.length > historyLimit) history.length = historyLimit;
}

/** The rows the studio document lists. */
export function timelineRows(): TimelineRow[] {
  return history.map(({ id, text, at, point }) => ({ id, text, at, restorable: point !== null }));
}

export function currentReturnPoint(): ReturnPoint | null {
  return returnPoint;
}

export function setReturnPoint(point: ReturnPoint | null): void {
  returnPoint = point;
}

/** Takes the activity history and return point a record was saved with. */
export function loadPersisted(record: StoredRecord): void {
  history = [];
  for (const item of record.timeline.slice(0, historyLimit)) {
    if (!item || typeof item !== 'object') continue;
    const { id, text, at, point } = item as Record<string, unknown>;
    if (!Number.isInteger(id) || typeof text !== 'string' || typeof at !== 'number' || !Number.isFinite(at)) continue;
    history.push({
      id: id as number,
      text: text.slice(0, activityTextLimit),
      at,
      point: isPacket(point) ? JSON.stringify(point) : null,
    });
  }
  nextId = history.reduce((largest, entry) => Math.max(largest, entry.id), 0) + 1;
  const stored = record.returnPoint as { state?: unknown } | null | undefined;
  returnPoint =
    stored && typeof stored === 'object' && stored.state && typeof stored.state === 'object'
      ? { raw: null, compact: JSON.stringify(stored) }
      : null;
}

/** The return point without its histories and without the sounds only they used. */
export function trimmedReturnPoint(api: StudioApi): string | null {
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
