// The per-event rows: Start, End and Level (in percent or milliseconds), the event's own
// waveform, Delete, and the start and end pitch.
import { editorEventValue, editorPitchValue, type EventFieldKey } from '../../bindings/editor';
import type { SoundEvent } from '../../bindings/records';
import { samplesPerMs } from '../../bindings/tables';
import { changeDraft, edit as editorState } from '../../state/editor';
import { fields } from '../../state/fields';
import { text } from '../texts';
import { byId, el, option } from '../widgets/dom';
import { engineOptions } from '../widgets/voice-menu';
import { scheduleDraft } from './draft';

/** Start and End fields in percent of the length or in milliseconds. */
type PositionUnits = 'percent' | 'ms';

export const maxEvents = 16;

function units(): PositionUnits {
  return fields['event-units'] === 'ms' ? 'ms' : 'percent';
}

/** What one shown unit of a field is worth in the stored fraction's terms. */
function scaleOf(field: EventFieldKey, n: number): number {
  return field !== 'level' && units() === 'ms' ? n / samplesPerMs() : 100;
}

function shown(field: EventFieldKey, stored: number, n: number): string {
  if (scaleOf(field, n) === 100) return String(Math.round(stored * 100));
  return String(Math.round(stored * (n / samplesPerMs()) * 10) / 10);
}

/** The largest millisecond position a field may show: the length rounded up to 0.1, as the
 *  shown values are rounded to 0.1 (an end at 859.958… ms shows 860.0). */
export function lengthMsMax(n: number): number {
  return Math.ceil((n * 10) / samplesPerMs() - 1e-9) / 10;
}

function positionField(e: SoundEvent, number: number, field: EventFieldKey, name: string): HTMLElement {
  const n = editorState.draft?.n ?? 1;
  const ms = field !== 'level' && units() === 'ms';
  const input = el('input', {
    type: 'number',
    min: 0,
    max: ms ? lengthMsMax(n) : 100,
    step: ms ? 0.1 : 1,
    value: shown(field, e[field], n),
    'aria-label': text.editorEventFieldName(number, name),
    'data-field': field,
  });
  input.addEventListener('change', () => {
    const p = editorState.draft;
    if (!p) return;
    const before = e[field];
    changeDraft(() => {
      e[field] = editorEventValue(field, input.valueAsNumber, scaleOf(field, p.n), e, p.n);
    });
    input.value = shown(field, e[field], p.n);
    if (e[field] !== before) scheduleDraft();
  });
  return el('label', { class: 'event-field' }, `${name}${ms ? ' ms ' : ' % '}`, input);
}

function pitchField(e: SoundEvent, number: number, field: 'from' | 'to', name: string): HTMLElement {
  const input = el('input', {
    type: 'number',
    min: -36,
    max: 40,
    step: 1,
    value: Math.round(e[field]),
    'aria-label': text.editorEventFieldName(number, name),
    'data-field': field,
  });
  input.addEventListener('change', () => {
    const before = e[field];
    // An emptied field reverts; anything typed is held to the pitch range, unrounded.
    changeDraft(() => {
      e[field] = input.value.trim() === '' ? before : editorPitchValue(input.valueAsNumber, before);
    });
    input.value = String(Math.round(e[field]));
    if (e[field] !== before) scheduleDraft();
  });
  return el('label', { class: 'event-field' }, `${name} `, input);
}

function waveformMenu(e: SoundEvent): HTMLElement {
  const menu = el('select', { class: 'event-voice' });
  menu.append(option('', text.editorMainWaveform), ...engineOptions());
  menu.value = e.voice ?? '';
  menu.addEventListener('change', () => {
    changeDraft(() => {
      if (menu.value) e.voice = menu.value;
      else delete e.voice;
    });
    scheduleDraft();
  });
  return el('label', { class: 'event-field' }, text.editorWaveform, menu);
}

function eventRow(e: SoundEvent, index: number, count: number, onRemove: (index: number) => void): HTMLElement {
  const number = index + 1;
  const remove = el('button', {
    type: 'button',
    class: 'quiet event-delete',
    text: text.editorDeleteEvent,
    disabled: count <= 1,
  });
  remove.addEventListener('click', () => onRemove(index));
  return el(
    'div',
    { class: 'event-row', 'data-event': index },
    el('span', { class: 'event-label', text: text.editorEventLabel(number) }),
    positionField(e, number, 'start', text.editorEventStart),
    positionField(e, number, 'end', text.editorEventEnd),
    positionField(e, number, 'level', text.editorEventLevel),
    waveformMenu(e),
    remove,
    pitchField(e, number, 'from', text.editorPitchFrom),
    pitchField(e, number, 'to', text.editorPitchTo),
  );
}

/** Rebuilds the rows from the draft. */
export function buildEventRows(onRemove: (index: number) => void): void {
  const events = editorState.draft?.events ?? [];
  byId('edit-event-list').replaceChildren(...events.map((e, i) => eventRow(e, i, events.length, onRemove)));
}

/** The event "＋ Add event" appends. */
export function newEvent(): SoundEvent {
  return { start: 0.5, end: 0.75, from: 0, to: 0, level: 0.8, curve: 1 };
}
