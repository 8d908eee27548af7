// The lanes are rebuilt whole after every change, so what the user was on would be lost: the
// focused control (named by its `data-focus`) and the open fold-outs are noted before the
// rebuild and given back to the new lanes of the same layers.

export interface LaneHold {
  open: Set<string>;
  focus: { id: string; index: number; control: string } | null;
}

const lanesOf = (list: HTMLElement): HTMLElement[] => [...list.querySelectorAll<HTMLElement>(':scope > article.layer')];

export function holdLanes(list: HTMLElement): LaneHold {
  const lanes = lanesOf(list);
  const open = new Set(lanes.filter((l) => l.classList.contains('open')).map((l) => l.dataset.layer ?? ''));
  const active = document.activeElement;
  const control =
    active instanceof HTMLElement && list.contains(active) ? active.closest<HTMLElement>('[data-focus]') : null;
  const lane = control?.closest<HTMLElement>('article.layer');
  const focus =
    control && lane
      ? { id: lane.dataset.layer ?? '', index: lanes.indexOf(lane), control: control.dataset.focus ?? '' }
      : null;
  return { open, focus };
}

/** Focuses the same control of the same layer, or of the lane that took a removed layer's
 *  place (the next, or the last); a control that is now disabled passes the focus to its
 *  lane's next usable control. With no lanes left, `fallback` takes the focus. */
export function restoreLaneFocus(list: HTMLElement, hold: LaneHold, fallback: () => HTMLElement | null): void {
  if (!hold.focus) return;
  const { id, index, control } = hold.focus;
  const lanes = lanesOf(list);
  const lane = lanes.find((l) => l.dataset.layer === id) ?? lanes[Math.min(index, lanes.length - 1)];
  if (!lane) {
    fallback()?.focus({ preventScroll: true });
    return;
  }
  const controls = [...lane.querySelectorAll<HTMLElement>('[data-focus]')];
  const at = controls.findIndex((c) => c.dataset.focus === control);
  const usable = (c: HTMLElement) => !(c as HTMLButtonElement).disabled;
  const target = [...controls.slice(Math.max(0, at)), ...controls.slice(0, Math.max(0, at)).reverse()].find(usable);
  if (!target) return;
  const fold = target.closest<HTMLElement>('.lane-more');
  if (fold?.hidden) lane.querySelector<HTMLButtonElement>('.lane-fold')?.click();
  target.focus({ preventScroll: true });
}
