// Create's "Play the latest 3 sounds" panel: the same set as the top bar, one row per
// candidate with its play, Keep, Edit and Layer buttons.
import { candidates } from '../../state/candidates';
import { provider, subscribe } from '../../state/events';
import { isKept, keepSound } from '../../state/shelf';
import { setWorkspace } from '../../state/workspace';
import { text } from '../texts';
import { colors, letters } from '../widgets/colours';
import { lengthMs } from '../widgets/describe';
import { el } from '../widgets/dom';
import { historyButtons } from '../widgets/history-buttons';
import { dockIdleLabel, dockPlayingLabel } from '../widgets/play-labels';
import { listen } from '../widgets/player';
import { draw } from '../widgets/wave';

function row(slot: number): HTMLElement {
  const letter = letters[slot];
  const key = String(slot);
  const play = el('button', {
    type: 'button',
    class: 'row-play',
    'data-play': key,
    'data-idle-label': dockIdleLabel(letter),
    'data-playing-label': dockPlayingLabel(letter),
    'aria-label': text.makePlayName(letter),
    'aria-pressed': 'false',
    text: dockIdleLabel(letter),
  });
  play.addEventListener('click', () => void listen(key));
  const keep = el('button', {
    type: 'button',
    class: 'make-keep',
    'data-make-kept': 'false',
    'aria-label': text.makeKeepName(letter),
    text: text.makeKeep,
  });
  const edit = el('button', {
    type: 'button',
    class: 'make-edit',
    'aria-label': text.makeEditName(letter),
    text: text.makeEdit,
  });
  keep.addEventListener('click', () => {
    const entry = candidates.all[slot];
    if (!entry) return;
    const focused = document.activeElement === keep;
    keepSound(entry);
    // A kept sound disables this button, which would drop the focus to the page; it stays in the row.
    if (focused && keep.disabled) (edit.disabled ? play : edit).focus();
  });
  edit.addEventListener('click', () => {
    const entry = candidates.all[slot];
    if (entry) provider('openEditor')?.(entry, colors[slot], slot);
  });
  const layer = el('button', {
    type: 'button',
    class: 'make-layer',
    'aria-label': text.makeLayerName(letter),
    text: text.makeLayer,
  });
  layer.addEventListener('click', () => {
    const entry = candidates.all[slot];
    if (entry)
      provider('addToStudio')?.(entry, `${text.candidateLabel(letter)} · ${entry.description}`.slice(0, 48), false);
  });
  const node = el(
    'article',
    { class: 'make-row', 'data-slot': key },
    play,
    el(
      'div',
      { class: 'make-row-text' },
      el('span', { class: 'make-row-title' }),
      el('span', { class: 'make-row-length' }),
    ),
    el('canvas', { class: 'wave make-row-wave', 'aria-hidden': 'true' }),
    el('div', { class: 'make-row-tools' }, keep, edit, layer),
  );
  node.style.setProperty('--ink', colors[slot]);
  return node;
}

export function buildMakeAudition(): HTMLElement {
  const toReview = el(
    'button',
    { type: 'button', class: 'quiet' },
    text.saveInReview,
    ' ',
    el('span', { 'aria-hidden': 'true', text: '→' }),
  );
  toReview.addEventListener('click', () => setWorkspace('review', true, true));
  return el(
    'div',
    { id: 'make-audition', class: 'panel make-audition', 'aria-labelledby': 'make-audition-title' },
    el(
      'div',
      { class: 'panel-head' },
      el(
        'h3',
        { id: 'make-audition-title', class: 'panel-title' },
        text.makeAudition,
        ' ',
        el('span', { id: 'make-set-no', class: 'set-no' }),
      ),
      historyButtons(),
      toReview,
    ),
    el('div', { class: 'make-rows' }, row(0), row(1), row(2)),
    el('p', { class: 'hint', text: text.makeAuditionHint }),
  );
}

/** Keep, Edit and Layer of each row follow its slot and the shelf. */
function syncMakeTools(): void {
  for (const node of document.querySelectorAll<HTMLElement>('.make-row')) {
    const entry = candidates.all[Number(node.dataset.slot)];
    const kept = entry ? isKept(entry) : false;
    const keep = node.querySelector<HTMLButtonElement>('.make-keep');
    if (keep) {
      keep.textContent = kept ? text.makeKept : text.makeKeep;
      const name = text.makeKeepName(letters[Number(node.dataset.slot)]);
      keep.setAttribute('aria-label', kept ? text.keptName(name) : name);
      keep.dataset.makeKept = String(kept);
      keep.disabled = !entry || kept;
    }
    const edit = node.querySelector<HTMLButtonElement>('.make-edit');
    if (edit) edit.disabled = !provider('openEditor');
    const layer = node.querySelector<HTMLButtonElement>('.make-layer');
    if (layer) layer.disabled = !provider('addToStudio');
  }
}

/** Repaints the rows on one time scale: the longest candidate fills the width. */
function drawMakeAudition(): void {
  const frames = Math.max(1, ...candidates.all.map((e) => e.data.length));
  for (const node of document.querySelectorAll<HTMLElement>('.make-row')) {
    const slot = Number(node.dataset.slot);
    const entry = candidates.all[slot];
    const play = node.querySelector<HTMLButtonElement>('.row-play');
    if (play) play.disabled = !entry;
    if (!entry) continue;
    node.style.setProperty('--ink', colors[slot]);
    const title = node.querySelector('.make-row-title');
    if (title) title.textContent = entry.description;
    const length = node.querySelector('.make-row-length');
    if (length) length.textContent = `${lengthMs(entry.data.length)} ms`;
    const canvas = node.querySelector('canvas');
    if (canvas && canvas.clientWidth > 0) draw(canvas, entry, colors[slot], frames);
  }
}

export function initMakeAudition(): void {
  subscribe('setChanged', ({ number }) => {
    const copy = document.getElementById('make-set-no');
    if (copy) copy.textContent = `#${String(number).padStart(2, '0')}`;
    syncMakeTools();
  });
  subscribe('shelfChanged', syncMakeTools);
  subscribe('repaint', drawMakeAudition);
  syncMakeTools();
}
