// The sound shelf (`shelf`, `keepSerial`) and the variation source (`favorite`): up to 24 kept
// sounds that outlive every new set. Rows hold the very entry that was kept, so identity
// survives. Every change emits one `shelfChanged`.
import { noteActivity } from './activity';
import { lang } from './edition';
import type { Entry } from './entry';
import { emit } from './events';
import { logMessage } from './log-catalogue';
import { say, workspaceNotice } from './messages';
import type { ReadonlySlice } from './readonly';

export const shelfLimit = 24;

/** One sound on the shelf: the very entry that was kept, not a copy. */
export interface KeptItem {
  id: number;
  entry: Entry;
}

const shelf = {
  /** kept rows in the order kept */
  shelf: [] as KeptItem[],
  /** the last row id issued; ids are never reused */
  keepSerial: 0,
  favorite: null as Entry | null,
};
const shelfView: ReadonlySlice<typeof shelf> = shelf;
export { shelfView as shelf };

export const keyOfKept = (item: KeptItem) => `keep-${item.id}`;

/** The same kept sound: the same record, or the same id with an equal recipe (serialised). */
export function sameKept(a: Entry | null | undefined, b: Entry | null | undefined): boolean {
  if (!a || !b) return false;
  if (a === b) return true;
  return a.id === b.id && JSON.stringify(a.p) === JSON.stringify(b.p);
}

export function isKept(entry: Entry): boolean {
  return shelf.shelf.some((item) => sameKept(item.entry, entry));
}

export function keptFromKey(key: string): Entry | null {
  return shelf.shelf.find((item) => keyOfKept(item) === key)?.entry ?? null;
}

/** Makes a kept sound the variation source; the status line stays as it is. */
export function selectKeep(entry: Entry): void {
  shelf.favorite = entry;
  emit('shelfChanged', { cause: 'selected' });
  noteActivity(logMessage(17, lang));
}

/** Keeps a sound; true when it is on the shelf afterwards (newly kept or already there). */
export function keepSound(entry: Entry | null | undefined): boolean {
  if (!entry) return false;
  const existing = shelf.shelf.find((item) => sameKept(item.entry, entry));
  if (existing) {
    if (shelf.favorite !== existing.entry) selectKeep(existing.entry);
    return true;
  }
  if (shelf.shelf.length >= shelfLimit) {
    workspaceNotice(logMessage(18, lang));
    return false;
  }
  shelf.keepSerial += 1;
  shelf.shelf = [...shelf.shelf, { id: shelf.keepSerial, entry }];
  shelf.favorite = entry;
  emit('shelfChanged', { cause: 'kept' });
  const message = logMessage(15, lang, { number: shelf.shelf.length, limit: shelfLimit });
  say(message);
  noteActivity(message);
  return true;
}

/** Removes the row of a playback key ("keep-" + id); the variation source moves to the next
 *  row (or the last). False when there is no such row. */
export function removeKeep(key: string): boolean {
  const at = shelf.shelf.findIndex((item) => keyOfKept(item) === key);
  if (at < 0) return false;
  const removed = shelf.shelf[at];
  const rows = shelf.shelf.filter((_, i) => i !== at);
  shelf.shelf = rows;
  if (shelf.favorite === removed.entry) shelf.favorite = (rows[at] ?? rows[rows.length - 1])?.entry ?? null;
  emit('shelfChanged', { cause: 'removed' });
  const message = logMessage(16, lang);
  say(message);
  noteActivity(message);
  return true;
}

/** Takes a carried shelf: cut to the limit; without rows, a one-row shelf of the favorite
 *  when there is one; a favorite that is not on the shelf (by identity, or by id and recipe)
 *  gives way to the last row; the serial
 *  counter is at least the largest row id. */
export function restoreShelf(rows: KeptItem[] | null | undefined, favorite: Entry | null, keepSerial: number): void {
  let kept = Array.isArray(rows) ? rows.slice(0, shelfLimit) : favorite ? [{ id: 1, entry: favorite }] : [];
  kept = kept.filter((row) => row && Number.isInteger(row.id) && row.entry);
  // A deep copy of the record (a history move's context) may hold the favorite apart from its
  // row; it is still the same kept sound, and the row's object becomes the favorite.
  const row = favorite
    ? (kept.find((r) => r.entry === favorite) ?? kept.find((r) => sameKept(r.entry, favorite)))
    : undefined;
  shelf.shelf = kept;
  shelf.favorite = row ? row.entry : (kept[kept.length - 1]?.entry ?? null);
  shelf.keepSerial = Math.max(Number.isFinite(keepSerial) ? keepSerial : 0, ...kept.map((row) => row.id), 0);
  emit('shelfChanged', { cause: 'restore' });
}
