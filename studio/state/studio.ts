// The layer studio's members of the work state (`studio`, `undo`, `redo`, `designGroupIds`,
// `savedArrangements`, `arrangementSerial`, `lastRandomCue`, `randomCurrent`, `randomPast`,
// `randomFuture`, `stackActive`). Every change of `studio` goes through `commit`; undo and
// redo through `historyStep`. Both emit one `studioChanged`, which the studio view answers
// with its caches cleared and its rebuild. Members are plain records, so the work state
// carries them as they stand.
import type { Patch } from '../bindings/records';
import { noteActivity } from './activity';
import { queueRecovery } from './bridge';
import { candidateHistoryLimit } from './candidates';
import { lang } from './edition';
import { emit } from './events';
import { logMessage } from './log-catalogue';
import { studioSay } from './messages';

export interface AutoRole { role: string; ordinal: number }

export interface Layer {
  id: string;
  name: string;
  patch: Patch;
  offset: number;
  db: number;
  pan: number;
  mute: boolean;
  solo: boolean;
  lock: boolean;
  autoRole?: AutoRole;
}

/** The studio record: layers, mix gain and output format. */
export interface Studio {
  layers: Layer[];
  gain: number;
  format: 'stereo' | 'mono';
}

export interface RandomCue { kind: string; style: number }
export interface RandomEntry { settings: Studio; cue: RandomCue; group: string[] }
export interface Arrangement { id: number; settings: Studio; group: string[]; purpose: string | null }

export const undoLimit = 40;
export const maxLayers = 12;
export const arrangementLimit = 24;

export function freshStudio(): Studio {
  return { layers: [], gain: 0, format: 'stereo' };
}

export const studio = {
  studio: freshStudio(),
  undo: [] as Studio[],
  redo: [] as Studio[],
  designGroupIds: [] as string[],
  savedArrangements: [] as Arrangement[],
  arrangementSerial: 0,
  lastRandomCue: null as RandomCue | null,
  randomCurrent: null as RandomEntry | null,
  randomPast: [] as RandomEntry[],
  randomFuture: [] as RandomEntry[],
  stackActive: false,
};

/** Takes an undo point: a deep copy of the studio; a new change empties redo. */
export function stash(): void {
  studio.undo.push(structuredClone(studio.studio));
  if (studio.undo.length > undoLimit) studio.undo.shift();
  studio.redo = [];
}

/** The single path for studio changes: undo point, the change (in place or by returning a
 *  new studio), the rebuild (`studioChanged`: the view clears its caches and rebuilds), the
 *  autosave request, then the message in the studio status line and the activity log, or
 *  only "Layer settings updated." in the log. */
export function commit(change: (current: Studio) => Studio | void, message: string | null = null): void {
  stash();
  const next = change(studio.studio);
  if (next) studio.studio = next;
  queueRecovery();
  emit('studioChanged', { cause: 'commit', message });
  if (message) {
    studioSay(message);
    noteActivity(message);
  } else {
    noteActivity(logMessage(19, lang));
  }
}

/** A rename or a pan change: an undo point and the change, without a rebuild of the rows,
 *  a message or a log line. */
export function quietChange(change: (current: Studio) => void): void {
  stash();
  change(studio.studio);
  queueRecovery();
  emit('studioChanged', { cause: 'quiet', message: null });
}

/** One undo step (`redo` false) or one redo step; nothing when that side is empty. */
export function historyStep(redo: boolean): void {
  const from = redo ? studio.redo : studio.undo;
  const to = redo ? studio.undo : studio.redo;
  const top = from.pop();
  if (!top) return;
  to.push(structuredClone(studio.studio));
  studio.studio = top;
  queueRecovery();
  emit('studioChanged', { cause: redo ? 'redo' : 'undo', message: null });
  noteActivity(logMessage(redo ? 20 : 21, lang));
}

// ---- Arrangement shelf (keeping is not a studio change: no undo point) ----

export function keepArrangement(purpose: string | null): Arrangement {
  studio.arrangementSerial += 1;
  const entry: Arrangement = {
    id: studio.arrangementSerial, settings: structuredClone(studio.studio), group: [...studio.designGroupIds], purpose,
  };
  studio.savedArrangements.push(entry);
  queueRecovery();
  return entry;
}

export function removeArrangement(id: number): void {
  studio.savedArrangements = studio.savedArrangements.filter((a) => a.id !== id);
  queueRecovery();
}

// ---- Random history (separate from undo) ----

/** A new composition: the current one moves to the past (at most ten), the future empties. */
export function pushRandom(entry: RandomEntry): void {
  if (studio.randomCurrent) {
    studio.randomPast.push(studio.randomCurrent);
    while (studio.randomPast.length > candidateHistoryLimit) studio.randomPast.shift();
  }
  studio.randomFuture = [];
  studio.randomCurrent = entry;
  studio.lastRandomCue = { ...entry.cue };
}

/** Steps the random history; the entry stepped to, or null when there is nothing. */
export function stepRandom(forward: boolean): RandomEntry | null {
  const into = forward ? studio.randomFuture : studio.randomPast;
  const other = forward ? studio.randomPast : studio.randomFuture;
  if (!studio.randomCurrent || into.length === 0) return null;
  other.push(studio.randomCurrent);
  studio.randomCurrent = into.pop() as RandomEntry;
  studio.lastRandomCue = { ...studio.randomCurrent.cue };
  return studio.randomCurrent;
}

export function clearRandomHistory(): void {
  studio.randomCurrent = null;
  studio.randomPast = [];
  studio.randomFuture = [];
  studio.lastRandomCue = null;
}
