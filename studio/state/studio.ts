// The layer studio's members of the work state (`studio`, `undo`, `redo`, `designGroupIds`,
// `savedArrangements`, `arrangementSerial`, `lastRandomCue`, `randomCurrent`, `randomPast`,
// `randomFuture`, `stackActive`). Every change of `studio` goes through `commit`; undo and
// redo through `historyStep`. Both emit one `studioChanged`, which the studio view answers
// with its rebuild. The records themselves arrive with the layer studio.
import { noteActivity } from './activity';
import { queueRecovery } from './bridge';
import { lang } from './edition';
import { emit } from './events';
import { logMessage } from './log-catalogue';
import { studioSay } from './messages';

/** The studio record: layers, mix gain and output format. */
export interface Studio {
  layers: unknown[];
  gain: number;
  format: 'stereo' | 'mono';
}

export const undoLimit = 40;

export const studio = {
  studio: { layers: [], gain: 0, format: 'stereo' } as Studio,
  undo: [] as Studio[],
  redo: [] as Studio[],
  designGroupIds: [] as string[],
  savedArrangements: [] as unknown[],
  arrangementSerial: 0,
  lastRandomCue: null as string | null,
  randomCurrent: null as unknown,
  randomPast: [] as unknown[],
  randomFuture: [] as unknown[],
  stackActive: false,
};

/** Takes an undo point: a deep copy of the studio; a new change empties redo. */
export function stash(): void {
  studio.undo.push(structuredClone(studio.studio));
  if (studio.undo.length > undoLimit) studio.undo.shift();
  studio.redo = [];
}

/** The single path for studio changes: undo point, the change (in place or by returning a
 *  new studio), the rebuild (`studioChanged`), then the message in the studio status line and
 *  the activity log, or only "Layer settings updated." in the log. */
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
