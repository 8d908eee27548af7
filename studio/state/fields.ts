// `fields`: the values of the 21 controls that the work state carries, by control id, as the
// controls hold them (text). Views bind their controls here (the control shows the state and
// reports its changes through `setField`); nobody reads these values back from the page.
// `details`: the four fold-outs, open or closed.
import { emit } from './events';
import type { ReadonlySlice } from './readonly';

export const fieldIds = [
  'kind',
  'voice',
  'pattern-mode',
  'pitch',
  'length',
  'variation',
  'volume',
  'dice-scope',
  'word-input-mode',
  'word-sfx',
  'sentence-input',
  'mood-input',
  'word-speed',
  'word-color',
  'studio-source',
  'studio-random-scope',
  'studio-random-count',
  'kit',
  'family-source',
  'reference-weight',
  'event-units',
] as const;

/** Controls bound the same way that the work state does not carry. */
export const uncarriedFieldIds = ['variant-mode'] as const;

export type FieldId = (typeof fieldIds)[number] | (typeof uncarriedFieldIds)[number];

/** The start values; a control that is not built yet keeps its value here. */
const fields: Record<FieldId, string> = {
  'variant-mode': 'wide',
  kind: 'auto',
  voice: 'auto',
  'pattern-mode': 'auto',
  pitch: '0',
  length: '100',
  variation: '65',
  volume: '80',
  'dice-scope': 'all',
  'word-input-mode': 'word',
  'word-sfx': '',
  'sentence-input': '',
  'mood-input': '',
  'word-speed': '1',
  'word-color': 'auto',
  'studio-source': '0',
  'studio-random-scope': 'auto',
  'studio-random-count': 'random',
  kit: '',
  'family-source': '0',
  'reference-weight': '',
  'event-units': 'percent',
};
const fieldsView: ReadonlySlice<typeof fields> = fields;
export { fieldsView as fields };

/** The fold-outs of `details`, in the work state's order. */
export const detailKeys = ['editor-events', 'studio-examples', 'word-help', 'arrangement-shelf'] as const;
export type DetailKey = (typeof detailKeys)[number];
const details: Record<DetailKey, boolean> = {
  'editor-events': false,
  'studio-examples': false,
  'word-help': false,
  'arrangement-shelf': false,
};
const detailsView: ReadonlySlice<typeof details> = details;
export { detailsView as details };

export function isFieldId(id: string): id is FieldId {
  return (fieldIds as readonly string[]).includes(id) || (uncarriedFieldIds as readonly string[]).includes(id);
}

/** Sets a control's value. `from`: "user" when the control itself reported it (it shows the
 *  value already), "state" when the state decides and the control must follow. */
export function setField(id: FieldId, value: string, from: 'user' | 'state' = 'state'): void {
  if (fields[id] === value && from === 'user') return;
  fields[id] = value;
  emit('fieldChanged', { id, value, from });
}

/** A number field's value; `fallback` when it is not a number. */
export function fieldNumber(id: FieldId, fallback: number): number {
  const value = Number(fields[id]);
  return fields[id] !== '' && Number.isFinite(value) ? value : fallback;
}

/** Opens or closes a fold-out; `from` as for `setField`. */
export function setDetail(key: DetailKey, open: boolean, from: 'user' | 'state' = 'state'): void {
  if (details[key] === open && from === 'user') return;
  details[key] = open;
  emit('detailChanged', { key, open, from });
}
