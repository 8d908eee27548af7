// The reference subsystem's core (reference_bindings.cpp): folding and measuring a decoded
// clip, trait design, the matched interface set and its shared level, and the stored ZIP.
// Only the eight trait labels of a measurement reach the designers.
import { core } from './core/loader';
import { failed, ok, parseResult, type Result } from './core/result';
import type { Label, Lang, Patch } from './records';

/** The eight category labels of a sound. */
export interface Traits {
  character: string;
  reg: string;
  bright: string;
  direction: string;
  rhythm: string;
  attack: string;
  tail: string;
  size: string;
}
export type TraitMode = 'high' | 'mid' | 'low';

export interface Measurement {
  traits: Traits;
  stats: { uncertain: boolean } & Record<string, number | boolean>;
}

export interface TraitOption {
  value: string;
  label: Label;
  word?: Label;
}
export interface TraitField {
  field: keyof Traits;
  caption: Label;
  options: TraitOption[];
}
export type MessageKey =
  | 'rangeTooShort'
  | 'noAudibleSound'
  | 'tooLarge'
  | 'undecodable'
  | 'previousUnchanged'
  | 'cutShort'
  | 'invalidRange'
  | 'currentUnchanged'
  | 'familyNormalized'
  | 'familyRestored'
  | 'familyBuiltFromReference'
  | 'familyBuiltFromRecipeAfter'
  | 'familyActivity'
  | 'familyReferenceNotReady'
  | 'familyNoMix'
  | 'familyNoSource';

export interface ReferenceTables {
  traitFields: TraitField[];
  initialTraits: Traits;
  variations: { value: TraitMode; label: Label; looseness: number }[];
  designNames: Record<string, Label[]>;
  familyNames: { key: string; name: Label; file: string }[];
  familyTarget: number;
  messages: Record<MessageKey, Label>;
}

export interface FamilyMemberRecipe {
  key: string;
  file: string;
  id: string;
  recipe: Patch;
  description: Label;
}
export interface DesignLayer {
  name: Label;
  patch: Patch;
  offset: number;
  db: number;
  pan: number;
}
export interface FamilyLevel {
  normalized: boolean;
  manualDb: number;
}
export interface FamilyLevelDisplay {
  gainDb: number;
  gainText: string;
  previewScale: number;
  peakText: string;
  fieldEnabled: boolean;
  normalizeEnabled: boolean;
  resetEnabled: boolean;
}
export interface FamilyLevelChange {
  normalized: boolean;
  manualDb: number;
  changed: boolean;
  message: string;
}

/** The stored mono clip of decoded channels (48 kHz each): the first 8 seconds, folded so
 *  that channels in opposite phase do not cancel. */
export function foldReferenceClip(
  channels: Float32Array[],
  decodedLength: number,
): Result<{ data: Float32Array; truncated: boolean }> {
  const out = core().foldReferenceClip(channels, decodedLength);
  return out ? ok(out) : failed('reference: no channels');
}

/** Where a WAV file's first 8 seconds (and a little more for the resampler) lie, read from its
 *  first `headBytes` bytes; null when the whole file must go to the decoder. */
export interface WavPrefixPlan {
  dataOffset: number;
  keepBytes: number;
  wholeLength: number;
}
export const wavPrefixHeadBytes = 64 * 1024;

export function wavPrefixPlan(head: Uint8Array, fileSize: number): WavPrefixPlan | null {
  return core().wavPrefixPlan(head, fileSize);
}

/** The short WAV file of the head and the planned samples, for the decoder; null on a mismatch. */
export function wavPrefixBytes(head: Uint8Array, fileSize: number, samples: Uint8Array): Uint8Array | null {
  return core().wavPrefixBytes(head, fileSize, samples);
}

/** Whether a file whose first bytes are `head` is a WAV with its data chunk cut short (the
 *  platform's decoder reads such a file as far as it goes, without a word). A few dozen KiB
 *  of head are enough. */
export function wavCutShort(head: Uint8Array, fileSize: number): boolean {
  return core().wavCutShort(head, fileSize) === true;
}

export function measureReference(samples: Float32Array, lang: Lang): Result<Measurement> {
  return parseResult<Measurement>(core().measureReferenceJson(samples, lang));
}

/** The range a..b ms; an invalid range or a failed measurement answers the range message. */
export function measureReferenceRange(samples: Float32Array, a: number, b: number, lang: Lang): Result<Measurement> {
  return parseResult<Measurement>(core().measureReferenceRangeJson(samples, a, b, lang));
}

export const maxRefMs = (sampleCount: number): number => core().maxRefMs(sampleCount);

let tableCache: ReferenceTables | null = null;

export function referenceTables(): ReferenceTables {
  if (!tableCache) tableCache = JSON.parse(core().referenceTablesJson()) as ReferenceTables;
  return tableCache;
}

/** Every value that is not an option of its selector becomes the default. */
export function validTraits(t: unknown): Traits {
  return JSON.parse(core().validTraitsJson(JSON.stringify(t ?? {}))) as Traits;
}

export const traitLabel = (t: Traits, lang: Lang): string => core().traitLabelText(JSON.stringify(t), lang);

export function traitDesign(
  t: Traits,
  mode: TraitMode,
  seeds: number[],
): Result<{ candidates: { recipe: Patch; description: Label }[] }> {
  return parseResult(core().traitDesignJson(JSON.stringify(t), mode, JSON.stringify(seeds.map((s) => s >>> 0))));
}

export function traitLayers(t: Traits, mode: TraitMode, seed: number): Result<DesignLayer[]> {
  return parseResult<DesignLayer[]>(core().traitLayersJson(JSON.stringify(t), mode, seed >>> 0));
}

export function referenceFamilyBase(t: Traits, seed: number): Result<Patch> {
  return parseResult<Patch>(core().referenceFamilyBaseJson(JSON.stringify(t), seed >>> 0));
}

/** The eight member recipes of any source recipe, member i with seed i. */
export function familySet(recipe: Patch, seeds: number[]): Result<FamilyMemberRecipe[]> {
  const out = parseResult<{ members: FamilyMemberRecipe[] }>(
    core().familySetJson(JSON.stringify(recipe), JSON.stringify(seeds.map((s) => s >>> 0))),
  );
  return out.ok ? ok(out.value.members) : out;
}

/** The layer-studio settings of member i of a set built from mix M's settings; the member is
 *  their mix. */
export function familyMixSettings(
  studio: unknown,
  i: number,
): Result<{ layers: unknown[]; gain: number; format: 'stereo' | 'mono' }> {
  return parseResult(core().familyMixSettingsJson(JSON.stringify(studio), i));
}

/** The highest peak of every channel at a sample rate; refused for a rate not offered. */
export function familyPeak(channels: Float32Array[], rate: number): Result<number> {
  const peak = core().familyPeakOf(channels, rate);
  return typeof peak === 'number' ? ok(peak) : failed(`peak: rate ${rate} not offered`);
}

export function familyLevelDisplay(
  level: FamilyLevel,
  peak: number,
  peak48: number,
  hasSet: boolean,
  lang: Lang,
): FamilyLevelDisplay {
  return JSON.parse(core().familyLevelJson(JSON.stringify(level), peak, peak48, hasSet, lang)) as FamilyLevelDisplay;
}

export function changeFamilyLevel(
  level: FamilyLevel,
  action: 'normalize' | 'reset' | 'manual',
  value: number,
  peak: number,
  lang: Lang,
): FamilyLevelChange {
  return JSON.parse(
    core().changeFamilyLevelJson(JSON.stringify(level), action, value, peak, lang),
  ) as FamilyLevelChange;
}

export function storedZip(entries: { path: string; data: Uint8Array }[]): Result<Uint8Array> {
  const bytes = core().storedZipBytes(entries);
  return bytes ? ok(bytes) : failed('zip: refused');
}
