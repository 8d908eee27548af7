// The dB grip: a "↕" button beside a dB number field that changes it by dragging vertically
// (4 pixels a unit, 12 with Shift, upward raises). The value is committed once, on release,
// through the field's own change handling, so one drag is one commit.
import { el } from './dom';
import { text } from '../texts';

/** Fields whose owners enable the grip together with the field, so it carries an id. */
const ownedGrips = new Set(['finish-gain-db', 'family-gain-db', 'edit-gain-db']);

function bound(input: HTMLInputElement, which: 'min' | 'max', fallback: number): number {
  const v = Number(input.getAttribute(which));
  return input.getAttribute(which) !== null && Number.isFinite(v) ? v : fallback;
}

function commit(input: HTMLInputElement): void {
  input.dispatchEvent(new Event('change', { bubbles: true }));
}

/** Puts `field` (a label or the input itself) and a grip named `name` into a `db-control` box. */
export function attachDbGrip(input: HTMLInputElement, name: string, field: HTMLElement = input): HTMLElement {
  const grip = el('button', {
    type: 'button',
    class: 'db-grip',
    text: '↕',
    title: text.gripTooltip,
    'aria-label': name + text.gripSuffix,
    id: ownedGrips.has(input.id) ? `${input.id}-scrub` : null,
    disabled: input.disabled,
  });
  const box = el('div', { class: 'db-control' });
  field.replaceWith(box);
  box.append(field, grip);

  let drag: { pointer: number; start: number; lastY: number; offset: number } | null = null;
  const min = () => bound(input, 'min', -Infinity);
  const max = () => bound(input, 'max', Infinity);
  const show = (v: number) => {
    input.value = String(Math.min(max(), Math.max(min(), v)));
  };
  const end = (keep: boolean) => {
    if (!drag) return;
    const { start, pointer } = drag;
    drag = null;
    grip.classList.remove('scrubbing');
    if (grip.hasPointerCapture(pointer)) grip.releasePointerCapture(pointer);
    if (!keep) show(start);
    else if (Number(input.value) !== start) commit(input);
  };

  grip.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || drag || input.disabled || !Number.isFinite(input.valueAsNumber)) return;
    e.preventDefault();
    grip.focus({ preventScroll: true });
    grip.setPointerCapture(e.pointerId);
    grip.classList.add('scrubbing');
    drag = { pointer: e.pointerId, start: input.valueAsNumber, lastY: e.clientY, offset: 0 };
  });
  grip.addEventListener('pointermove', (e) => {
    if (!drag || e.pointerId !== drag.pointer) return;
    drag.offset += (drag.lastY - e.clientY) / (e.shiftKey ? 12 : 4);
    drag.lastY = e.clientY;
    drag.offset = Math.min(max() - drag.start, Math.max(min() - drag.start, drag.offset));
    show(drag.start + Math.round(drag.offset));
  });
  grip.addEventListener('pointerup', (e) => {
    if (drag && e.pointerId === drag.pointer) end(true);
  });
  grip.addEventListener('pointercancel', () => end(false));
  grip.addEventListener('lostpointercapture', () => end(false));
  grip.addEventListener('keydown', (e) => {
    if (drag) {
      if (e.key === 'Escape') {
        e.preventDefault();
        end(false);
      }
      return;
    }
    if (e.key !== 'ArrowUp' && e.key !== 'ArrowDown') return;
    e.preventDefault();
    if (input.disabled || !Number.isFinite(input.valueAsNumber)) return;
    const before = input.valueAsNumber;
    show(before + (e.key === 'ArrowUp' ? 1 : -1));
    if (Number(input.value) !== before) commit(input);
  });
  // A keyboard activation (no pointer) hands the focus to the field for typing.
  grip.addEventListener('click', (e) => {
    if (e.detail === 0) input.focus();
  });
  return box;
}

/** Whether a grip beside `input` is being dragged: the field's owner then leaves it alone. */
export function scrubbing(input: HTMLInputElement): boolean {
  return input.closest('.db-control')?.querySelector('.db-grip.scrubbing') != null;
}
