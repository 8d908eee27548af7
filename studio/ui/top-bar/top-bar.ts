// The top bar over every workspace: brand, navigation, the dock that plays and labels the
// current set, the preview volume, and the "Last action" line under it.
import { candidates, markDockPlayed } from '../../state/candidates';
import { reducedMotion } from '../../state/edition';
import { subscribe } from '../../state/events';
import { say, studioSay } from '../../state/messages';
import { workspace } from '../../state/workspace';
import { text } from '../texts';
import { colors, letters } from '../widgets/colours';
import { describe } from '../widgets/describe';
import { el } from '../widgets/dom';
import { bindField } from '../widgets/field-binding';
import { dockIdleLabel, dockPlayingLabel } from '../widgets/play-labels';
import { activeKey, listen, stop } from '../widgets/player';
import { draw } from '../widgets/wave';
import { announceOnce } from './announce-once';
import { buildThemeControl } from './theme-control';

/** The mark: a rounded tile with a stepped wave, drawn inline (HTML parsing gives it its
 *  drawing namespace, so no namespace address is written). */
function logo(): HTMLElement {
  const holder = el('span', { class: 'logo', 'aria-hidden': 'true' });
  holder.innerHTML =
    '<svg viewBox="0 0 64 64" width="28" height="28"><rect x="2" y="2" width="60" height="60" rx="14" ' +
    'class="logo-tile"/><path d="M12 38h8V26h8v18h8V18h8v14h8" class="logo-wave"/></svg>';
  return holder;
}

function dockButton(slot: number): HTMLElement {
  const letter = letters[slot];
  const key = String(slot);
  const node = el(
    'button',
    {
      type: 'button',
      class: 'dock-play',
      'data-play': key,
      'data-idle-label': dockIdleLabel(letter),
      'data-playing-label': dockPlayingLabel(letter),
      'aria-label': text.dockPlayName(letter),
      'aria-pressed': 'false',
    },
    el('span', { class: 'dock-play-label', text: dockIdleLabel(letter) }),
    el('canvas', { class: 'dock-wave', 'aria-hidden': 'true' }),
  );
  node.style.setProperty('--ink', colors[slot]);
  node.addEventListener('click', () => void listen(key));
  return node;
}

/** "▶︎ M": mix M from Finish; shown by Finish while M exists. */
function dockMixButton(): HTMLElement {
  const node = el(
    'button',
    {
      type: 'button',
      id: 'dock-mix',
      class: 'dock-mix',
      'data-play': 'mix-review',
      'data-idle-label': dockIdleLabel('M'),
      'data-playing-label': dockPlayingLabel('M'),
      'aria-label': text.dockMixName,
      'aria-pressed': 'false',
      hidden: true,
    },
    el('span', { class: 'dock-play-label', text: dockIdleLabel('M') }),
    el('canvas', { id: 'dock-mix-wave', class: 'dock-mix-wave', 'aria-hidden': 'true' }),
  );
  node.addEventListener('click', () => void listen('mix-review'));
  return node;
}

function volumeControl(): HTMLElement {
  const slider = bindField(
    el('input', {
      id: 'volume',
      type: 'range',
      min: 0,
      max: 100,
      step: 1,
      value: 80,
      title: text.volumeTitle,
      'aria-label': text.volumeLong,
    }),
  );
  const readout = el('output', { id: 'volume-readout', for: 'volume', text: `${slider.value}%` });
  subscribe('fieldChanged', ({ id, value }) => {
    if (id === 'volume') readout.textContent = `${value}%`;
  });
  return el(
    'label',
    { class: 'dock-volume', title: text.volumeTitle },
    el('span', { class: 'volume-long', text: text.volumeLong }),
    el('span', { class: 'volume-short', text: text.volumeShort }),
    slider,
    readout,
  );
}

/** The top bar; `navigation` and `notice` come from the workspaces view, `tools` (the
 *  language button) go beside the theme choice. */
export function buildTopBar(navigation: HTMLElement, notice: HTMLElement, ...tools: HTMLElement[]): HTMLElement {
  const stopButton = el('button', {
    type: 'button',
    class: 'dock-stop',
    title: text.stopAll,
    'aria-label': text.stopAll,
    text: '■',
  });
  stopButton.addEventListener('click', () => {
    stop();
    if (workspace.page === 'studio') studioSay(text.playbackStopped);
    else say(text.playbackStopped);
  });
  const bar = el(
    'header',
    { id: 'top-bar', class: 'top-bar' },
    el(
      'div',
      { class: 'top-row' },
      el('div', { class: 'brand' }, logo(), el('h1', { class: 'brand-name', text: 'Plinkwell' })),
      navigation,
      el('div', { class: 'header-tools' }, buildThemeControl(), ...tools),
    ),
    el(
      'div',
      { class: 'dock', role: 'group', 'aria-label': text.dockCaption },
      el('span', { class: 'dock-caption', text: text.dockCaption }),
      dockButton(0),
      dockButton(1),
      dockButton(2),
      dockMixButton(),
      stopButton,
      el(
        'span',
        { class: 'dock-set', title: text.setLabelTitle },
        el('span', { id: 'dock-set-no', class: 'set-no' }),
        el('span', { id: 'dock-play-state', class: 'play-state', text: text.stateNotPlayed }),
      ),
      volumeControl(),
    ),
    el(
      'details',
      { class: 'last-action' },
      el(
        'summary',
        {},
        el('span', { class: 'last-action-caption', text: text.lastAction }),
        el('span', { id: 'dock-generated', class: 'last-action-line' }),
      ),
      el('p', { id: 'latest-log-full', class: 'last-action-full' }),
    ),
    notice,
  );
  // Sticky content below the bar needs to know how tall it is.
  new ResizeObserver(() => {
    document.documentElement.style.setProperty('--dock-height', `${Math.ceil(bar.getBoundingClientRect().height)}px`);
  }).observe(bar);
  return bar;
}

/** The dock's play state text and the mark of the button that played last. */
function dockPlaybackState(): void {
  const key = activeKey();
  const candidate = key === '0' || key === '1' || key === '2';
  if (candidate) markDockPlayed(key);
  if (key === 'mix-review') markDockPlayed('M');
  const state = document.getElementById('dock-play-state');
  if (state) {
    const letterOf = (k: string) => (k === 'M' ? 'M' : letters[Number(k)]);
    if (candidate) state.textContent = text.stateLetterPlaying(letterOf(key));
    else if (key === 'mix-review') state.textContent = text.stateLetterPlaying('M');
    else if (key) state.textContent = text.stateOtherPlaying;
    else if (candidates.dockLast) state.textContent = text.stateLetterPlayed(letterOf(candidates.dockLast));
    else state.textContent = text.stateNotPlayed;
  }
  for (const button of document.querySelectorAll<HTMLElement>('.dock-play')) {
    button.classList.toggle('dock-played', !key && button.dataset.play === candidates.dockLast);
  }
  document.getElementById('dock-mix')?.classList.toggle('dock-played', !key && candidates.dockLast === 'M');
}

/** Each dock wave on its own time scale. */
function drawDockWaves(): void {
  document.querySelectorAll<HTMLElement>('.dock-play').forEach((button, i) => {
    const canvas = button.querySelector('canvas');
    const entry = candidates.all[i];
    if (canvas && entry) draw(canvas, entry, colors[i]);
  });
}

/** Shows a set's number in the dock and refreshes what depends on the set's identity. */
function showCandidateSet(number: number, animate: boolean): void {
  const setNo = document.getElementById('dock-set-no');
  if (setNo) setNo.textContent = `#${String(number).padStart(2, '0')}`;
  dockPlaybackState();
  document.querySelectorAll<HTMLElement>('.dock-play').forEach((button, i) => {
    button.classList.remove('new-wave');
    if (animate && number > 1) {
      void button.offsetWidth; // restart the arrival effect
      button.classList.add('new-wave');
    }
    const entry = candidates.all[i];
    (button as HTMLButtonElement).disabled = !entry;
    const name = text.candidateLabel(letters[i]);
    button.title = entry ? `${name}：${entry.description} / ${describe(entry)}` : name;
  });
}

/** Puts a line into the last-action line and the fold-out's full text; the highlight replays
 *  only for a line that changed. */
function showActivity(shown: string, animate: boolean): void {
  const line = document.getElementById('dock-generated');
  if (!line || line.textContent === shown) return;
  line.textContent = shown;
  const full = document.getElementById('latest-log-full');
  if (full) full.textContent = shown;
  line.classList.remove('activity-arrived');
  if (animate && !reducedMotion()) {
    void line.offsetWidth; // restart the animation on a line that just played it
    line.classList.add('activity-arrived');
  }
}

export function initTopBar(): void {
  subscribe('playbackChanged', dockPlaybackState);
  subscribe('setChanged', ({ number, animate }) => showCandidateSet(number, animate));
  subscribe('activity', ({ shown, animate }) => showActivity(shown, animate));
  const line = document.getElementById('dock-generated');
  if (line) announceOnce(line);
  subscribe('repaint', drawDockWaves);
}
