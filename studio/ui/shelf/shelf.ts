// The sound shelf's view: its panel with the variation controls, the kept cards (rebuilt only
// when the rows or the variation source changed), their waves, and the source choices of
// other workspaces that list the shelf.
import type { Entry } from '../../state/entry';
import { provideSound, subscribe } from '../../state/events';
import { keptFromKey, keyOfKept, shelf, type KeptItem } from '../../state/shelf';
import { text } from '../texts';
import { card } from '../widgets/card';
import { keptColour } from '../widgets/colours';
import { el } from '../widgets/dom';
import { sliderField } from '../widgets/slider-field';
import { bindField, syncField } from '../widgets/field-binding';
import { mark } from '../widgets/player';
import { draw } from '../widgets/wave';
import { downloadKeptSounds } from './shelf-zip';
import { similar } from './similar';

/** The shelf's panel: heading and count, "Generate 3 variations" with its style and amount,
 *  and the kept cards. */
export function buildShelfPanel(): HTMLElement {
  const generate = el('button', {
    type: 'button',
    id: 'similar',
    class: 'primary',
    disabled: true,
    text: text.similar,
  });
  generate.addEventListener('click', similar);
  const style = bindField(
    el(
      'select',
      { id: 'variant-mode' },
      el('option', { value: 'wide', text: text.variantWide }),
      el('option', { value: 'near', text: text.variantNear }),
    ),
  );
  const amount = bindField(el('input', { id: 'variation', type: 'range', min: 10, max: 100, step: 5, value: 65 }));
  const zip = el('button', { type: 'button', id: 'shelf-zip', disabled: true, text: text.shelfZip });
  zip.addEventListener('click', downloadKeptSounds);
  return el(
    'div',
    { class: 'panel shelf-panel' },
    el(
      'div',
      { class: 'panel-head' },
      el(
        'h3',
        { id: 'shelf-title', class: 'panel-title', tabindex: -1 },
        text.shelfHeading,
        ' ',
        el('span', { id: 'keep-count', class: 'count', text: text.shelfCount(0) }),
      ),
      el('div', { class: 'shelf-actions' }, zip, generate),
    ),
    el('p', { id: 'empty', class: 'hint', text: text.shelfEmpty }),
    el('p', { class: 'hint', text: text.shelfNote }),
    el(
      'div',
      { class: 'control-row' },
      el('label', { class: 'field' }, el('span', { text: text.variantMode }), style),
      sliderField(amount, text.variation, el('output', { id: 'variation-readout', for: 'variation' })),
    ),
    el('div', { id: 'pinned', class: 'cards shelf-cards' }),
  );
}

// What the shelf area shows now: its cards are rebuilt only when these change. A cache of the
// view, not state: the rows themselves live in the shelf slice.
let paintedItems: readonly KeptItem[] = [];
let paintedFavorite: Entry | null = null;
let painted = false;

function renderSoundShelf(): void {
  const empty = document.getElementById('empty');
  if (empty) empty.hidden = shelf.favorite !== null;
  const generate = document.getElementById('similar') as HTMLButtonElement | null;
  if (generate) generate.disabled = shelf.favorite === null;
  const items = shelf.shelf;
  const zip = document.getElementById('shelf-zip') as HTMLButtonElement | null;
  if (zip) zip.disabled = items.length === 0;
  const same =
    painted &&
    paintedFavorite === shelf.favorite &&
    paintedItems.length === items.length &&
    paintedItems.every((item, i) => item === items[i]);
  if (same) return;
  painted = true;
  paintedItems = items;
  paintedFavorite = shelf.favorite;
  const pinned = document.getElementById('pinned');
  if (pinned) pinned.replaceChildren(...items.map((item, i) => card(item.entry, keyOfKept(item), i + 1)));
  const count = document.getElementById('keep-count');
  if (count) count.textContent = text.shelfCount(items.length);
  syncShelfSources();
  mark();
}

interface PaintedWave {
  entry: Entry;
  width: number;
  height: number;
  ratio: number;
  bed: string;
}
const paintedWaves = new WeakMap<HTMLCanvasElement, PaintedWave>();

/** Each shelf wave on its own time scale, repainted only when its entry, size, density or the
 *  theme's wave bed (painted into its pixels) changed. */
function drawSoundShelf(): void {
  const pinned = document.getElementById('pinned');
  if (!pinned) return;
  const bed = getComputedStyle(pinned).getPropertyValue('--theme-wave-bed').trim();
  const cards = pinned.querySelectorAll<HTMLElement>('.candidate');
  cards.forEach((node, i) => {
    const canvas = node.querySelector('canvas');
    const item = shelf.shelf[i];
    if (!canvas || !item) return;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (width === 0 || height === 0) return; // its workspace is hidden
    const ratio = window.devicePixelRatio || 1;
    const last = paintedWaves.get(canvas);
    if (
      last &&
      last.entry === item.entry &&
      last.width === width &&
      last.height === height &&
      last.ratio === ratio &&
      last.bed === bed
    )
      return;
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
      favorite.disabled = shelf.favorite === null;
      favorite.textContent = text.favoriteOption;
    }
    if (shelf.shelf.length > 0) {
      const group = document.createElement('optgroup');
      group.label = text.shelfGroup;
      group.dataset.shelf = 'true';
      shelf.shelf.forEach((item, i) => {
        const option = document.createElement('option');
        option.value = keyOfKept(item);
        option.textContent = text.keepOption(i + 1, item.entry.description);
        group.append(option);
      });
      chooser.append(group);
    }
    const still = [...chooser.options].find((o) => o.value === remembered && !o.disabled);
    chooser.value = still ? remembered : '0';
    syncField(chooser);
  }
}

export function initShelf(): void {
  provideSound('keep-', keptFromKey);
  subscribe('shelfChanged', renderSoundShelf);
  subscribe('repaint', drawSoundShelf);
  renderSoundShelf();
}
