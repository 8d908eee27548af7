// The small controls the studio's numbers are edited with: the number field and the pan
// control (the dB grip is the shared widget).
import type { Layer } from '../../state/studio';
import { el } from '../widgets/dom';
import { lt } from './texts';

/** A labelled number field; a committed finite value reaches `onChange` rounded and clamped,
 *  anything else puts the built value back. */
export function numberInput(
  caption: string,
  value: number,
  min: number,
  max: number,
  onChange: (v: number) => void,
  disabled = false,
  id: string | null = null,
): { label: HTMLLabelElement; input: HTMLInputElement } {
  const input = el('input', { type: 'number', min, max, step: 1, value, disabled, id });
  input.value = String(value);
  input.addEventListener('change', () => {
    const v = input.valueAsNumber;
    if (input.value.trim() === '' || !Number.isFinite(v)) {
      input.value = String(value);
      return;
    }
    onChange(Math.min(max, Math.max(min, Math.round(v))));
  });
  const label = el('label', { class: 'number-field' }, el('span', { class: 'field-name', text: `${caption} ` }), input);
  return { label, input };
}

export function panReadout(v: number): string {
  return v < 0 ? `L ${-v}` : v > 0 ? `R ${v}` : '0';
}

function paintPan(slider: HTMLInputElement, readout: HTMLElement): void {
  const v = Number(slider.value);
  const pos = (v + 100) / 2;
  slider.style.setProperty('--pan-start', `${Math.min(pos, 50)}%`);
  slider.style.setProperty('--pan-end', `${Math.max(pos, 50)}%`);
  slider.setAttribute('aria-valuetext', lt.panSpoken(v));
  readout.textContent = panReadout(v);
}

/** The pan control of layer `i`; `commitPan` receives a changed value (not while mono). */
export function panControl(layer: Layer, i: number, mono: boolean, commitPan: (v: number) => void): HTMLElement {
  const slider = el('input', {
    type: 'range',
    min: -100,
    max: 100,
    step: 1,
    class: 'pan-slider',
    'aria-label': lt.panName(i + 1),
    disabled: mono,
  });
  slider.value = String(Math.round(layer.pan));
  const readout = el('output', { class: 'pan-readout' });
  const centre = el('button', {
    type: 'button',
    class: 'quiet pan-center',
    text: lt.center,
    'aria-label': lt.centerName(i + 1),
    disabled: mono,
  });
  let committed = layer.pan;
  const commitNow = () => {
    const v = Number(slider.value);
    if (slider.disabled || v === committed) return;
    committed = v;
    commitPan(v);
  };
  slider.addEventListener('input', () => paintPan(slider, readout));
  slider.addEventListener('change', commitNow);
  centre.addEventListener('click', () => {
    if (slider.disabled) return;
    slider.value = '0';
    paintPan(slider, readout);
    commitNow();
    slider.focus();
  });
  paintPan(slider, readout);
  slider.dataset.focus = 'pan';
  centre.dataset.focus = 'center';
  // Caption, end marks, slider and readout each keep a box of their own, so they never run
  // together and every lane's slider has the same length.
  return el(
    'div',
    { class: 'pan-control', role: 'group', 'aria-label': lt.pan, title: mono ? lt.panMonoTitle : null },
    el('span', { class: 'pan-caption field-name', text: lt.pan }),
    el('span', { class: 'pan-side', text: 'L', 'aria-hidden': 'true' }),
    slider,
    el('span', { class: 'pan-side', text: 'R', 'aria-hidden': 'true' }),
    readout,
    centre,
  );
}
