// A slider with its caption and readout. The caption is a label of its own: a <label> around
// the whole row would name its first labelable descendant, the readout <output>, and leave the
// slider itself without a name.
import { el } from './dom';

/** The row: caption label and readout on one line, the slider under them; `attrs` go on the row. */
export function sliderField(
  input: HTMLInputElement,
  caption: Node | string,
  readout: HTMLOutputElement,
  attrs: Record<string, string> = {},
): HTMLElement {
  const { class: extra, ...rest } = attrs;
  return el(
    'div',
    { class: `field slider${extra ? ` ${extra}` : ''}`, ...rest },
    el('span', { class: 'field-caption' }, el('label', { for: input.id }, caption), readout),
    input,
  );
}
