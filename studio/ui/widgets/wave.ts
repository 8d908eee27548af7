// The one waveform painter: a min/max column per layout pixel, one stroked path.
import type { Entry } from '../../state/entry';
import { requestRepaint } from '../../state/events';

export const centreLineColour = '#34443e';

// Canvas sizes are read once, when a canvas is first drawn, and then kept up to date by a
// resize observer: a repaint that follows a rebuilt view must not read the layout back,
// which would force the browser to lay the whole page out in the middle of the change.
const sizes = new WeakMap<Element, { width: number; height: number }>();
const watcher =
  typeof ResizeObserver === 'function'
    ? new ResizeObserver((seen) => {
        let changed = false;
        for (const { target } of seen) {
          // Cards are rebuilt with fresh canvases; the ones taken out of the page are let go.
          if (!target.isConnected) {
            watcher?.unobserve(target);
            sizes.delete(target);
            continue;
          }
          const size = { width: target.clientWidth, height: target.clientHeight };
          const last = sizes.get(target);
          if (last && last.width === size.width && last.height === size.height) continue;
          sizes.set(target, size);
          changed = true;
        }
        if (changed) requestRepaint();
      })
    : null;

/** The displayed size of `canvas` in layout pixels (0 × 0 while its workspace is hidden). A
 *  canvas last seen hidden is measured again: it is drawn as its workspace is being shown,
 *  before the observer has seen it grow. */
export function shownSize(canvas: HTMLCanvasElement): { width: number; height: number } {
  const known = watcher ? sizes.get(canvas) : undefined;
  if (known && known.width > 0 && known.height > 0) return known;
  const size = { width: canvas.clientWidth, height: canvas.clientHeight };
  if (watcher) {
    if (!known) watcher.observe(canvas);
    sizes.set(canvas, size);
  }
  return size;
}

// The wave bed is a value of the document's theme, read once per theme: a style read after a
// rebuilt view would make the browser work out every new element's style on the spot.
let bedOf: { theme: string | null; bed: string } | null = null;

function waveBed(): string {
  const theme = document.documentElement.getAttribute('data-theme');
  if (!bedOf || bedOf.theme !== theme) {
    bedOf = { theme, bed: getComputedStyle(document.documentElement).getPropertyValue('--theme-wave-bed').trim() };
  }
  return bedOf.bed;
}

/** Paints `entry` on `canvas`; `frames` samples span the width (default: the entry's length),
 *  so a larger count puts several sounds on one time scale. */
export function draw(canvas: HTMLCanvasElement, entry: Entry | null, colour: string, frames?: number): void {
  const shown = shownSize(canvas);
  const w = Math.max(1, Math.round(shown.width));
  const h = Math.max(1, Math.round(shown.height));
  const d = Math.min(2, window.devicePixelRatio || 1);
  canvas.width = Math.round(w * d);
  canvas.height = Math.round(h * d);
  const g = canvas.getContext('2d');
  if (!g) return;
  g.setTransform(d, 0, 0, d, 0, 0);
  // The theme's bed goes into the pixels as well, so a waveform is whole on its own wherever
  // it is shown; a theme change therefore repaints the views.
  const bed = waveBed();
  if (bed) {
    g.fillStyle = bed;
    g.fillRect(0, 0, w, h);
  }
  g.beginPath();
  g.moveTo(0, h / 2);
  g.lineTo(w, h / 2);
  g.strokeStyle = centreLineColour;
  g.stroke();
  if (!entry) return;
  const data = entry.data;
  const span = Math.max(1, frames ?? data.length);
  g.beginPath();
  for (let x = 0; x < w; x++) {
    const a = Math.floor((x * span) / w);
    const b = Math.max(a + 1, Math.floor(((x + 1) * span) / w));
    if (a >= data.length) break;
    let low = 0;
    let high = 0;
    const end = Math.min(b, data.length);
    for (let i = a; i < end; i++) {
      const v = data[i];
      if (v < low) low = v;
      else if (v > high) high = v;
    }
    g.moveTo(x + 0.5, h / 2 - high * 0.59 * h);
    g.lineTo(x + 0.5, h / 2 - low * 0.59 * h);
  }
  g.strokeStyle = colour;
  g.stroke();
}
