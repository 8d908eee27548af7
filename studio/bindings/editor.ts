// The sound editor's rules (editor_bindings.cpp).
import { core } from './core/loader';
import { failed, ok, type Result } from './core/result';
import type { Patch, SoundEvent } from './records';
import { checkRecipe } from './sound';

/** A committed editor gain: what the field shows and the recipe holds (0: no editGainDb). */
export interface EditorGainCommit {
  db: number;
  capped: boolean;
}
export type EventFieldKey = 'start' | 'end' | 'level';

/** The gain field's commit; a typed value that is not a number (NaN) keeps `current`. */
export function editorGainCommit(typed: number, current: number): EditorGainCommit {
  return core().editorGainCommit(typed, current);
}

/** The stored Start, End or Level after `typed` is committed; `scale` is 100 for percent or
 *  n / 48 for milliseconds. Keeps start and end apart by the editor's gap. */
export function editorEventValue(field: EventFieldKey, typed: number, scale: number, e: SoundEvent, n: number): number {
  return core().editorEventValue(field, typed, scale, e.start, e.end, e.level, n);
}

/** The stored start or end pitch: -36..40, not rounded. */
export function editorPitchValue(typed: number, current: number): number {
  return core().editorPitchValue(typed, current);
}

/** The largest absolute sample. */
export function samplePeak(samples: Float32Array): number {
  return core().samplePeakOf(samples);
}

/** 20 log10(peak) with two decimals, or "−∞" for silence. */
export function peakDbLabel(peak: number): string {
  return core().peakDbLabel(peak);
}

/** The highest editor gain in dB (2.63): the normalised peak then stays at or below -0.1 dBFS. */
export function editorGainMax(): number {
  return core().editorGainMax();
}

type Renderer = InstanceType<ReturnType<typeof core>['EditorRenderer']>;

/** The edited sound's renderer: the samples `synth` gives for the same recipe, but after a small
 *  change it runs only the parts of the render the change reaches. `release` frees it in the
 *  module; `clear` drops what it keeps (the next render is a whole one). */
export function editorRenderer(): { render(p: Patch): Result<Float32Array>; clear(): void; release(): void } {
  const renderer: Renderer = new (core().EditorRenderer)();
  return {
    render(p) {
      const text = JSON.stringify(p);
      const samples = renderer.render(text);
      if (samples) return ok(samples);
      const check = checkRecipe(text);
      return failed(check.ok ? 'recipe: not renderable' : check.error);
    },
    clear: () => renderer.clear(),
    release: () => renderer.delete(),
  };
}
