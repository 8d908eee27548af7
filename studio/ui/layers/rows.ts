// One layer row: its name, its buttons, its draggable time-line bar and its number fields.
// Every change a row makes goes through the studio's commit path (rename and pan take the
// quiet path so the control being edited keeps its focus).
import { commit, maxLayers, quietChange, studio, type Layer } from '../../state/studio';
import { attachDbGrip } from '../widgets/db-grip';
import { el } from '../widgets/dom';
import { numberInput, panControl } from './controls';
import { shownName } from './mixer';
import { layerSwatch } from './swatches';
import { lt } from './texts';

const samplesPerMs = 48;
const maxOffset = 5000;

export interface RowActions {
  play(id: string): void;
  edit(layer: Layer, swatch: string): void;
  duplicate(i: number): void;
  panChanged(): void;
}

function toggle(caption: string, pressed: boolean, title: string | null, flip: () => void): HTMLButtonElement {
  const b = el('button', { type: 'button', class: 'quiet layer-toggle', 'aria-pressed': String(pressed), title, text: caption });
  b.addEventListener('click', flip);
  return b;
}

/** Changes layer `i` through the commit path without a message. */
function change(i: number, edit: (layer: Layer) => void): void {
  commit((s) => {
    const layer = s.layers[i];
    if (layer) edit(layer);
  });
}

function timeline(layer: Layer, i: number, axis: number, swatch: string): HTMLElement {
  const lengthMs = layer.patch.n / samplesPerMs;
  const bar = el('div', { class: 'layer-clip', role: 'img', 'aria-label': shownName(layer), title: shownName(layer) },
    el('span', { class: 'layer-clip-name', text: shownName(layer) }));
  bar.style.setProperty('--clip', swatch);
  const place = (offset: number) => { bar.style.left = `${(Math.min(offset, axis - 1) / axis) * 100}%`; };
  place(layer.offset);
  bar.style.width = `${Math.max(0.4, (lengthMs / axis) * 100)}%`;
  const strip = el('div', { class: 'layer-strip' }, bar);
  let drag: { pointer: number; x: number; start: number } | null = null;
  bar.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    bar.setPointerCapture(e.pointerId);
    drag = { pointer: e.pointerId, x: e.clientX, start: layer.offset };
  });
  const startAt = (e: PointerEvent, d: { x: number; start: number }) => {
    const width = strip.getBoundingClientRect().width || 1;
    return Math.min(maxOffset, Math.max(0, Math.round(d.start + ((e.clientX - d.x) * axis) / width)));
  };
  bar.addEventListener('pointermove', (e) => {
    if (drag && e.pointerId === drag.pointer) place(startAt(e, drag));
  });
  bar.addEventListener('pointerup', (e) => {
    if (!drag || e.pointerId !== drag.pointer) return;
    const moved = startAt(e, drag);
    drag = null;
    if (moved !== layer.offset) change(i, (l) => { l.offset = moved; });
  });
  bar.addEventListener('pointercancel', () => {
    drag = null;
    place(layer.offset);
  });
  return strip;
}

export function layerRow(layer: Layer, i: number, axis: number, actions: RowActions): HTMLElement {
  const swatch = layerSwatch(i);
  const mono = studio.studio.format === 'mono';
  const row = el('article', { class: layer.mute ? 'layer muted' : 'layer', 'data-layer': layer.id });
  row.style.setProperty('--layer-ink', swatch);

  const name = el('input', { type: 'text', class: 'layer-name', maxlength: 48, 'aria-label': lt.layerName(i + 1) });
  name.value = shownName(layer);
  const play = el('button', { type: 'button', class: 'layer-play', 'data-play': `layer-only-${layer.id}`, text: lt.playAlone,
    'data-idle-label': lt.playAlone, 'aria-label': lt.playAloneName(shownName(layer)), title: lt.playAloneTitle });
  play.addEventListener('click', () => actions.play(layer.id));
  name.addEventListener('change', () => {
    const given = name.value.trim() || lt.defaultName(i + 1);
    if (given.slice(0, 48) === layer.name && !layer.autoRole) {
      name.value = given.slice(0, 48);
      return;
    }
    quietChange((s) => {
      const l = s.layers[i];
      if (!l) return;
      delete l.autoRole;
      l.name = given.slice(0, 48);
    });
    name.value = given.slice(0, 48);
    play.setAttribute('aria-label', lt.playAloneName(name.value));
    const clip = row.querySelector<HTMLElement>('.layer-clip');
    if (clip) {
      clip.setAttribute('aria-label', name.value);
      clip.title = name.value;
      const shown = clip.querySelector('.layer-clip-name');
      if (shown) shown.textContent = name.value;
    }
  });

  const editButton = el('button', { type: 'button', class: 'quiet', text: lt.editLayer });
  editButton.addEventListener('click', () => actions.edit(layer, swatch));
  const duplicate = el('button', { type: 'button', class: 'quiet', text: lt.duplicate,
    disabled: studio.studio.layers.length >= maxLayers });
  duplicate.addEventListener('click', () => actions.duplicate(i));
  const remove = el('button', { type: 'button', class: 'quiet', text: lt.delete });
  remove.addEventListener('click', () => commit((s) => { s.layers.splice(i, 1); }));
  const buttons = el('div', { class: 'layer-buttons' }, play, editButton,
    toggle(lt.mute, layer.mute, null, () => change(i, (l) => { l.mute = !l.mute; })),
    toggle(lt.solo, layer.solo, lt.soloTitle, () => change(i, (l) => { l.solo = !l.solo; })),
    toggle(lt.lock, layer.lock, lt.lockTitle, () => change(i, (l) => { l.lock = !l.lock; })),
    duplicate, remove);

  const start = numberInput(lt.start, layer.offset, 0, maxOffset, (v) => change(i, (l) => { l.offset = v; }));
  start.input.classList.add('layer-start');
  const gain = numberInput(lt.gain, layer.db, -60, 6, (v) => change(i, (l) => { l.db = v; }));
  gain.input.classList.add('layer-gain');
  const duration = numberInput(lt.duration, Math.round(layer.patch.n / samplesPerMs), 10, 3200,
    (v) => change(i, (l) => { l.patch.n = v * samplesPerMs; }));
  duration.input.classList.add('layer-duration');
  const pitch = numberInput(lt.pitch, layer.patch.pitch, -30, 30, (v) => change(i, (l) => { l.patch.pitch = v; }));
  pitch.input.classList.add('layer-pitch');
  const fieldsBox = el('div', { class: 'layer-fields' }, start.label, gain.label, duration.label, pitch.label);
  attachDbGrip(gain.input, lt.layerGrip, gain.label);
  fieldsBox.append(panControl(layer, i, mono, (v) => {
    quietChange((s) => {
      const l = s.layers[i];
      if (l) l.pan = v;
    });
    actions.panChanged();
  }));

  row.append(el('div', { class: 'layer-head' }, el('span', { class: 'layer-swatch', 'aria-hidden': 'true' }), name, buttons),
    timeline(layer, i, axis, swatch), fieldsBox);
  return row;
}
