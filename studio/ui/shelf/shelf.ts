// The sound shelf: up to 24 kept sounds that outlive every new set, one of them the variation
// source (`favorite`). Items hold the very entry that was kept, so identity survives.
import type { Entry } from '../../state/entry';
import { noteActivity } from '../../state/activity';
import { logMessage } from '../../state/log-catalogue';
import { work, type KeptItem } from '../../state/work';
import { keptColour } from '../colours';
import { activeKey, say, stop } from '../player';
import { card, render } from '../review';
import { lang, text } from '../texts';
import { draw } from '../wave';
import { workspaceNotice } from '../workspaces';

export const shelfLimit = 24;

const keyOf = (item: KeptItem) => `keep-${item.id}`;

/** The same kept sound: the same record, or the same id with an equal recipe (serialised). */
export function sameKept(a: Entry | null | undefined, b: Entry | null | undefined): boolean {
  if (!a || !b) return false;
  if (a === b) return true;
  return a.id === b.id && JSON.stringify(a.p) === JSON.stringify(b.p);
}

export function isKept(entry: Entry): boolean {
  return work.shelf.some((item) => sameKept(item.entry, entry));
}

/** Keeps a sound; true when it is on the shelf afterwards (newly kept or already there). */
export function keepSound(entry: Entry | null | undefined): boolean {
  if (!entry) return false;
  const existing = work.shelf.find((item) => sameKept(item.entry, entry));
  if (existing) {
    if (work.favorite !== existing.entry) selectKeep(existing.entry);
    return true;
  }
  if (work.shelf.length >= shelfLimit) {
    workspaceNotice(logMessage(18, lang));
    return false;
  }
  work.keepSerial += 1;
  work.shelf = [...work.shelf, { id: work.keepSerial, entry }];
  work.favorite = entry;
  render();
  const message = logMessage(15, lang, { number: work.shelf.length, limit: shelfLimit });
  say(message);
  noteActivity(message);
  return true;
}

/** Makes a kept sound the variation source; the status line stays as it is. */
export function selectKeep(entry: Entry): void {
  work.favorite = entry;
  render();
  noteActivity(logMessage(17, lang));
}

export function focusShelfHeading(): void {
  document.getElementById('shelf-title')?.focus({ preventScroll: true });
}

export function removeKeep(key: string): void {
  const at = work.shelf.findIndex((item) => keyOf(item) === key);
  if (at < 0) return;
  if (activeKey() === key) stop();
  const removed = work.shelf[at];
  const shelf = work.shelf.filter((_, i) => i !== at);
  work.shelf = shelf;
  if (work.favorite === removed.entry) work.favorite = (shelf[at] ?? shelf[shelf.length - 1])?.entry ?? null;
  render();
  focusShelfHeading();
  const message = logMessage(16, lang);
  say(message);
  noteActivity(message);
}

export function keptFromKey(key: string): Entry | null {
  return work.shelf.find((item) => keyOf(item) === key)?.entry ?? null;
}

/** 1-based place on the shelf, 0 when absent. */
export function keepPosition(key: string): number {
  return work.shelf.findIndex((item) => keyOf(item) === key) + 1;
}

// What the shelf area shows now: its cards are rebuilt only when these change.
let paintedItems: readonly KeptItem[] = [];
let paintedFavorite: Entry | null = null;
let painted = false;

export function renderSoundShelf(): void {
  const items = work.shelf;
  const same = painted && paintedFavorite === work.favorite && paintedItems.length === items.length &&
    paintedItems.every((item, i) => item === items[i]);
  if (same) return;
  painted = true;
  paintedItems = items;
  paintedFavorite = work.favorite;
  const pinned = document.getElementById('pinned');
  if (pinned) pinned.replaceChildren(...items.map((item, i) => card(item.entry, keyOf(item), i + 1)));
  const count = document.getElementById('keep-count');
  if (count) count.textContent = text.shelfCount(items.length);
  syncShelfSources();
}

interface PaintedWave { entry: Entry; width: number; height: number; ratio: number; bed: string }
const paintedWaves = new WeakMap<HTMLCanvasElement, PaintedWave>();

/** Each shelf wave on its own time scale, repainted only when its entry, size, density or the
 *  theme's wave bed (painted into its pixels) changed. */
export function drawSoundShelf(): void {
  const shelf = document.getElementById('pinned');
  if (!shelf) return;
  const bed = getComputedStyle(shelf).getPropertyValue('--theme-wave-bed').trim();
  const cards = shelf.querySelectorAll<HTMLElement>('.candidate');
  cards.forEach((node, i) => {
    const canvas = node.querySelector('canvas');
    const item = work.shelf[i];
    if (!canvas || !item) return;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (width === 0 || height === 0) return;  // its workspace is hidden
    const ratio = window.devicePixelRatio || 1;
    const last = paintedWaves.get(canvas);
    if (last && last.entry === item.entry && last.width === width && last.height === height && last.ratio === ratio &&
      last.bed === bed) return;
    draw(canvas, item.entry, keptColour);
    paintedWaves.set(canvas, { entry: item.entry, width, height, ratio, bed });
  });
}

/** The layer studio's and the matched set's source choosers follow the shelf. */
export function syncShelfSources(): void {
  for (const id of ['studio-source', 'family-source']) {
    const chooser = document.getElementById(id) as HTMLSelectElement | null;
    if (!chooser) continue;
    const remembered = chooser.value;
    chooser.querySelector('optgroup[data-shelf]')?.remove();
    const favorite = chooser.querySelector<HTMLOptionElement>('option[value="favorite"]');
    if (favorite) {
      favorite.disabled = work.favorite === null;
      favorite.textContent = text.favoriteOption;
    }
    if (work.shelf.length > 0) {
      const group = document.createElement('optgroup');
      group.label = text.shelfGroup;
      group.dataset.shelf = 'true';
      work.shelf.forEach((item, i) => {
        const option = document.createElement('option');
        option.value = keyOf(item);
        option.textContent = text.keepOption(i + 1, item.entry.description);
        group.append(option);
      });
      chooser.append(group);
    }
    const still = [...chooser.options].find((o) => o.value === remembered && !o.disabled);
    chooser.value = still ? remembered : '0';
  }
}
