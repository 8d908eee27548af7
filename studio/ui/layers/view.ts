// The Layer workspace: its controls, the mix view, the rows, and the rebuild that follows
// every commit (caches cleared, rows replaced, buttons and readouts brought in line).
import { presets, studioPeakReadout } from '../../bindings/layers';
import { robotLayerDeal } from '../../bindings/mascot';
import { lang } from '../../state/edition';
import { provider } from '../../state/events';
import { commit, historyStep, maxLayers, setStackActive, studio } from '../../state/studio';
import { bindDetails, bindField } from '../widgets/field-binding';
import { attachDbGrip } from '../widgets/db-grip';
import { el, option, reducedMotion } from '../widgets/dom';
import { listen, mark } from '../widgets/player';
import { draw, shownSize } from '../widgets/wave';
import { exportShortcut } from '../widgets/export-shortcut';
import { showLoudnessLater } from '../widgets/loudness-readout';
import { label, text } from '../texts';
import {
  addFreshLayer,
  buildRandomMix,
  publish,
  clearLayers,
  duplicateLayer,
  importStudioCandidate,
  loadExample,
  saveMixWav,
  shuffleUnlocked,
  stepRandomMix,
} from './actions';
import { liveMix, shownName } from './mixer';
import { openProjectFile, saveProject } from './project';
import { holdLanes, restoreLaneFocus } from './lane-focus';
import { layerRow, type RowActions } from './rows';
import { followMixPlayback, mixTimeline, paintRuler } from './ruler';
import { buildArrangementShelf, keepCurrentArrangement, renderArrangementShelf } from './shelf';
import { layerSwatch } from './swatches';
import { lt } from './texts';
import { item } from '../../state/entry';

const mixColour = '#c6f281';

function button(
  id: string,
  caption: string,
  onClick: () => void,
  attrs: Record<string, string> = {},
): HTMLButtonElement {
  const b = el('button', { type: 'button', id, text: caption, ...attrs });
  b.addEventListener('click', onClick);
  return b;
}

function playButton(id: string, key: string, caption: string): HTMLButtonElement {
  return button(id, caption, () => void listen(key), { 'data-play': key, 'data-idle-label': caption });
}

const rowActions: RowActions = {
  play: (id) => void listen(`layer-only-${id}`),
  edit(layer, swatch) {
    const entry = item(structuredClone(layer.patch), layer.patch.seed, '');
    if (!entry) return;
    entry.description = shownName(layer);
    provider('openEditor')?.(entry, swatch, null, layer.id);
  },
  duplicate: duplicateLayer,
  panChanged: refreshMix,
};

function randomGroup(): HTMLElement {
  const scope = bindField(
    el('select', { id: 'studio-random-scope' }, option('auto', lt.purposeAuto), option('use', lt.purposeUse)),
  );
  const count = bindField(
    el(
      'select',
      { id: 'studio-random-count' },
      option('random', lt.countRandom),
      ...Array.from({ length: maxLayers }, (_, i) => option(String(i + 1), String(i + 1))),
    ),
  );
  const prev = button(
    'random-prev',
    lt.previousMix,
    () => {
      if (stepRandomMix(false)) syncRandomStack('restored');
    },
    { class: 'quiet', title: lt.randomStepTitle },
  );
  const next = button(
    'random-next',
    lt.nextMix,
    () => {
      if (stepRandomMix(true)) syncRandomStack('restored');
    },
    { class: 'quiet', title: lt.randomStepTitle },
  );
  return el(
    'section',
    { class: 'studio-random' },
    el('h3', { text: lt.randomTitle }),
    el('label', {}, `${lt.purpose} `, scope),
    el('label', {}, `${lt.layerCount} `, count),
    button('studio-random', lt.buildRandom, buildRandomMix),
    el(
      'div',
      { class: 'random-stack-box' },
      el('span', { text: lt.currentMix }),
      el('div', { id: 'random-stack', class: 'random-stack', 'aria-hidden': 'true' }),
      el('span', { id: 'random-stack-caption', text: lt.stackPlain(0) }),
    ),
    playButton('studio-quick-play', 'studio', lt.play),
    button('studio-publish-quick', lt.sendQuick, publish),
    button('keep-mix', lt.keepMix, keepCurrentArrangement),
    prev,
    next,
    el('p', { class: 'hint', text: lt.randomHint }),
  );
}

/** Builds the Layer workspace's content into its section (once, when the document starts):
 *  the mix and its lanes in the main column, with the mix's controls and the time ruler held
 *  in view above the lanes; what adds and replaces layers in the column beside it. */
export function buildLayerStudio(section: HTMLElement): void {
  const source = bindField(
    el(
      'select',
      { id: 'studio-source', 'aria-labelledby': 'studio-add-title' },
      option('0', text.candidateLabel('A')),
      option('1', text.candidateLabel('B')),
      option('2', text.candidateLabel('C')),
      option('favorite', lt.keptSound),
    ),
  );
  const kit = bindField(
    el(
      'select',
      { id: 'kit' },
      ...(presets() as { key: string; caption: { en: string; ja: string } }[]).map((p) =>
        option(p.key, label(p.caption)),
      ),
    ),
  );
  const format = el('select', { id: 'studio-format' }, option('stereo', lt.stereo), option('mono', lt.mono));
  format.addEventListener('change', () =>
    commit((s) => {
      s.format = format.value === 'mono' ? 'mono' : 'stereo';
    }),
  );
  const gain = el('input', {
    id: 'studio-gain',
    type: 'number',
    min: -30,
    max: 12,
    step: 1,
    value: 0,
    title: lt.mixGainTitle,
  });
  gain.addEventListener('change', () => {
    const v = gain.valueAsNumber;
    if (gain.value.trim() === '' || !Number.isFinite(v)) {
      gain.value = String(studio.studio.gain);
      return;
    }
    commit((s) => {
      s.gain = Math.min(12, Math.max(-30, v));
    });
  });
  const gainLabel = el('label', {}, `${lt.mixGain} `, gain, ' dB');
  const chooser = el('input', { type: 'file', id: 'project-file', accept: '.json,application/json', hidden: true });
  chooser.addEventListener('change', () => void openProjectFile(chooser, () => undefined));
  const examples = bindDetails(
    el(
      'details',
      { class: 'studio-examples' },
      el('summary', { text: lt.examples }),
      el('p', { class: 'hint', text: lt.examplesHint }),
      el('label', {}, `${lt.example} `, kit),
      button('make-kit', lt.loadExample, loadExample),
    ),
    'studio-examples',
  );
  const canvas = el('canvas', { id: 'studio-wave', class: 'studio-wave', role: 'img', 'aria-label': lt.mixWave });
  const mixHead = el(
    'div',
    { class: 'mix-view' },
    el(
      'div',
      { class: 'mix-actions' },
      playButton('studio-play', 'studio', lt.play),
      button('studio-publish', lt.publish, publish),
      playButton('studio-group', 'design-group', lt.playGroup),
      button('studio-group-save', lt.groupWav, () => saveMixWav(true)),
      button('studio-save', lt.mixWav, () => saveMixWav(false)),
      el('label', {}, `${lt.output} `, format),
      gainLabel,
      el('p', { id: 'studio-peak', class: 'studio-peak' }),
      el('p', { id: 'studio-loudness', class: 'studio-peak' }),
      el(
        'div',
        { class: 'studio-history' },
        button('studio-undo', lt.undo, () => historyStep(false), { class: 'quiet' }),
        button('studio-redo', lt.redo, () => historyStep(true), { class: 'quiet' }),
      ),
    ),
    el(
      'div',
      { class: 'lane-grid lane-ruler' },
      el('span', { class: 'lane-column', 'aria-hidden': 'true' }),
      mixTimeline(canvas),
      el('span', { class: 'lane-column', 'aria-hidden': 'true', text: lt.gain }),
      el('span', { class: 'lane-column', 'aria-hidden': 'true', text: lt.pan }),
    ),
  );
  const main = el(
    'div',
    { class: 'studio-main' },
    el('p', { id: 'studio-empty', class: 'studio-empty', text: lt.empty }),
    el('div', { id: 'studio-layers', class: 'studio-layers' }),
    el('p', { class: 'hint', text: lt.barHint }),
  );
  const side = el(
    'div',
    { class: 'studio-side' },
    el('p', { class: 'kicker', text: lt.kicker }),
    el('div', { class: 'panel-head' }, el('h3', { text: lt.panelTitle }), exportShortcut()),
    el('p', { class: 'hint', text: lt.panelHint }),
    el(
      'section',
      { class: 'studio-add' },
      el('h3', { id: 'studio-add-title', text: lt.addCandidate }),
      source,
      button('studio-import', lt.add, importStudioCandidate),
    ),
    randomGroup(),
    bindDetails(buildArrangementShelf() as HTMLDetailsElement, 'arrangement-shelf'),
    el(
      'div',
      { class: 'studio-tools' },
      button('shuffle-studio', lt.shuffle, shuffleUnlocked),
      button('add-layer', lt.addLayer, addFreshLayer),
      button('clear-studio', lt.clear, clearLayers),
      el('p', { class: 'hint', text: lt.toolHint }),
    ),
    el('p', { id: 'studio-status', class: 'studio-status', role: 'status', 'aria-live': 'polite' }),
    examples,
    el(
      'div',
      { class: 'project-group', role: 'group', 'aria-label': lt.projectGroup },
      el('span', { text: lt.projectGroup }),
      button('project-save', lt.projectSave, saveProject),
      button('project-open', lt.projectOpen, () => chooser.click()),
      chooser,
      el('p', { class: 'hint', text: lt.projectHint }),
    ),
  );
  // The mix bar is the panel's own child, so it stays held while any part of the panel shows.
  section.append(el('div', { class: 'panel studio-panel' }, mixHead, main, side));
  attachDbGrip(gain, lt.mixGrip, gainLabel);
  followMixPlayback();
}

function setDisabled(id: string, disabled: boolean): void {
  const b = document.getElementById(id) as HTMLButtonElement | null;
  if (b) b.disabled = disabled;
}

export function updateHistoryButtons(): void {
  setDisabled('studio-undo', studio.undo.length === 0);
  setDisabled('studio-redo', studio.redo.length === 0);
  for (const [id, list] of [
    ['random-prev', studio.randomPast],
    ['random-next', studio.randomFuture],
  ] as const) {
    document.getElementById(id)?.setAttribute('aria-disabled', String(list.length === 0 || !studio.randomCurrent));
  }
}

function refreshPeak(): void {
  showLoudnessLater(
    'studio-loudness',
    () => {
      const m = liveMix();
      if (!m || studio.studio.layers.length === 0) return null;
      return { sound: m, channels: m.stereo && m.left && m.right ? [m.left, m.right] : [m.data] };
    },
    text.loudnessReadout,
  );
  const m = liveMix();
  const line = document.getElementById('studio-peak');
  if (!line || !m) return;
  const mix = m.studio as { peak: number; trim: number };
  line.textContent = studioPeakReadout(m.data.length, mix.peak, mix.trim, studio.studio.layers.length, lang);
}

/** The time-line axis in ms: at least 200, the mix length rounded up to the next 100 ms. */
function timeAxis(m: ReturnType<typeof liveMix>): number {
  return Math.max(200, Math.ceil((m ? m.data.length / 48 : 0) / 100) * 100);
}

/** The live mix on the lanes' time scale, so the waveform lines up with the bars below it. */
export function drawStudio(): void {
  const canvas = document.getElementById('studio-wave') as HTMLCanvasElement | null;
  if (!canvas || shownSize(canvas).width === 0) return;
  const m = studio.studio.layers.length ? liveMix() : null;
  const themed =
    document.documentElement.dataset.theme === 'super-famicom'
      ? getComputedStyle(canvas).getPropertyValue('--sfc-mix-wave').trim()
      : '';
  draw(canvas, m, themed || mixColour, timeAxis(m) * 48);
}

/** After a pan change: the readout, the waveform and the history buttons only. A studio change
 *  alters no other view, so only the mix is drawn again. */
function refreshMix(): void {
  refreshPeak();
  updateHistoryButtons();
  drawStudio();
}

/** Chip delays of a deal, ms: the mascot's deal schedule (the napping robot deals when it is
 *  there), or none without motion. */
function dealDelays(n: number, outgoing: number): number[] {
  if (reducedMotion()) return [];
  const prepare = provider('prepareLayerDeal');
  if (prepare) {
    const delayOf = prepare(n, outgoing);
    return Array.from({ length: n }, (_, i) => delayOf(i));
  }
  const deal = robotLayerDeal(n, outgoing, false);
  return deal.ok ? (deal.value as { layerDelayMs: number[] }).layerDelayMs : [];
}

/** The stack picture follows the layers: cleared when its ids no longer match; `built`
 *  shows the studio's layers as a new (dealt, when `outgoing` is given) or restored composition. */
export function syncRandomStack(built: 'built' | 'restored' | null = null, outgoing: number | null = null): void {
  const stack = document.getElementById('random-stack');
  const caption = document.getElementById('random-stack-caption');
  if (!stack || !caption) return;
  const ids = studio.studio.layers.map((l) => l.id).join(' ');
  if (built) {
    const n = studio.studio.layers.length;
    const delays = outgoing === null ? [] : dealDelays(n, outgoing);
    stack.replaceChildren(
      ...studio.studio.layers.map((_, i) => {
        const chip = el('span', { class: 'stack-chip' });
        const p = n === 1 ? 0.5 : i / (n - 1);
        const spread = Math.min(1, (n - 1) / 5);
        const side = i % 2 === 0 ? 1 : -1;
        chip.style.background = layerSwatch(i);
        chip.style.setProperty('--x', `${(p - 0.5) * 18 * spread}px`);
        chip.style.setProperty('--y', `${(0.5 - p) * 19 * spread - 3}px`);
        chip.style.setProperty('--fly', `${side * (5 + (i % 4) * 2)}px`);
        chip.style.setProperty('--tilt', `${side * (5 + (i % 3) * 3)}deg`);
        if (delays.length) {
          chip.classList.add('dealt');
          chip.style.animationDelay = `${delays[i] ?? 0}ms`;
        }
        return chip;
      }),
    );
    stack.dataset.ids = ids;
    setStackActive(n > 0);
    caption.textContent = built === 'built' ? lt.stackBuilt(n) : lt.stackRestored(n);
    return;
  }
  if (stack.dataset.ids && stack.dataset.ids !== ids) {
    stack.replaceChildren();
    delete stack.dataset.ids;
    setStackActive(false);
  }
  if (!stack.dataset.ids) caption.textContent = lt.stackPlain(studio.studio.layers.length);
}

/** The rebuild after every change of the studio. */
export function renderStudio(): void {
  const s = studio.studio;
  renderArrangementShelf();
  syncRandomStack();
  const m = liveMix();
  const axis = timeAxis(m);
  const list = document.getElementById('studio-layers');
  if (list) {
    const hold = holdLanes(list);
    list.replaceChildren(...s.layers.map((l, i) => layerRow(l, i, axis, rowActions, hold.open.has(l.id))));
    restoreLaneFocus(list, hold, () => document.getElementById('add-layer'));
  }
  paintRuler(axis);
  const none = s.layers.length === 0;
  for (const id of [
    'studio-play',
    'studio-quick-play',
    'studio-save',
    'clear-studio',
    'studio-publish',
    'studio-publish-quick',
  ]) {
    setDisabled(id, none);
  }
  const grouped = s.layers.some((l) => studio.designGroupIds.includes(l.id));
  for (const id of ['studio-group', 'studio-group-save']) {
    const b = document.getElementById(id);
    if (b) b.hidden = !grouped;
  }
  const empty = document.getElementById('studio-empty');
  if (empty) empty.hidden = !none;
  const random = document.getElementById('studio-random');
  if (random) random.textContent = none ? lt.buildRandom : lt.replaceRandom;
  setDisabled('shuffle-studio', !s.layers.some((l) => !l.lock));
  setDisabled('add-layer', s.layers.length >= maxLayers);
  const format = document.getElementById('studio-format') as HTMLSelectElement | null;
  if (format) format.value = s.format;
  const gain = document.getElementById('studio-gain') as HTMLInputElement | null;
  if (gain) gain.value = String(s.gain);
  refreshPeak();
  updateHistoryButtons();
  drawStudio();
  mark();
}

export { refreshMix };
