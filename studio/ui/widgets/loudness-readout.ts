// Loudness readouts that follow a change once it has been painted: measuring a long sound
// takes a few milliseconds, which a slider's render must not wait for. Each sound is measured
// once; of several requests for one readout before it runs, the latest sound is shown.
import { loudnessLabel, loudnessOf } from '../../bindings/loudness';

/** What a readout shows now: the sound (the key of its measurement) and its channels. */
export type LoudnessSource = () => { sound: object; channels: Float32Array[] } | null;

const shown = new WeakMap<object, string>();
const pending = new Map<string, LoudnessSource>();

/** Fills element `id` with `format(lufs)` for the sound `source` gives when the readout runs
 *  (empty without a sound). */
export function showLoudnessLater(id: string, source: LoudnessSource, format: (lufs: string) => string): void {
  const due = pending.has(id);
  pending.set(id, source);
  if (due) return;
  setTimeout(() => {
    const current = pending.get(id);
    pending.delete(id);
    const line = document.getElementById(id);
    if (!line || !current) return;
    const now = current();
    if (!now) {
      line.textContent = '';
      return;
    }
    let text = shown.get(now.sound);
    if (text === undefined) {
      text = format(loudnessLabel(loudnessOf(now.channels).integratedLufs));
      shown.set(now.sound, text);
    }
    line.textContent = text;
  }, 0);
}
