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

/** One candidate set as the history keeps it. */
export interface CandidateSnapshot {
  entries: Entry[];
  number: number;
  mode: string;
  autoPurpose: string | null;
}

export const candidateHistoryLimit = 10;

export const candidates = {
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

function snapshot(): CandidateSnapshot {
  return { entries: candidates.all, number: candidates.visibleSetNo, mode: candidates.mode, autoPurpose: candidates.lastAutoPurpose };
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

/** The dock's mark of the button that played last (a candidate slot key or "M"). */
export function markDockPlayed(key: string): void {
  candidates.dockLast = key;
}

/** The chosen purpose, else the purpose of the last Auto set, else jump. */
export function currentPurpose(): string {
  const chosen = fields.kind;
  if (chosen && chosen !== 'auto') return chosen;
  return candidates.lastAutoPurpose ?? 'jump';
}

/** The candidate members of a carried work state. */
export type CandidatesRecord = Omit<typeof candidates, 'dockLast'>;

/** Takes carried candidates and their history as they are (their entries keep their samples,
 *  nothing is rendered again) and shows the set under its stored number without animation;
 *  `message` is what the set line and the status say ("Candidates kept."). */
export function restoreCandidates(record: CandidatesRecord, message: string): void {
  emit('setLeaving', { stopAll: true });
  Object.assign(candidates, {
    all: record.all,
    candidatePast: [...record.candidatePast],
    candidateFuture: [...record.candidateFuture],
    dockSequence: record.dockSequence,
    batch: record.batch,
    lastAutoPurpose: record.lastAutoPurpose,
    mode: record.mode,
    patternDeck: { ...record.patternDeck },
    textTakeHistory: [...record.textTakeHistory],
  });
  show(record.visibleSetNo, 'restore', message, message, false);
  say(message);
}
