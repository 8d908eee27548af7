// The declaration of every function the WebAssembly core exports, by the feature whose
// `*_bindings.cpp` defines it. `exports.json` lists the same names for the WebAssembly test,
// which checks them against the module itself; the type below checks them against this list.
import type exportList from './exports.json';

/** tables_json.cpp */
export interface TablesExports {
  tablesJson(): string;
}

/** bindings.cpp: recipes, rendering and WAV export. */
export interface SoundExports {
  patchJson(kind: string, voice: string, pitch: number, len: number, seed: number): string;
  patternPatchJson(kind: string, voice: string, pitch: number, len: number, seed: number, choice: number): string;
  broadSetJson(request: string): string;
  mutateJson(recipe: string, amount: number, seed: number, index: number, wide: boolean): string;
  checkRecipeJson(text: string): string;
  synthSamples(recipe: string): Float32Array | null;
  exportWavBytes(channels: Float32Array[], rate: number, depth: number, scale: number): Uint8Array | null;
  exportLabel(rate: number, depth: number): string;
}

/** dice_bindings.cpp */
export interface DiceExports {
  randomDirectionsJson(scope: string, fixed: string, seed: number): string;
  diceBagJson(seed: number, afterMascotTurn: boolean): string;
}

/** editor_bindings.cpp */
export interface EditorExports {
  editorGainCommit(typed: number, current: number): { db: number; capped: boolean };
  editorEventValue(field: string, typed: number, scale: number, start: number, end: number, level: number, n: number): number;
  editorPitchValue(typed: number, current: number): number;
  samplePeakOf(samples: Float32Array): number;
  peakDbLabel(peak: number): string;
  editorGainMax(): number;
}

/** text_bindings.cpp */
export interface TextExports {
  wordSetJson(text: string, request: string): string;
  sentenceSetJson(text: string, request: string): string;
  moodSetJson(text: string, request: string): string;
  sentencePlanLinesJson(plan: string, lang: string): string;
  moodLabelsJson(tags: string, lang: string): string;
  textErrorMessage(kind: string, lang: string): string;
  textVocabItems(mode: string, lang: string): string;
  textMessagesJson(lang: string): string;
}

export type CoreModule = TablesExports & SoundExports & DiceExports & EditorExports & TextExports;

// Compile-time check: the interfaces above and exports.json name the same functions.
type Listed = keyof typeof exportList;
type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : never) : never;
export const declarationMatchesList: Same<Listed, keyof CoreModule> = true;
