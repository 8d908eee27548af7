// Compare & Edit: the candidate cards with their shared time scale, the review status line,
// the single-sound WAV download, and `render`/`redraw`, which every generator ends with.
import { exportWav } from '../bindings/core';
import { blobSave } from '../state/downloads';
import type { Entry } from '../state/entry';
import { exportSettings } from '../state/export-settings';
import { logMessage } from '../state/log-catalogue';
import { work } from '../state/work';
import { colors, keptColour, letters } from './colours';
import { describe } from './describe';
import { el } from './dom';
import { exportShortcut } from './export-dialog';
import { historyButtons } from './history/candidate-sets';
import { syncMakeTools } from './make-audition';
import { listen, mark, say } from './player';
import { seams } from './seams';
import { lang, text } from './texts';
import { draw } from './wave';
import { setWorkspace, workspaceNotice } from './workspaces';

/** Saves one sound as WAV at the current export setting. */
export function download(entry: Entry): void {
  const channels = entry.stereo && entry.left && entry.right ? [entry.left, entry.right] : [entry.data];
  const bytes = exportWav(channels, exportSettings.rate, exportSettings.depth);
  if (!bytes) return;
  blobSave(bytes, `vq-retro-${entry.p.kind}-${entry.p.voice}-${entry.id}.wav`, 'audio/wav', false);
  say(text.wavRequested);
  workspaceNotice(logMessage(55, lang));
}

function button(caption: string, name: string, action: (() => void) | null): HTMLButtonElement {
  const node = el('button', { type: 'button', 'aria-label': name, text: caption, disabled: action === null });
  if (action) node.addEventListener('click', action);
  return node;
}

/** A kept card's "Use for variations"; on the variation source it reads "Selected", pressed. */
function basisButton(entry: Entry, isBasis: boolean): HTMLButtonElement {
  const caption = isBasis ? text.basisSelected : text.basisUse;
  const node = button(caption, caption, isBasis || !seams.selectKeep ? null : () => {
    seams.selectKeep?.(entry);
    document.getElementById('shelf-title')?.focus({ preventScroll: true });
  });
  node.classList.add('basis');
  node.setAttribute('aria-pressed', String(isBasis));
  return node;
}

/** A card for a candidate (key "0" to "2") or a kept sound (key "keep-" + id). */
export function card(entry: Entry, key: string, position = 0): HTMLElement {
  const kept = key.startsWith('keep-');
  const cardLabel = kept ? text.keepLabel(position) : text.candidateLabel(letters[Number(key)] ?? 'A');
  const isBasis = kept && work.favorite === entry;
  const colour = kept ? keptColour : colors[Number(key)] ?? colors[0];
  const node = el('article', { class: `candidate${kept ? ' kept' : ''}${isBasis ? ' is-basis' : ''}`, 'data-key': key });
  node.style.setProperty('--ink', colour);
  const canvas = el('canvas', { class: 'wave', 'aria-hidden': 'true' });
  const play = el('button', { type: 'button', class: 'play', 'data-play': key, 'aria-label': text.cardPlayName(cardLabel), 'aria-pressed': 'false', text: text.playIdle });
  play.addEventListener('click', () => void listen(key));
  const already = !kept && (seams.isKept?.(entry) ?? false);
  // Keeping rebuilds the cards, so the focus goes to the shelf heading rather than into the void.
  const keepAndFocus = () => {
    if (seams.keepSound?.(entry)) document.getElementById('shelf-title')?.focus({ preventScroll: true });
  };
  const keep = kept
    ? button(text.keptRemove, text.keptRemoveName, seams.removeKeep ? () => seams.removeKeep?.(key) : null)
    : seams.keepSound && !already
      ? button(text.cardKeep, text.cardKeepName(cardLabel), keepAndFocus)
      : button(already ? text.cardKept : text.cardKeep, text.cardKeepName(cardLabel), null);
  const basis = kept ? basisButton(entry, isBasis) : null;
  const slot = kept ? null : Number(key);
  const actions = el('div', { class: 'card-actions' },
    basis,
    play,
    button(text.saveWav, text.cardSaveName(cardLabel), () => download(entry)),
    keep,
    button(text.cardEdit, text.cardEditName(cardLabel), seams.openEditor ? () => seams.openEditor?.(entry, colour, slot) : null),
    button(text.cardAddLayer, text.cardAddLayerName(cardLabel),
      seams.addToStudio ? () => seams.addToStudio?.(entry, `${cardLabel} · ${entry.description}`.slice(0, 48), false) : null));
  node.append(
    el('p', { class: 'card-meta', text: cardLabel + (isBasis ? text.variationSourceSuffix : '') }),
    el('h3', { class: 'card-title', text: entry.description }),
    el('p', { class: 'card-detail', text: describe(entry) }),
    canvas, actions);
  return node;
}

/** The shared time scale of the candidate cards in milliseconds: a round figure above the longest. */
export function sharedScaleMs(all: readonly Entry[]): number {
  const frames = Math.max(1, ...all.map((e) => e.data.length));
  const ms = frames / 48;
  const step = ms > 500 ? 100 : ms > 160 ? 50 : 20;
  return Math.ceil(ms / step) * step;
}

export function redraw(): void {
  seams.drawSoundShelf?.();
  seams.drawEditorWave?.();
  const scale = sharedScaleMs(work.all);
  const caption = document.getElementById('review-wave-scale');
  if (caption) caption.textContent = text.waveScale(scale);
  const holders = document.querySelectorAll<HTMLElement>('#cards .candidate');
  holders.forEach((holder, i) => {
    const canvas = holder.querySelector('canvas');
    if (canvas) draw(canvas, work.all[i] ?? null, colors[i] ?? colors[0], scale * 48);
  });
}

/** Rebuilds everything that shows the current candidates and repaints the waves. */
export function render(): void {
  seams.renderSoundShelf?.();
  const empty = document.getElementById('empty');
  if (empty) empty.hidden = work.favorite !== null;
  const similar = document.getElementById('similar') as HTMLButtonElement | null;
  if (similar) similar.disabled = work.favorite === null;
  const cards = document.getElementById('cards');
  if (cards) cards.replaceChildren(...work.all.map((entry, i) => card(entry, String(i))));
  syncMakeTools();
  mark();
  redraw();
}

/** Compare & Edit's content under its heading. */
export function buildReview(section: HTMLElement): void {
  const back = el('button', { type: 'button', class: 'quiet', text: text.backToCreate });
  back.addEventListener('click', () => setWorkspace('make', true, true));
  const onward = el('button', { type: 'button', class: 'quiet', text: text.toFinish });
  onward.addEventListener('click', () => setWorkspace('finish', true, true));
  section.querySelector('.workspace-head')?.append(el('div', { class: 'head-actions' }, back, onward));
  section.append(
    el('div', { class: 'panel candidates-panel' },
      el('div', { class: 'panel-head' },
        el('h3', { class: 'panel-title' }, text.candidatesHeading, ' ', el('span', { id: 'mode', class: 'mode-label' })),
        historyButtons(),
        exportShortcut()),
      el('p', { id: 'review-wave-scale', class: 'scale-caption' }),
      el('div', { id: 'cards', class: 'cards' }),
      el('p', { id: 'status', class: 'status-line', role: 'status', 'aria-live': 'polite' })),
    buildShelfPanel());
}

/** The sound shelf's frame: its cards arrive with the shelf itself; the variation controls
 *  are here already so their readouts work. */
function buildShelfPanel(): HTMLElement {
  const similar = el('button', { type: 'button', id: 'similar', class: 'primary', disabled: true, text: text.similar });
  const style = el('select', { id: 'variant-mode' },
    el('option', { value: 'wide', text: text.variantWide }),
    el('option', { value: 'near', text: text.variantNear }));
  const amount = el('input', { id: 'variation', type: 'range', min: 10, max: 100, step: 5, value: 65 });
  return el('div', { class: 'panel shelf-panel' },
    el('div', { class: 'panel-head' },
      el('h3', { id: 'shelf-title', class: 'panel-title', tabindex: -1 }, text.shelfHeading, ' ', el('span', { id: 'keep-count', class: 'count', text: text.shelfCount(0) })),
      similar),
    el('p', { id: 'empty', class: 'hint', text: text.shelfEmpty }),
    el('p', { class: 'hint', text: text.shelfNote }),
    el('div', { class: 'control-row' },
      el('label', { class: 'field' }, el('span', { text: text.variantMode }), style),
      el('label', { class: 'field slider' },
        el('span', { class: 'field-caption' }, text.variation, el('output', { id: 'variation-readout', for: 'variation' })),
        amount)),
    el('div', { id: 'pinned', class: 'cards shelf-cards' }));
}
