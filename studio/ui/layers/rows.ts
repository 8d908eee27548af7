// One layer lane: a single row with the layer's colour, name, time-line bar, gain, pan and the
// Mute, Solo and Lock switches, and a fold-out with the rest of its controls. Every change a
// lane makes goes through the studio's commit path (rename and pan take the quiet paths so the
// control being edited keeps its focus).
import { commit, maxLayers, panLayer, renameLayer, studio, type Layer } from '../../state/studio';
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

/** `focus` names the control within its lane, so a rebuilt lane can take the focus back. */
function button(
  caption: string,
  focus: string,
  attrs: Record<string, string | boolean | null>,
  onClick: () => void,
): HTMLButtonElement {
  const b = el('button', { type: 'button', class: 'quiet', text: caption, 'data-focus': focus, ...attrs });
  b.addEventListener('click', onClick);
  return b;
}

function toggle(
  caption: string,
  focus: string,
  pressed: boolean,
  title: string | null,
  flip: () => void,
): HTMLButtonElement {
  return button(caption, focus, { class: 'quiet layer-toggle', 'aria-pressed': String(pressed), title }, flip);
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
  const bar = el(
    'div',
    { class: 'layer-clip', role: 'img', 'aria-label': shownName(layer), title: shownName(layer) },
    el('span', { class: 'layer-clip-name', text: shownName(layer) }),
  );
  bar.style.setProperty('--clip', swatch);
  const place = (offset: number) => {
    bar.style.left = `${(Math.min(offset, axis - 1) / axis) * 100}%`;
  };
  place(layer.offset);
  bar.style.width = `${Math.max(0.4, (lengthMs / axis) * 100)}%`;
  const strip = el('div', { class: 'layer-strip' }, bar);
  let drag: { pointer: number; x: number; start: number; width: number } | null = null;
  bar.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    bar.setPointerCapture(e.pointerId);
    drag = { pointer: e.pointerId, x: e.clientX, start: layer.offset, width: strip.getBoundingClientRect().width || 1 };
  });
  const startAt = (e: PointerEvent, d: { x: number; start: number; width: number }) =>
    Math.min(maxOffset, Math.max(0, Math.round(d.start + ((e.clientX - d.x) * axis) / d.width)));
  bar.addEventListener('pointermove', (e) => {
    if (drag && e.pointerId === drag.pointer) place(startAt(e, drag));
  });
  bar.addEventListener('pointerup', (e) => {
    if (!drag || e.pointerId !== drag.pointer) return;
    const moved = startAt(e, drag);
    drag = null;
    if (moved !== layer.offset)
      change(i, (l) => {
        l.offset = moved;
      });
  });
  bar.addEventListener('pointercancel', () => {
    drag = null;
    place(layer.offset);
  });
  return strip;
}

function nameField(layer: Layer, i: number, row: HTMLElement, play: HTMLButtonElement): HTMLInputElement {
  const name = el('input', {
    type: 'text',
    class: 'layer-name',
    maxlength: 48,
    'aria-label': lt.layerName(i + 1),
    'data-focus': 'name',
  });
  name.value = shownName(layer);
  name.addEventListener('change', () => {
    const given = (name.value.trim() || lt.defaultName(i + 1)).slice(0, 48);
    name.value = given;
    if (given === layer.name && !layer.autoRole) return;
    renameLayer(i, given);
    play.setAttribute('aria-label', lt.playAloneName(given));
    const clip = row.querySelector<HTMLElement>('.layer-clip');
    if (clip) {
      clip.setAttribute('aria-label', given);
      clip.title = given;
      const shown = clip.querySelector('.layer-clip-name');
      if (shown) shown.textContent = given;
    }
  });
  return name;
}

/** The lane of layer `i`; `open` shows its fold-out with the rest of its controls. */
export function layerRow(layer: Layer, i: number, axis: number, actions: RowActions, open = false): HTMLElement {
  const swatch = layerSwatch(i);
  const mono = studio.studio.format === 'mono';
  const row = el('article', { class: layer.mute ? 'layer muted' : 'layer', 'data-layer': layer.id });
  row.style.setProperty('--layer-ink', swatch);

  const play = button(
    lt.playAlone,
    'play',
    {
      class: 'layer-play',
      'data-play': `layer-only-${layer.id}`,
      'data-idle-label': lt.playAlone,
      'aria-label': lt.playAloneName(shownName(layer)),
      title: lt.playAloneTitle,
    },
    () => actions.play(layer.id),
  );
  const name = nameField(layer, i, row, play);

  const gain = numberInput(lt.gain, layer.db, -60, 6, (v) =>
    change(i, (l) => {
      l.db = v;
    }),
  );
  gain.input.classList.add('layer-gain');
  gain.input.dataset.focus = 'gain';
  const gainBox = el('div', { class: 'lane-gain' }, gain.label);
  attachDbGrip(gain.input, lt.layerGrip, gain.label)
    .querySelector<HTMLElement>('.db-grip')
    ?.setAttribute('data-focus', 'grip');
  const pan = panControl(layer, i, mono, (v) => {
    panLayer(i, v);
    actions.panChanged();
  });

  const toggles = el(
    'div',
    { class: 'layer-toggles' },
    toggle(lt.mute, 'mute', layer.mute, null, () =>
      change(i, (l) => {
        l.mute = !l.mute;
      }),
    ),
    toggle(lt.solo, 'solo', layer.solo, lt.soloTitle, () =>
      change(i, (l) => {
        l.solo = !l.solo;
      }),
    ),
    toggle(lt.lock, 'lock', layer.lock, lt.lockTitle, () =>
      change(i, (l) => {
        l.lock = !l.lock;
      }),
    ),
  );

  const start = numberInput(lt.start, layer.offset, 0, maxOffset, (v) =>
    change(i, (l) => {
      l.offset = v;
    }),
  );
  start.input.classList.add('layer-start');
  start.input.dataset.focus = 'start';
  const duration = numberInput(lt.duration, Math.round(layer.patch.n / samplesPerMs), 10, 3200, (v) =>
    change(i, (l) => {
      l.patch.n = v * samplesPerMs;
    }),
  );
  duration.input.classList.add('layer-duration');
  duration.input.dataset.focus = 'duration';
  const pitch = numberInput(lt.pitch, layer.patch.pitch, -30, 30, (v) =>
    change(i, (l) => {
      l.patch.pitch = v;
    }),
  );
  pitch.input.classList.add('layer-pitch');
  pitch.input.dataset.focus = 'pitch';

  const moreId = `lane-more-${layer.id}`;
  const more = el(
    'div',
    { class: 'lane-more', id: moreId, hidden: !open },
    el(
      'div',
      { class: 'layer-buttons' },
      play,
      button(lt.editLayer, 'edit', {}, () => actions.edit(layer, swatch)),
      button(lt.duplicate, 'duplicate', { disabled: studio.studio.layers.length >= maxLayers }, () =>
        actions.duplicate(i),
      ),
      button(lt.delete, 'delete', {}, () =>
        commit((s) => {
          s.layers.splice(i, 1);
        }),
      ),
    ),
    el('div', { class: 'layer-fields' }, start.label, duration.label, pitch.label),
  );
  const fold = button(
    open ? '▴' : '▾',
    'more',
    {
      class: 'quiet lane-fold',
      'aria-expanded': String(open),
      'aria-controls': moreId,
      'aria-label': lt.moreName(i + 1),
      title: lt.moreName(i + 1),
    },
    () => {
      const opening = more.hidden;
      more.hidden = !opening;
      row.classList.toggle('open', opening);
      fold.setAttribute('aria-expanded', String(opening));
      fold.textContent = opening ? '▴' : '▾';
    },
  );
  if (open) row.classList.add('open');

  row.append(
    el(
      'div',
      { class: 'lane' },
      el('div', { class: 'lane-name' }, el('span', { class: 'layer-swatch', 'aria-hidden': 'true' }), name),
      timeline(layer, i, axis, swatch),
      gainBox,
      pan,
      toggles,
      fold,
    ),
    more,
  );
  return row;
}
