// The live work state of the studio document: plain records with the field names that the
// work state capture will use. Lists of entries are replaced, never changed in place, so that a
// history snapshot can hold an old list as it is.
import type { Entry } from './entry';

export type WorkspaceKey = 'make' | 'review' | 'studio' | 'finish';
export const workspaceKeys: readonly WorkspaceKey[] = ['make', 'review', 'studio', 'finish'];

/** One candidate set as the history keeps it. */
export interface CandidateSnapshot {
  entries: Entry[];
  number: number;
  mode: string;
  autoPurpose: string | null;
}

export const candidateHistoryLimit = 10;

/** One sound on the shelf: the very entry that was kept, not a copy. */
export interface KeptItem {
  id: number;
  entry: Entry;
}

export const work = {
  /** the current candidates A, B, C */
  all: [] as Entry[],
  /** sets made by "Generate 3 new sounds" so far */
  batch: 0,
  lastAutoPurpose: null as string | null,
  /** per purpose, the pattern numbers not yet used in the current round */
  patternDeck: {} as Record<string, number[]>,
  /** `textTakeHistory`: [mode + ":" + key, generations] pairs, least recently used first */
  textTakeHistory: [] as [string, number][],
  /** the variation source, an entry of the shelf */
  favorite: null as Entry | null,
  /** the sound shelf: kept items in the order kept, at most 24 */
  shelf: [] as KeptItem[],
  /** the last kept item id issued; ids are never reused */
  keepSerial: 0,
  /** the dice's bag of turns (true: the mascot rolls) and whether the last turn was the mascot's */
  robotDice: { bag: [] as boolean[], last: false },
  visibleSetNo: 0,
  dockSequence: 0,
  candidatePast: [] as CandidateSnapshot[],
  candidateFuture: [] as CandidateSnapshot[],
  /** the mode label's text: how the visible set was made */
  mode: '',
  /** the dock button that played last within the visible set */
  dockLast: null as string | null,
  workspacePage: 'make' as WorkspaceKey,
  workspaceScroll: { make: null, review: null, studio: null, finish: null } as Record<WorkspaceKey, number | null>,
};

/** Pushes the visible set onto the history before a generator replaces it. */
export function rememberCandidates(): void {
  if (work.all.length === 0 || work.visibleSetNo === 0) return;
  work.candidatePast.push({
    entries: work.all,
    number: work.visibleSetNo,
    mode: work.mode,
    autoPurpose: work.lastAutoPurpose,
  });
  if (work.candidatePast.length > candidateHistoryLimit) work.candidatePast.shift();
  work.candidateFuture = [];
}
