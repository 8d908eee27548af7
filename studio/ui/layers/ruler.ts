// The time ruler above the lanes: the mix waveform on the lanes' time scale, the tick marks,
// and the play head that shows where the mix is while it plays.
import { subscribe } from '../../state/events';
import { el } from '../widgets/dom';
import { playedSeconds } from '../widgets/player';

const tickSteps = [50, 100, 200, 250, 500, 1000, 2000];
const mostTicks = 6;

let shownAxis = 0;
let frame = 0;

/** The canvas of the mix, the ruler and the play head, in one box that spans the time column. */
export function mixTimeline(canvas: HTMLCanvasElement): HTMLElement {
  return el(
    'div',
    { class: 'mix-timeline' },
    canvas,
    el('div', { id: 'studio-ruler', class: 'time-ruler', 'aria-hidden': 'true' }),
    el('div', { id: 'studio-playhead', class: 'mix-playhead', hidden: true, 'aria-hidden': 'true' }),
  );
}

/** Tick marks for an axis of `axis` ms (redrawn only when the axis changes). */
export function paintRuler(axis: number): void {
  const ruler = document.getElementById('studio-ruler');
  if (!ruler || axis === shownAxis) return;
  shownAxis = axis;
  const step = tickSteps.find((s) => axis / s <= mostTicks) ?? tickSteps[tickSteps.length - 1];
  const ticks: HTMLElement[] = [];
  // The last mark keeps clear of the unit at the right end.
  for (let at = 0; at <= axis - step * 0.75; at += step) {
    const tick = el('span', { class: 'ruler-tick', text: String(at) });
    tick.style.left = `${(at / axis) * 100}%`;
    ticks.push(tick);
  }
  ruler.replaceChildren(...ticks, el('span', { class: 'ruler-end', text: 'ms' }));
}

function place(): void {
  frame = 0;
  const head = document.getElementById('studio-playhead');
  const seconds = playedSeconds('studio');
  if (!head) return;
  if (seconds === null || shownAxis === 0) {
    head.hidden = true;
    return;
  }
  head.hidden = false;
  head.style.left = `${Math.min(100, ((seconds * 1000) / shownAxis) * 100)}%`;
  frame = requestAnimationFrame(place);
}

/** The play head follows the mix from its start to its end, once per display frame. */
export function followMixPlayback(): void {
  subscribe('playbackChanged', ({ key }) => {
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
    if (key === 'studio') place();
    else {
      const head = document.getElementById('studio-playhead');
      if (head) head.hidden = true;
    }
  });
}
