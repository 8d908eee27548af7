// Binds a control to its member of `fields`: the control starts with the state's value,
// reports the user's changes through `setField`, and follows changes the state makes (a
// restored work state, a menu rebuilt to its first option).
import { subscribe } from '../../state/events';
import { details, fields, setDetail, setField, type DetailKey, type FieldId } from '../../state/fields';

type Control = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

/** Binds `control` (whose id is the field id). Controls are bound when the page is built,
 *  before any work is restored, so the value the control was built with becomes the state's
 *  (a choice list without options yet waits for `syncField`). Later a choice list takes a
 *  state value only when it offers it; otherwise the state follows the list. */
export function bindField<T extends Control>(control: T, id: FieldId = control.id as FieldId): T {
  const show = (value: string) => {
    if (control.value === value) return;
    // A choice list keeps its current value when it has no option with the new one.
    const offered = !(control instanceof HTMLSelectElement) || [...control.options].some((o) => o.value === value);
    if (offered) control.value = value;
    if (control.value !== value) setField(id, control.value, 'user');
  };
  if (!(control instanceof HTMLSelectElement && control.options.length === 0)) syncField(control, id);
  const report = () => setField(id, control.value, 'user');
  control.addEventListener('input', report);
  control.addEventListener('change', report);
  subscribe('fieldChanged', (event) => {
    if (event.id === id && event.from === 'state') show(event.value);
  });
  return control;
}

/** Binds a fold-out to its member of `details`. */
export function bindDetails(fold: HTMLDetailsElement, key: DetailKey): HTMLDetailsElement {
  fold.open = details[key];
  fold.addEventListener('toggle', () => setDetail(key, fold.open, 'user'));
  subscribe('detailChanged', (event) => {
    if (event.key === key && event.from === 'state') fold.open = event.open;
  });
  return fold;
}

/** After a choice list was rebuilt: the state takes what the list now shows. */
export function syncField(control: Control, id: FieldId = control.id as FieldId): void {
  if (fields[id] !== control.value) setField(id, control.value, 'user');
}
