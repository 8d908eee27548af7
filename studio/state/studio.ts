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
import type { ReadonlySlice } from './readonly';

export interface AutoRole {
  role: string;
  ordinal: number;
}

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

export interface RandomCue {
  kind: string;
  style: number;
}
export interface RandomEntry {
  settings: Studio;
  cue: RandomCue;
  group: string[];
}
export interface Arrangement {
  id: number;
  settings: Studio;
  group: string[];
  purpose: string | null;
}

export const undoLimit = 40;
export const maxLayers = 12;
export const arrangementLimit = 24;

export function freshStudio(): Studio {
  return { layers: [], gain: 0, format: 'stereo' };
}

const studio = {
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
const studioView: ReadonlySlice<typeof studio> = studio;
export { studioView as studio };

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

/** A pan change of layer `index`: an undo point and the new pan, without a rebuild. */
export function panLayer(index: number, pan: number): void {
  quietChange((s) => {
    const layer = s.layers[index];
    if (layer) layer.pan = pan;
  });
}

/** A rename of layer `index`: an undo point, the automatic role dropped and the name set.
 *  A name renders nothing, so the mix and its kept renders stay as they are. */
export function renameLayer(index: number, name: string): void {
  if (!studio.studio.layers[index]) return;
  stash();
  const layer = studio.studio.layers[index];
  delete layer.autoRole;
  layer.name = name.slice(0, 48);
  queueRecovery();
  emit('studioChanged', { cause: 'rename', message: null });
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

/** The layers a composition, a loaded arrangement or trait design made: the design group.
 *  Called inside the `commit` that brings them, so the group changes with that undo point. */
export function setDesignGroup(ids: readonly string[]): void {
  studio.designGroupIds = [...ids];
}

/** Whether the stack picture shows a dealt composition; the view decides it as it draws the
 *  stack, so no event. */
export function setStackActive(active: boolean): void {
  studio.stackActive = active;
}

// ---- Arrangement shelf (keeping is not a studio change: no undo point) ----

export function keepArrangement(purpose: string | null): Arrangement {
  studio.arrangementSerial += 1;
  const entry: Arrangement = {
    id: studio.arrangementSerial,
    settings: structuredClone(studio.studio),
    group: [...studio.designGroupIds],
    purpose,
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

// ---- A carried work state ----

const isRecord = (value: unknown): value is Record<string, unknown> =>
  Boolean(value) && typeof value === 'object' && !Array.isArray(value);
const isStudio = (value: unknown): value is Studio => isRecord(value) && Array.isArray(value.layers);
const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];

function cueOf(value: unknown): RandomCue | null {
  return isRecord(value) && typeof value.kind === 'string' && Number.isFinite(value.style)
    ? { kind: value.kind, style: Number(value.style) }
    : null;
}

function randomEntryOf(value: unknown): RandomEntry | null {
  if (!isRecord(value) || !isStudio(value.settings)) return null;
  const cue = cueOf(value.cue);
  return cue ? { settings: value.settings, cue, group: texts(value.group) } : null;
}

const studios = (value: unknown): Studio[] => (Array.isArray(value) ? value.filter(isStudio).slice(-undoLimit) : []);
const randomEntries = (value: unknown): RandomEntry[] =>
  (Array.isArray(value) ? value.map(randomEntryOf).filter((e): e is RandomEntry => e !== null) : []).slice(
    -candidateHistoryLimit,
  );

/** The arrangement shelf of a carried work state, cut to its limit; the counter is at least
 *  the largest id kept. */
export function restoreArrangements(list: unknown, serial: unknown, limit = arrangementLimit): void {
  const kept: Arrangement[] = [];
  for (const row of Array.isArray(list) ? list : []) {
    if (kept.length >= limit) break;
    if (!isRecord(row) || !isStudio(row.settings) || !Number.isInteger(row.id)) continue;
    kept.push({
      id: Number(row.id),
      settings: row.settings,
      group: texts(row.group),
      purpose: typeof row.purpose === 'string' ? row.purpose : null,
    });
  }
  studio.savedArrangements = kept;
  const stored = Number.isFinite(serial) ? Math.floor(Number(serial)) : 0;
  studio.arrangementSerial = Math.max(0, stored, ...kept.map((a) => a.id));
}

/** The studio, its history, the design group and the random history of a carried work state.
 *  No event: the studio view rebuilds once the rest of the document is in place (its
 *  `studioChanged` with cause `restore`), and forgets its kept renders before that. */
export function restoreStudio(record: Partial<Record<keyof typeof studio, unknown>>): void {
  studio.studio = isStudio(record.studio) ? record.studio : freshStudio();
  studio.undo = studios(record.undo);
  studio.redo = studios(record.redo);
  studio.designGroupIds = texts(record.designGroupIds);
  studio.lastRandomCue = cueOf(record.lastRandomCue);
  studio.randomCurrent = randomEntryOf(record.randomCurrent);
  studio.randomPast = randomEntries(record.randomPast);
  studio.randomFuture = randomEntries(record.randomFuture);
  studio.stackActive = record.stackActive === true;
}
