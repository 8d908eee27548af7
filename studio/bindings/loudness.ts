// Loudness of sounds and mixes (loudness_bindings.cpp): EBU R128 figures measured by the core.
import { core } from './core/loader';
import type { Lang } from './records';

/** The figures of one sound; a level without value (silence) is null. */
export interface LoudnessFigures {
  integratedLufs: number | null;
  momentaryMaxLufs: number | null;
  shortTermMaxLufs: number | null;
  truePeakDbtp: number | null;
  samplePeakDbfs: number | null;
  rangeLu: number | null;
  /** Shorter than 400 ms: measured as followed by silence up to 400 ms. */
  padded: boolean;
}

/** The targets Finish offers, in LUFS. */
export const loudnessTargets = [-23, -18, -16, -14] as const;

/** A mono sound (counted as played from both speakers) or a stereo one. */
export function loudnessOf(channels: Float32Array[]): LoudnessFigures {
  return JSON.parse(core().loudnessJson(channels)) as LoudnessFigures;
}

export interface LoudnessLevel {
  gainDb: number;
  limited: boolean;
  changed: boolean;
  reachedLufs: number;
  text: string;
}

/** The final gain that brings M (its channels at 0 dB) to the target, held at -1 dBTP. */
export function finishLoudness(channels: Float32Array[], targetLufs: number, lang: Lang): LoudnessLevel {
  return JSON.parse(core().finishLoudnessJson(channels, targetLufs, lang)) as LoudnessLevel;
}

export interface FamilyLoudness {
  memberGainDb: number[];
  matchedLufs: number;
  text: string;
}

/** Each UI set member's own gain, so that all sound equally loud and none passes -1 dBTP. */
export function familyLoudness(members: Float32Array[][], lang: Lang): FamilyLoudness {
  return JSON.parse(core().familyLoudnessJson(members, lang)) as FamilyLoudness;
}

/** "Matched by loudness: all eight sounds at … LUFS." in the edition. */
export function familyLoudnessLine(lufs: number, lang: Lang): string {
  return core().familyLoudnessLine(lufs, lang);
}

/** One decimal with an ASCII minus, or "−∞" for no level. */
export function loudnessLabel(value: number | null): string {
  return value === null || !Number.isFinite(value) ? '−∞' : (Math.abs(value) < 0.05 ? 0 : value).toFixed(1);
}
