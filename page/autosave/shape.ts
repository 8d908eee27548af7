// Shaping a recovery record to fit the store. The work itself comes first: the history's
// checkpoints go before the return point's histories, those before the work's own histories;
// and when even that is over the record limit, the return point goes rather than the work.
// Every part is packed JSON text kept from when it was made, so a save joins texts and never
// serialises a checkpoint again.
import { limit, shapingLimit } from './limits';

/** An activity history entry as the host page keeps it: its checkpoint as packed text. */
export interface HistoryEntry {
  id: number;
  text: string;
  at: number;
  point: string | null;
}

export interface ShapeInput {
  /** the work, packed with histories unless `backupHasHistories` is false */
  backup: string;
  backupHasHistories: boolean;
  /** the work packed again without histories; null when that gives nothing */
  packWithoutHistories(): string | null;
  /** newest first */
  entries: readonly HistoryEntry[];
  /** the compact return point, or null */
  returnPoint: string | null;
  /** the return point with its histories emptied and the sounds only they used dropped */
  trimReturnPoint(): string | null;
}

export interface Shaped {
  /** the record's JSON text without its time */
  payload: string;
  /** how many entries kept their checkpoints */
  checkpoints: number;
  returnPointKept: boolean;
}

const head = '{"version":1,"backup":';
const timelineOpen = ',"timeline":[';
const returnPointOpen = '],"returnPoint":';
/** Room for the time of saving, added after shaping. */
const timeRoom = 128;
const entryHeads = new WeakMap<HistoryEntry, string>();

/** The entry's JSON text up to its checkpoint, made once per entry. */
function entryHead(entry: HistoryEntry): string {
  let text = entryHeads.get(entry);
  if (text === undefined) {
    text = `${JSON.stringify({ id: entry.id, text: entry.text, at: entry.at }).slice(0, -1)},"point":`;
    entryHeads.set(entry, text);
  }
  return text;
}

export function shapeRecord(input: ShapeInput): Shaped {
  let backup = input.backup;
  let returnPoint = input.returnPoint;
  const points = input.entries.map((entry) => entry.point);
  const heads = input.entries.map(entryHead);
  let entriesLength = heads.reduce((sum, text, i) => sum + text.length + (points[i] ?? 'null').length + 1, 0);
  if (heads.length > 0) entriesLength += heads.length - 1;
  const length = () =>
    head.length +
    backup.length +
    timelineOpen.length +
    entriesLength +
    returnPointOpen.length +
    (returnPoint ?? 'null').length +
    1;

  // Oldest first, each entry keeping its text and time.
  for (let i = points.length - 1; i >= 0 && length() > shapingLimit; i--) {
    const point = points[i];
    if (point === null) continue;
    entriesLength -= point.length - 'null'.length;
    points[i] = null;
  }
  if (length() > shapingLimit && returnPoint !== null) returnPoint = input.trimReturnPoint() ?? returnPoint;
  if (length() > shapingLimit && input.backupHasHistories) backup = input.packWithoutHistories() ?? backup;
  // Past the shaping limit a record is still stored; past the record limit it never is, and the
  // newest work matters more than the way back.
  if (length() > limit - timeRoom && returnPoint !== null) returnPoint = null;

  const entries = heads.map((text, i) => `${text}${points[i] ?? 'null'}}`).join(',');
  return {
    payload: `${head}${backup}${timelineOpen}${entries}${returnPointOpen}${returnPoint ?? 'null'}}`,
    checkpoints: points.filter((point) => point !== null).length,
    returnPointKept: returnPoint !== null,
  };
}

/** The record text with its time of saving added. */
export function withTime(payload: string, at: number): string {
  return `${payload.slice(0, -1)},"at":${at}}`;
}
