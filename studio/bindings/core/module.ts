// The declaration of every function the WebAssembly core exports, by the feature whose
// `*_bindings.cpp` defines it. `exports.json` lists the same names for the WebAssembly test,
// which checks them against the module itself (for every feature whose bindings are in the
// build); the type below checks them against this list.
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

/** editor_bindings.cpp. Its class `EditorRenderer` (render, clear) renders the edited sound,
 *  keeping each event's part between renders. */
export interface EditorExports {
  editorGainCommit(typed: number, current: number): { db: number; capped: boolean };
  editorEventValue(
    field: string,
    typed: number,
    scale: number,
    start: number,
    end: number,
    level: number,
    n: number,
  ): number;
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

/** A mix as the layer studio's core answers it; samples copied out of the module. */
export interface MixValue {
  studio: true;
  data: Float32Array;
  left: Float32Array;
  right: Float32Array;
  stereo: boolean;
  peak: number;
  trim: number;
}

/** layers_bindings.cpp. Its class `LayerMixer` (render, wav, clear, cachedLayers) keeps the
 *  per-layer renders between mixes; classes are declared in exports.json under "classes". */
export interface LayersExports {
  readProjectJson(text: string, lang: string, words: string): string;
  writeProjectJson(studioJson: string): string;
  randomCompositionJson(
    kind: string,
    seed: number,
    skip: number,
    fixedCount: number,
    lang: string,
    words: string,
  ): string;
  randomMixPurpose(w0: number, lastKind: string): string;
  randomMixCount(w2: number): number;
  layerShownName(layerJson: string, lang: string): string;
  layerRolesJson(): string;
  finishGain(
    peak: number,
    current: number,
    requested: number,
    action: string,
    lang: string,
  ): { gainDb: number; changed: boolean; note: string; text: string };
  finishedMix(mix: MixValue, gainDb: number): MixValue | null;
  mixPeakOf(mix: MixValue): number;
  dbLabel(db: number): string;
  studioPeakReadout(frames: number, peak: number, trim: number, layerCount: number, lang: string): string;
  presetsJson(): string;
  buildKitJson(key: string, seed: number, lang: string, words: string): string;
  shuffleLayersJson(studioJson: string, words: string): string;
}

/** mascot_bindings.cpp */
export interface MascotExports {
  robotGuessJson(text: string, request: string): string;
  robotEntryName(slot: number, variant: number, lang: string): string;
  robotNextReactionJson(state: string, seed: number): string;
  robotRestoreDeckJson(record: string): string;
  robotMergeSightingsJson(current: string, more: string): string;
  robotReactionsJson(): string;
  robotMessagesJson(lang: string): string;
  isRobotName(text: string): boolean;
  robotTextFits(text: string): boolean;
  robotPatrolPassMs(railWidthPx: number): number;
  robotLayerDealJson(n: number, outgoing: number, robotOnScreen: boolean): string;
}

/** reference_bindings.cpp: the reference clip and its measurement, trait design, the
 *  matched interface set with its shared level, and the stored ZIP writer. */
export interface ReferenceExports {
  foldReferenceClip(channels: Float32Array[], decodedLength: number): { data: Float32Array; truncated: boolean } | null;
  wavPrefixPlan(
    head: Uint8Array,
    fileSize: number,
  ): { dataOffset: number; keepBytes: number; wholeLength: number } | null;
  wavPrefixBytes(head: Uint8Array, fileSize: number, samples: Uint8Array): Uint8Array | null;
  measureReferenceJson(samples: Float32Array, lang: string): string;
  measureReferenceRangeJson(samples: Float32Array, a: number, b: number, lang: string): string;
  maxRefMs(sampleCount: number): number;
  referenceTablesJson(): string;
  validTraitsJson(traits: string): string;
  traitLabelText(traits: string, lang: string): string;
  traitDesignJson(traits: string, mode: string, seeds: string): string;
  traitLayersJson(traits: string, mode: string, seed: number): string;
  referenceFamilyBaseJson(traits: string, seed: number): string;
  familySetJson(recipe: string, seeds: string): string;
  familyMixSettingsJson(studioJson: string, member: number): string;
  familyPeakOf(channels: Float32Array[], rate: number): number | null;
  familyLevelJson(level: string, peak: number, peak48: number, hasSet: boolean, lang: string): string;
  changeFamilyLevelJson(level: string, action: string, value: number, peak: number, lang: string): string;
  storedZipBytes(entries: { path: string; data: Uint8Array }[]): Uint8Array | null;
  wavCutShort(head: Uint8Array, fileSize: number): boolean;
}

/** recovery_bindings.cpp: the recovery packet. Each answers the JSON text of its value (a
 *  packet, a work state record, or `null` when nothing is worth saving), or {"error": ...}. */
export interface RecoveryExports {
  packRecoveryJson(stateText: string, keepHistory: boolean, force: boolean, withShelves: boolean): string;
  packCheckpointJson(stateText: string): string;
  unpackRecoveryJson(packetText: string): string;
  trimRecoveryPacketJson(packetText: string, emptyHistories: boolean, prunePool: boolean): string;
}

/** The classes the core exports, by name. */
/** loudness_bindings.cpp: the loudness meter, Finish's loudness level and the UI set's
 *  loudness match. Channels are a list of one (mono) or two (left, right) arrays. */
export interface LoudnessExports {
  loudnessJson(channels: Float32Array[]): string;
  finishLoudnessJson(channels: Float32Array[], targetLufs: number, lang: string): string;
  familyLoudnessJson(members: Float32Array[][], lang: string): string;
  familyLoudnessLine(lufs: number, lang: string): string;
}

export interface CoreClasses {
  /** editor_bindings.cpp: keeps the parts of the edited sound's last render. */
  EditorRenderer: new () => {
    render(recipeJson: string): Float32Array | null;
    clear(): void;
    delete(): void;
  };
  LayerMixer: new () => {
    render(studioJson: string, live: boolean): MixValue | { error: string };
    wav(studioJson: string, rate: number, depth: number, gainDb: number): Uint8Array | { error: string };
    clear(): void;
    cachedLayers(): number;
    delete(): void;
  };
}

export type CoreModule = TablesExports &
  SoundExports &
  DiceExports &
  EditorExports &
  TextExports &
  LayersExports &
  MascotExports &
  ReferenceExports &
  RecoveryExports &
  LoudnessExports;

// Compile-time check: the interfaces above and exports.json name the same functions.
type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : never) : never;
export const declarationMatchesList: Same<keyof (typeof exportList)['functions'], keyof CoreModule> = true;
export const classesMatchList: Same<keyof (typeof exportList)['classes'], keyof CoreClasses> = true;
