// The parameter sliders: caption, shown value and slider per row. The duty and ratio sliders
// take the engine's own captions when the recipe's voice is an extra engine.
import { tables } from '../../bindings/tables';
import { changeDraft, edit as editorState } from '../../state/editor';
import { label } from '../texts';
import { byId, el } from '../widgets/dom';
import { sliderField } from '../widgets/slider-field';
import { scheduleDraft } from './draft';
import { params, setParam, valueFor, type EditorParam } from './params';

function caption(param: EditorParam, voice: string): string {
  if (param.key === 'duty' || param.key === 'ratio') {
    const own = tables().engineParam[voice];
    if (own) return label(own[param.key]);
  }
  return label(param.caption);
}

function sliderRow(param: EditorParam, afterLength: () => void): HTMLElement {
  const draft = editorState.draft;
  if (!draft) return el('div');
  const id = `edit-${param.key}`;
  const value = valueFor(param.key, draft);
  const input = el('input', { id, type: 'range', min: param.min, max: param.max, step: param.step, value });
  const readout = el('output', { id: `${id}-readout`, for: id, text: String(value) });
  input.addEventListener('input', () => {
    const p = editorState.draft;
    if (!p) return;
    changeDraft((d) => setParam(param.key, d, Number(input.value)));
    readout.textContent = String(valueFor(param.key, p));
    if (param.key === 'ms') afterLength();
    scheduleDraft();
  });
  return sliderField(input, el('span', { class: 'param-caption', text: caption(param, draft.voice) }), readout, {
    class: 'edit-param',
    'data-param': param.key,
  });
}

/** Rebuilds every slider from the draft; `afterLength` runs when the duration moves. */
export function buildSliders(afterLength: () => void): void {
  byId('edit-params').replaceChildren(...params.map((param) => sliderRow(param, afterLength)));
}
