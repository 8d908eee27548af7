// Reference analysis, trait design, the matched interface set and its stored ZIP archive
// (reference_bindings.cpp). Records cross as JSON text; the reference and interface-set views
// give the records their types as they arrive.
import { core } from './core/loader';
import { failed, ok, parseResult, type Result } from './core/result';
import type { Lang } from './records';

/** The decoded channels folded into the stored mono clip (at most the first 8 seconds). */
export function foldReferenceClip(channels: Float32Array[], decodedLength: number): Result<{ data: Float32Array; truncated: boolean }> {
  const out = core().foldReferenceClip(channels, decodedLength);
  return out ? ok(out) : failed('channels: expected a list of sample buffers');
}

export const measureReference = (samples: Float32Array, lang: Lang): Result<unknown> =>
  parseResult(core().measureReferenceJson(samples, lang));
export const measureReferenceRange = (samples: Float32Array, fromMs: number, toMs: number, lang: Lang): Result<unknown> =>
  parseResult(core().measureReferenceRangeJson(samples, fromMs, toMs, lang));
export const maxRefMs = (sampleCount: number): number => core().maxRefMs(sampleCount);
export const referenceTables = (): unknown => JSON.parse(core().referenceTablesJson());
export const validTraits = (traits: unknown): Result<Record<string, string>> =>
  parseResult(core().validTraitsJson(JSON.stringify(traits)));
export const traitLabel = (traits: unknown, lang: Lang): string => core().traitLabelText(JSON.stringify(traits), lang);
export const traitDesign = (traits: unknown, mode: string, seeds: number[]): Result<unknown> =>
  parseResult(core().traitDesignJson(JSON.stringify(traits), mode, JSON.stringify(seeds)));
export const traitLayers = (traits: unknown, mode: string, seed: number): Result<unknown> =>
  parseResult(core().traitLayersJson(JSON.stringify(traits), mode, seed >>> 0));
export const referenceFamilyBase = (traits: unknown, seed: number): Result<unknown> =>
  parseResult(core().referenceFamilyBaseJson(JSON.stringify(traits), seed >>> 0));
export const familySet = (recipe: unknown, seeds: number[]): Result<unknown> =>
  parseResult(core().familySetJson(JSON.stringify(recipe), JSON.stringify(seeds)));
export const familyPeak = (channels: Float32Array[], rate: number): number | null => core().familyPeakOf(channels, rate);
export const familyLevel = (level: unknown, peak: number, peak48: number, hasSet: boolean, lang: Lang): Result<unknown> =>
  parseResult(core().familyLevelJson(JSON.stringify(level), peak, peak48, hasSet, lang));
export const changeFamilyLevel = (level: unknown, action: 'normalize' | 'reset' | 'manual', value: number, peak: number, lang: Lang):
  Result<unknown> => parseResult(core().changeFamilyLevelJson(JSON.stringify(level), action, value, peak, lang));

/** A stored (uncompressed) ZIP archive of the files. */
export function storedZip(entries: { path: string; data: Uint8Array }[]): Result<Uint8Array> {
  const bytes = core().storedZipBytes(entries);
  return bytes ? ok(bytes) : failed('entries: expected paths with bytes');
}
