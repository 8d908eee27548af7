// Compare & Edit: the candidate cards with their shared time scale, the review status line,
// and the frame of the shelf panel (its cards arrive with the shelf view).
import { samplesPerMs } from '../../bindings/tables';
import { candidates } from '../../state/candidates';
import type { Entry } from '../../state/entry';
import { subscribe } from '../../state/events';
import { setWorkspace } from '../../state/workspace';
import { text } from '../texts';
import { card } from '../widgets/card';
import { colors } from '../widgets/colours';
import { el } from '../widgets/dom';
import { exportShortcut } from '../widgets/export-shortcut';
import { historyButtons } from '../widgets/history-buttons';
import { mark } from '../widgets/player';
import { draw } from '../widgets/wave';

/** The shared time scale of the candidate cards in milliseconds: a round figure above the longest. */
export function sharedScaleMs(all: readonly Entry[]): number {
  const frames = Math.max(1, ...all.map((e) => e.data.length));
  const ms = frames / samplesPerMs();
  const step = ms > 500 ? 100 : ms > 160 ? 50 : 20;
  return Math.ceil(ms / step) * step;
}

function drawCards(): void {
  const scale = sharedScaleMs(candidates.all);
  const caption = document.getElementById('review-wave-scale');
  if (caption) caption.textContent = text.waveScale(scale);
  const holders = document.querySelectorAll<HTMLElement>('#cards .candidate');
  holders.forEach((holder, i) => {
    const canvas = holder.querySelector('canvas');
    if (canvas) draw(canvas, candidates.all[i] ?? null, colors[i] ?? colors[0], scale * samplesPerMs());
  });
}

/** Rebuilds the candidate cards (their Keep buttons follow the shelf). */
function renderCards(): void {
  const cards = document.getElementById('cards');
  if (cards) cards.replaceChildren(...candidates.all.map((entry, i) => card(entry, String(i))));
  mark();
}

export function initReview(): void {
  subscribe('setChanged', () => {
    const mode = document.getElementById('mode');
    if (mode) mode.textContent = candidates.mode;
    renderCards();
  });
  subscribe('shelfChanged', renderCards);
  subscribe('repaint', drawCards);
  subscribe('status', ({ line, message }) => {
    if (line !== 'review') return;
    const node = document.getElementById('status');
    if (node) node.textContent = message;
  });
}

/** Compare & Edit's content under its heading. */
export function buildReview(section: HTMLElement): void {
  const back = el('button', { type: 'button', class: 'quiet', text: text.backToCreate });
  back.addEventListener('click', () => setWorkspace('make', true, true));
  const onward = el('button', { type: 'button', class: 'quiet', text: text.toFinish });
  onward.addEventListener('click', () => setWorkspace('finish', true, true));
  section.querySelector('.workspace-head')?.append(el('div', { class: 'head-actions' }, back, onward));
  section.append(
    el(
      'div',
      { class: 'panel candidates-panel' },
      el(
        'div',
        { class: 'panel-head' },
        el(
          'h3',
          { class: 'panel-title' },
          text.candidatesHeading,
          ' ',
          el('span', { id: 'mode', class: 'mode-label' }),
        ),
        historyButtons(),
        exportShortcut(),
      ),
      el('p', { id: 'review-wave-scale', class: 'scale-caption' }),
      el('div', { id: 'cards', class: 'cards' }),
      el('p', { id: 'status', class: 'status-line', role: 'status', 'aria-live': 'polite' }),
    ),
  );
}
