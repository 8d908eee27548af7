// Finish: mix M (a frozen copy of the studio mix), its final level, its waveform and its WAV.
// The level arithmetic and the notes are the core's; M's finished copy is made once per gain.
import { dbLabel, finishedMix, finishGain, mixPeak, type MixValue } from '../../bindings/layers';
import {
  finishLoudness,
  loudnessLabel,
  loudnessOf,
  loudnessTargets,
  type LoudnessFigures,
} from '../../bindings/loudness';
import { exportWav } from '../../bindings/sound';
import { noteActivity } from '../../state/activity';
import { forgetDockMix } from '../../state/candidates';
import { blobSave } from '../../state/downloads';
import { lang } from '../../state/edition';
import type { Entry } from '../../state/entry';
import { provider, provideSound, subscribe } from '../../state/events';
import { exportSettings } from '../../state/export-settings';
import { finalGain, finish, removeMix, setFinalGain, type MixSnapshot } from '../../state/finish';
import { logMessage } from '../../state/log-catalogue';
import { studioSay } from '../../state/messages';
import { commit } from '../../state/studio';
import { workPart } from '../../state/work-record';
import { setWorkspace } from '../../state/workspace';
import { attachDbGrip } from '../widgets/db-grip';
import { keptColour } from '../widgets/colours';
import { el } from '../widgets/dom';
import { activeKey, listen, mark, stop } from '../widgets/player';
import { draw } from '../widgets/wave';
import { ft } from './texts';

const peaks = new WeakMap<Entry, number>();
const loudness = new WeakMap<Entry, LoudnessFigures>();

function channelsOf(entry: Entry): Float32Array[] {
  return entry.stereo && entry.left && entry.right ? [entry.left, entry.right] : [entry.data];
}

/** M's figures as it plays at its final gain, measured once per finished copy. */
function measuredLoudness(entry: Entry): LoudnessFigures {
  let figures = loudness.get(entry);
  if (!figures) {
    figures = loudnessOf(channelsOf(entry));
    loudness.set(entry, figures);
  }
  return figures;
}
let finished: { snapshot: MixSnapshot; gain: number; entry: Entry } | null = null;

function valueOf(entry: Entry): MixValue {
  const m = entry.studio as MixValue;
  return {
    studio: true,
    data: entry.data,
    left: entry.left ?? entry.data,
    right: entry.right ?? entry.data,
    stereo: entry.stereo === true,
    peak: m.peak,
    trim: m.trim,
  };
}

function measuredPeak(entry: Entry): number {
  let p = peaks.get(entry);
  if (p === undefined) {
    p = mixPeak(valueOf(entry));
    peaks.set(entry, p);
  }
  return p;
}

/** M's audio at its final gain; nothing without M. */
export function finishedEntry(): Entry | null {
  const m = finish.mixSnapshot;
  if (!m) return null;
  const gain = finalGain();
  if (gain === 0) return m.audio;
  if (finished && finished.snapshot === m && finished.gain === gain) return finished.entry;
  const out = finishedMix(valueOf(m.audio), gain);
  if (!out.ok) return m.audio;
  const entry: Entry = {
    ...m.audio,
    data: out.value.data,
    left: out.value.left,
    right: out.value.right,
    studio: out.value,
  };
  finished = { snapshot: m, gain, entry };
  return entry;
}

function node<T extends HTMLElement = HTMLElement>(id: string): T | null {
  return document.getElementById(id) as T | null;
}

function syncFinishLevel(note = ''): void {
  const m = finish.mixSnapshot;
  const peak = m ? measuredPeak(m.audio) : 0;
  const gain = finalGain();
  const field = node<HTMLInputElement>('finish-gain-db');
  if (field) {
    field.value = String(Math.round(gain * 100) / 100);
    field.disabled = !(peak > 0);
  }
  const grip = node<HTMLButtonElement>('finish-gain-db-scrub');
  if (grip) grip.disabled = !(peak > 0);
  const readout = node('finish-peak-readout');
  if (readout) readout.textContent = ft.peak(m && peak > 0 ? dbLabel(20 * Math.log10(peak) + gain) : '−∞');
  const loud = node('finish-loudness-readout');
  const finishedAudio = m && peak > 0 ? finishedEntry() : null;
  if (loud) {
    const figures = finishedAudio ? measuredLoudness(finishedAudio) : null;
    loud.textContent = ft.loudness(
      loudnessLabel(figures?.integratedLufs ?? null),
      loudnessLabel(figures?.truePeakDbtp ?? null),
    );
  }
  const line = node('finish-level-note');
  if (line) line.textContent = note;
  for (const id of ['finish-normalize', 'finish-loudness-normalize', 'finish-loudness-target']) {
    const control = node<HTMLButtonElement | HTMLSelectElement>(id);
    if (control) control.disabled = !(peak > 0);
  }
  const reset = node<HTMLButtonElement>('finish-gain-reset');
  if (reset) reset.disabled = !m || gain === 0;
}

function changeFinishGain(requested: number, action: 'gain' | 'normalize' | 'reset'): void {
  const m = finish.mixSnapshot;
  const peak = m ? measuredPeak(m.audio) : 0;
  if (!m || !Number.isFinite(requested) || peak === 0) {
    syncFinishLevel();
    return;
  }
  const level = finishGain(peak, finalGain(), requested, action, lang);
  if (activeKey() === 'mix-review') stop();
  setFinalGain(level.gainDb);
  syncFinishLevel(level.text);
  drawMixSnapshot();
  noteActivity(level.text);
}

/** Finish's gain that brings M to the chosen loudness, held so the true peak stays at -1 dBTP. */
function normalizeLoudness(): void {
  const m = finish.mixSnapshot;
  const target = Number(node<HTMLSelectElement>('finish-loudness-target')?.value);
  if (!m || !(measuredPeak(m.audio) > 0) || !Number.isFinite(target)) {
    syncFinishLevel();
    return;
  }
  const level = finishLoudness(channelsOf(m.audio), target, lang);
  if (!level.changed) {
    syncFinishLevel(level.text);
    return;
  }
  if (activeKey() === 'mix-review') stop();
  setFinalGain(level.gainDb);
  syncFinishLevel(level.text);
  drawMixSnapshot();
  noteActivity(level.text);
}

export function drawMixSnapshot(): void {
  const entry = finishedEntry();
  const canvas = node<HTMLCanvasElement>('mix-review-canvas');
  if (canvas && canvas.clientWidth > 0) {
    const themed = getComputedStyle(canvas).getPropertyValue('--sfc-mix-wave').trim();
    draw(canvas, entry, document.documentElement.dataset.theme === 'super-famicom' && themed ? themed : keptColour);
  }
  const dock = node<HTMLCanvasElement>('dock-mix-wave');
  if (dock && dock.clientWidth > 0) draw(dock, entry, keptColour);
}

function syncMixSnapshot(): void {
  const m = finish.mixSnapshot;
  const panel = node('mix-review');
  const empty = node('finish-empty');
  if (panel) panel.hidden = !m;
  if (empty) empty.hidden = Boolean(m);
  const dock = node('dock-mix');
  if (dock) dock.hidden = !m;
  document.getElementById('top-bar')?.classList.toggle('has-mix', Boolean(m));
  const uiSet = node<HTMLButtonElement>('mix-review-uiset');
  if (uiSet) uiSet.disabled = !provider('buildUiSetFromMix');
  if (m) {
    const info = node('mix-review-info');
    if (info)
      info.textContent = ft.info(
        String(m.serial).padStart(2, '0'),
        m.settings.layers.length,
        Math.round(m.audio.data.length / 48),
        m.audio.stereo === true,
      );
  }
  syncFinishLevel();
  drawMixSnapshot();
  mark();
}

function saveFinished(): void {
  const m = finish.mixSnapshot;
  const entry = finishedEntry();
  if (!m || !entry) return;
  const channels = entry.stereo && entry.left && entry.right ? [entry.left, entry.right] : [entry.data];
  const bytes = exportWav(channels, exportSettings.rate, exportSettings.depth);
  if (!bytes.ok) {
    studioSay(bytes.error);
    return;
  }
  blobSave(bytes.value, `vq-retro-mix-M${String(m.serial).padStart(2, '0')}.wav`, 'audio/wav');
}

function editInLayer(): void {
  const m = finish.mixSnapshot;
  if (!m) return;
  stop();
  commit(() => structuredClone(m.settings), logMessage(41, lang));
  setWorkspace('studio');
}

function removeM(): void {
  if (activeKey() === 'mix-review') stop();
  forgetDockMix();
  removeMix();
  document.getElementById('finish-title')?.focus();
  noteActivity(logMessage(42, lang));
}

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

export function buildFinish(section: HTMLElement): void {
  const gain = el('input', {
    id: 'finish-gain-db',
    type: 'number',
    min: -60,
    max: 120,
    step: 'any',
    value: 0,
    disabled: true,
  });
  gain.addEventListener('change', () => {
    const v = gain.valueAsNumber;
    if (gain.value.trim() === '' || !Number.isFinite(v)) syncFinishLevel();
    else changeFinishGain(v, 'gain');
  });
  const gainLabel = el('label', {}, `${ft.gain} `, gain, ' dB');
  const target = el(
    'select',
    { id: 'finish-loudness-target', disabled: true },
    ...loudnessTargets.map((lufs) => el('option', { value: lufs, text: `${lufs} LUFS`, selected: lufs === -16 })),
  );
  section.append(
    el(
      'div',
      { id: 'finish-empty', class: 'panel finish-empty' },
      el('h3', { text: ft.emptyTitle }),
      el('p', { class: 'hint', text: ft.emptyHint }),
      button('finish-go-layer', ft.goLayer, () => setWorkspace('studio')),
    ),
    el(
      'div',
      { id: 'mix-review', class: 'panel mix-review', hidden: true },
      el('h3', { text: ft.mixTitle }),
      el('p', { id: 'mix-review-info' }),
      el('p', { class: 'hint', text: ft.hint }),
      el('canvas', { id: 'mix-review-canvas', class: 'mix-review-canvas', role: 'img', 'aria-label': ft.wave }),
      el(
        'div',
        { class: 'mix-review-actions' },
        button('mix-review-play', ft.play, () => void listen('mix-review'), {
          'data-play': 'mix-review',
          'data-idle-label': ft.play,
        }),
        button('mix-review-save', ft.save, saveFinished),
        button('mix-review-uiset', ft.uiSet, () => provider('buildUiSetFromMix')?.()),
        button('mix-review-edit', ft.editInLayer, editInLayer),
        button('mix-review-remove', ft.remove, removeM),
      ),
      el(
        'div',
        { class: 'finish-level' },
        gainLabel,
        button('finish-normalize', ft.normalize, () => changeFinishGain(0, 'normalize')),
        button('finish-gain-reset', ft.reset, () => changeFinishGain(0, 'reset')),
        el(
          'span',
          { class: 'finish-loudness' },
          el('label', {}, `${ft.loudnessTarget} `, target),
          button('finish-loudness-normalize', ft.normalizeLoudness, normalizeLoudness, { disabled: 'true' }),
        ),
        el(
          'div',
          { class: 'finish-readouts' },
          el('p', { id: 'finish-peak-readout' }),
          el('p', { id: 'finish-loudness-readout' }),
        ),
        el('p', { id: 'finish-level-note', role: 'status' }),
        el('p', { class: 'hint', text: ft.levelHelp }),
      ),
    ),
  );
  attachDbGrip(gain, ft.grip, gainLabel);
}

export function initFinish(): void {
  provideSound('mix-review', finishedEntry);
  // A carried M is shown in its own restore step, before the UI set takes its source.
  subscribe('mixChanged', ({ cause }) => {
    if (cause !== 'level' && cause !== 'restore') syncMixSnapshot();
  });
  workPart('finishView', { restore: { finishView: syncMixSnapshot } });
  subscribe('repaint', drawMixSnapshot);
  syncMixSnapshot();
}
