// The one waveform painter: a min/max column per layout pixel, one stroked path.
import type { Entry } from '../../state/entry';

export const centreLineColour = '#34443e';

/** Paints `entry` on `canvas`; `frames` samples span the width (default: the entry's length),
 *  so a larger count puts several sounds on one time scale. */
export function draw(canvas: HTMLCanvasElement, entry: Entry | null, colour: string, frames?: number): void {
  const w = Math.max(1, Math.round(canvas.clientWidth));
  const h = Math.max(1, Math.round(canvas.clientHeight));
  const d = Math.min(2, window.devicePixelRatio || 1);
  canvas.width = Math.round(w * d);
  canvas.height = Math.round(h * d);
  const g = canvas.getContext('2d');
  if (!g) return;
  g.setTransform(d, 0, 0, d, 0, 0);
  // The theme's bed goes into the pixels as well, so a waveform is whole on its own wherever
  // it is shown; a theme change therefore repaints the views.
  const bed = getComputedStyle(canvas).getPropertyValue('--theme-wave-bed').trim();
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
