// Recipes, rendering and WAV export (bindings.cpp).
import { core } from './core/loader';
import { failed, ok, parseResult, type Result } from './core/result';
import type { Patch } from './records';

/** What "Generate 3 new sounds" asks of the core. */
export interface BroadRequest {
  kind: string; // a purpose key or 'auto'
  voice: string; // a voice key or 'auto'
  pattern: number | 'auto'; // 0..11 or 'auto'
  pitch: number; // semitones
  length: number; // percent
  seeds: [number, number, number];
  batch: number; // sets made so far
  lastAutoPurpose: string | null;
  deck: Record<string, number[]>; // pattern decks, kept by the caller
}
export interface BroadResult {
  kind: string; // the purpose of the set
  recipes: Patch[]; // three
  patterns: number[]; // their pattern numbers
  deck: Record<string, number[]>; // the decks after drawing
  lastAutoPurpose: string | null;
}

export function patch(kind: string, voice: string, pitch: number, len: number, seed: number): Patch {
  return JSON.parse(core().patchJson(kind, voice, pitch, len, seed >>> 0)) as Patch;
}

export function patternPatch(kind: string, voice: string, pitch: number, len: number, seed: number, choice = 0): Patch {
  return JSON.parse(core().patternPatchJson(kind, voice, pitch, len, seed >>> 0, choice)) as Patch;
}

export function broadSet(request: BroadRequest): Result<BroadResult> {
  return parseResult<BroadResult>(core().broadSetJson(JSON.stringify(request)));
}

export function mutate(base: Patch, amount: number, seed: number, index: number, wide: boolean): Result<Patch> {
  return parseResult<Patch>(core().mutateJson(JSON.stringify(base), amount, seed >>> 0, index, wide));
}

/** Checks untrusted recipe text; the value is the recipe as the core reads it. */
export function checkRecipe(text: string): Result<Patch> {
  return parseResult<Patch>(core().checkRecipeJson(text));
}

/** The rendered samples (mono, at the core's sample rate). A refused recipe answers the
 *  reader's message for it. */
export function synth(p: Patch): Result<Float32Array> {
  const text = JSON.stringify(p);
  const samples = core().synthSamples(text);
  if (samples) return ok(samples);
  const check = checkRecipe(text);
  return failed(check.ok ? 'recipe: not renderable' : check.error);
}

/** WAV file bytes for one (mono) or two (stereo) channels at the core's sample rate. */
export function exportWav(channels: Float32Array[], rate: number, depth: number, scale = 1): Result<Uint8Array> {
  const bytes = core().exportWavBytes(channels, rate, depth, scale);
  return bytes ? ok(bytes) : failed(`export: refused (${channels.length} channels, ${rate} Hz, ${depth} bit)`);
}

/** "48 kHz / 24-bit", "96 kHz / 32-bit Float", ... */
export function exportLabel(rate: number, depth: number): string {
  return core().exportLabel(rate, depth);
}
