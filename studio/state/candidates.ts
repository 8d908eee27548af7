// The candidate set and its history (`all`, `candidatePast`, `candidateFuture`, `visibleSetNo`,
// `dockSequence`, `batch`, `lastAutoPurpose`, `mode`, `patternDeck`, `textTakeHistory`).
// Lists of entries are replaced, never changed in place, so that a history snapshot holds an
// old list as it was. Every change goes through a function here and emits one `setChanged`
// (preceded by `setLeaving`, which stops what belongs to the old set).
import type { TakeHistory } from '../bindings/text';
import { noteActivity } from './activity';
import { queueRecovery } from './bridge';
import type { Entry } from './entry';
import { emit, type SetCause } from './events';
import { fields } from './fields';
import { say } from './messages';
import type { ReadonlySlice } from './readonly';

/** One candidate set as the history keeps it. */
export interface CandidateSnapshot {
  entries: Entry[];
  number: number;
  mode: string;
  autoPurpose: string | null;
}

export const candidateHistoryLimit = 10;

const candidates = {
  /** the current candidates A, B, C */
  all: [] as Entry[],
  candidatePast: [] as CandidateSnapshot[],
  candidateFuture: [] as CandidateSnapshot[],
  /** the number of the set on display, and the last number issued */
  visibleSetNo: 0,
  dockSequence: 0,
  /** sets made by "Generate 3 new sounds" so far */
  batch: 0,
  lastAutoPurpose: null as string | null,
  /** the mode label's text: how the visible set was made */
  mode: '',
  /** per purpose, the pattern numbers not yet used in the current round */
  patternDeck: {} as Record<string, number[]>,
  /** [mode + ":" + key, generations] pairs, least recently used first */
  textTakeHistory: [] as TakeHistory,
  /** the dock button that played last within the visible set (not carried by the work state) */
  dockLast: null as string | null,
};
const candidatesView: ReadonlySlice<typeof candidates> = candidates;
export { candidatesView as candidates };

function snapshot(): CandidateSnapshot {
  return {
    entries: candidates.all,
    number: candidates.visibleSetNo,
    mode: candidates.mode,
    autoPurpose: candidates.lastAutoPurpose,
  };
}

/** Pushes the visible set onto the history before a new one replaces it. */
function remember(): void {
  if (candidates.all.length === 0 || candidates.visibleSetNo === 0) return;
  candidates.candidatePast.push(snapshot());
  if (candidates.candidatePast.length > candidateHistoryLimit) candidates.candidatePast.shift();
  candidates.candidateFuture = [];
}

function show(number: number, cause: SetCause, message: string, logText: string, animate: boolean): void {
  queueRecovery();
  candidates.visibleSetNo = number;
  candidates.dockLast = null;
  noteActivity(`#${String(number).padStart(2, '0')} · ${logText}`, animate);
  emit('setChanged', { cause, number, message, animate });
}

export interface NewSet {
  /** the mode label of the new set */
  mode: string;
  /** the review status line's message */
  message: string;
  /** what the activity log and the dock say (after the set number) */
  logText: string;
  /** what the generator drew from and must keep */
  patternDeck?: Record<string, number[]>;
  lastAutoPurpose?: string | null;
  textTakeHistory?: TakeHistory;
  cause?: SetCause;
}

/** Installs a new candidate set: the old one goes into the history, the new one gets the next
 *  number. The one path of every generator (maker, variations, text, dice, mascot, traits)
 *  and of an edit written back over a candidate. */
export function installSet(entries: Entry[], set: NewSet): void {
  emit('setLeaving', { stopAll: true });
  remember();
  candidates.all = entries;
  if (set.patternDeck) candidates.patternDeck = set.patternDeck;
  if (set.lastAutoPurpose !== undefined) candidates.lastAutoPurpose = set.lastAutoPurpose;
  if (set.textTakeHistory) candidates.textTakeHistory = set.textTakeHistory;
  candidates.mode = set.mode;
  candidates.dockSequence += 1;
  show(candidates.dockSequence, set.cause ?? 'new', set.message, set.logText, true);
  say(set.message);
}

/** "Generate 3 new sounds" counts its sets; the status line shows the count. */
export function countBatch(): number {
  candidates.batch += 1;
  return candidates.batch;
}

/** One step through the history ("↶ Previous 3": `redo` false, "↷ Next 3": true); nothing
 *  when that side is empty. `message` is the step's log message. */
export function stepHistory(redo: boolean, message: string): void {
  const source = redo ? candidates.candidateFuture : candidates.candidatePast;
  if (source.length === 0) return;
  emit('setLeaving', { stopAll: false });
  const destination = redo ? candidates.candidatePast : candidates.candidateFuture;
  destination.push(snapshot());
  const restored = source.pop() as CandidateSnapshot;
  candidates.all = restored.entries;
  candidates.lastAutoPurpose = restored.autoPurpose;
  candidates.mode = restored.mode;
  show(restored.number, 'history', message, message, false);
  say(message);
}

/** The mode label of the visible set, named again in this edition (a carried set); no event:
 *  the restore shows the set afterwards. */
export function setCandidateMode(mode: string): void {
  candidates.mode = mode;
}

/** The visible set's entries, each replaced by `swap`'s answer (a carried sound taken as the
 *  shelf's own object); no event, as `setCandidateMode`. */
export function swapCandidateEntries(swap: (entry: Entry) => Entry): void {
  candidates.all = candidates.all.map(swap);
}

/** The dock's mark of the button that played last (a candidate slot key or "M"). */
export function markDockPlayed(key: string): void {
  candidates.dockLast = key;
}

/** Removing mix M forgets it as the button that played last. */
export function forgetDockMix(): void {
  if (candidates.dockLast === 'M') candidates.dockLast = null;
}

/** The chosen purpose, else the purpose of the last Auto set, else jump. */
export function currentPurpose(): string {
  const chosen = fields.kind;
  if (chosen && chosen !== 'auto') return chosen;
  return candidates.lastAutoPurpose ?? 'jump';
}

/** The candidate members of a carried work state. */
export type CandidatesRecord = Omit<typeof candidates, 'dockLast'>;

const pairList = (value: unknown): [string, unknown][] => {
  // A map from another document (a language switch) is no instance of this window's Map.
  if (Object.prototype.toString.call(value) === '[object Map]') return [...(value as Map<string, unknown>).entries()];
  if (Array.isArray(value))
    return value.filter((pair) => Array.isArray(pair) && typeof pair[0] === 'string') as [string, unknown][];
  return value && typeof value === 'object' ? Object.entries(value) : [];
};

const setList = (value: unknown): CandidateSnapshot[] =>
  Array.isArray(value) ? value.filter((set) => set && Array.isArray(set.entries)).slice(-candidateHistoryLimit) : [];

/** Takes the carried set, its history, numbering and the two maps without showing anything
 *  (the restore draws and shows the set later in its sequence). Maps arrive as objects or as
 *  lists of [key, value] pairs. */
export function takeCandidates(record: Partial<Record<keyof CandidatesRecord, unknown>>): void {
  const whole = (value: unknown) => (Number.isInteger(value) && (value as number) >= 0 ? (value as number) : 0);
  candidates.all = Array.isArray(record.all) ? (record.all.filter(Boolean).slice(0, 3) as Entry[]) : [];
  candidates.lastAutoPurpose = typeof record.lastAutoPurpose === 'string' ? record.lastAutoPurpose : null;
  candidates.batch = whole(record.batch);
  candidates.dockSequence = whole(record.dockSequence);
  candidates.visibleSetNo = whole(record.visibleSetNo);
  candidates.candidatePast = setList(record.candidatePast);
  candidates.candidateFuture = setList(record.candidateFuture);
  candidates.mode = typeof record.mode === 'string' ? record.mode : '';
  candidates.patternDeck = Object.fromEntries(
    pairList(record.patternDeck).filter(([, deck]) => Array.isArray(deck)) as [string, number[]][],
  );
  candidates.textTakeHistory = pairList(record.textTakeHistory).filter(([, count]) =>
    Number.isInteger(count),
  ) as TakeHistory;
}

/** Binds the set to the page again (cards, dock) without a message or a log line. */
export function redrawCandidates(): void {
  emit('setChanged', { cause: 'restore', number: candidates.visibleSetNo, message: '', animate: false });
}

/** Shows the restored set under its number, with `message` in the set line and the status. */
export function showRestoredSet(number: number, message: string): void {
  show(number, 'restore', message, message, false);
  say(message);
}
