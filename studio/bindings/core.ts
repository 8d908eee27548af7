// The one door to the sound core. No other module touches the WebAssembly module: every
// record crosses as JSON text with the same field names as the C++ records, samples as
// Float32Array and file bytes as Uint8Array. Failures come back as values.
import createCoreModule from 'plinkwell-core-wasm';

export interface Label { en: string; ja: string }
export type Lang = 'en' | 'ja';

export interface Fx {
  attack: number; release: number; sweep: number; filter: number;
  bits: number; drive: number; echo: number; noise: number;
}
export interface Flavor { edge: number; grit: number; decay: number; ratio: number; duty: number }
export interface SoundEvent {
  start: number; end: number; from: number; to: number; level: number; curve: number;
  voice?: string;
}
export interface Patch {
  kind: string; voice: string; pitch: number; fx: Fx; n: number; events: SoundEvent[];
  seed: number; flavor: Flavor; editGainDb?: number;
}

export type GroupKey = 'uiAlerts' | 'motion' | 'pickupsWins' | 'impactChange';
export interface KindInfo {
  key: string; label: Label; group: GroupKey; hz: number; length: number; base: string | null;
}
export interface VoiceInfo { key: string; label: Label; hint: Label }
export interface EngineGroup { label: Label; members: string[] }
export interface PatternInfo { name: Label; events: number; overlapping: boolean; longPause: boolean }
export interface CoreTables {
  kinds: KindInfo[];                         // table order
  groups: { key: GroupKey; label: Label }[];
  voices: VoiceInfo[];                       // table order: 8 base voices, then 22 engines
  engineGroups: EngineGroup[];               // the grouped voice menu
  engineParam: Record<string, { duty: Label; ratio: Label }>;  // caption overrides per engine
  patterns: Record<string, PatternInfo[]>;   // twelve per purpose
  pools: string[][];                         // the Auto voice rotation: ten triples
  exportRates: number[];
  exportDepths: number[];
  wideLabels: Label[];                       // bold variation descriptions A, B, C
  nearLabels: Label[];                       // near variation descriptions A, B, C
}

/** What "Generate 3 new sounds" asks of the core. */
export interface BroadRequest {
  kind: string;              // a purpose key or 'auto'
  voice: string;             // a voice key or 'auto'
  pattern: number | 'auto';  // 0..11 or 'auto'
  pitch: number;             // semitones
  length: number;            // percent
  seeds: [number, number, number];
  batch: number;             // sets made so far
  lastAutoPurpose: string | null;
  deck: Record<string, number[]>;  // pattern decks, kept by the caller
}
export interface BroadResult {
  kind: string;                    // the purpose of the set
  recipes: Patch[];                // three
  patterns: number[];              // their pattern numbers
  deck: Record<string, number[]>;  // the decks after drawing
  lastAutoPurpose: string | null;
}

export type Result<T> = { ok: true; value: T } | { ok: false; error: string };

interface CoreModule {
  tablesJson(): string;
  patchJson(kind: string, voice: string, pitch: number, len: number, seed: number): string;
  patternPatchJson(kind: string, voice: string, pitch: number, len: number, seed: number, choice: number): string;
  broadSetJson(request: string): string;
  mutateJson(recipe: string, amount: number, seed: number, index: number, wide: boolean): string;
  checkRecipeJson(text: string): string;
  synthSamples(recipe: string): Float32Array | null;
  exportWavBytes(channels: Float32Array[], rate: number, depth: number, scale: number): Uint8Array | null;
  exportLabel(rate: number, depth: number): string;
  randomDirectionsJson(scope: string, fixed: string, seed: number): string;
  diceBagJson(seed: number, afterMascotTurn: boolean): string;
}

let core: CoreModule | null = null;
let tableCache: CoreTables | null = null;

/** Loads the WebAssembly core once; every other function needs it loaded. */
export async function loadCore(): Promise<void> {
  if (core) return;
  // The single-file module first asks fetch for its own inline binary, a data address that the
  // document's policy refuses (with errors on the console) before the module decodes it itself.
  // Without fetch it decodes at once. The module calls fetch synchronously while it starts, so
  // fetch is out of sight only for that call.
  const scope = globalThis as { fetch?: typeof fetch };
  const fetchOfPage = scope.fetch;
  let starting: Promise<unknown>;
  try {
    scope.fetch = undefined;
    starting = createCoreModule();
  } finally {
    scope.fetch = fetchOfPage;
  }
  core = (await starting) as CoreModule;
}

function need(): CoreModule {
  if (!core) throw new Error('sound core not loaded');
  return core;
}

function parseResult<T>(text: string): Result<T> {
  const parsed = JSON.parse(text) as { error?: string };
  if (typeof parsed.error === 'string') return { ok: false, error: parsed.error };
  return { ok: true, value: parsed as T };
}

export function tables(): CoreTables {
  if (!tableCache) tableCache = JSON.parse(need().tablesJson()) as CoreTables;
  return tableCache;
}

export function patch(kind: string, voice: string, pitch: number, len: number, seed: number): Patch {
  return JSON.parse(need().patchJson(kind, voice, pitch, len, seed >>> 0)) as Patch;
}

export function patternPatch(kind: string, voice: string, pitch: number, len: number, seed: number, choice = 0): Patch {
  return JSON.parse(need().patternPatchJson(kind, voice, pitch, len, seed >>> 0, choice)) as Patch;
}

export function broadSet(request: BroadRequest): Result<BroadResult> {
  return parseResult<BroadResult>(need().broadSetJson(JSON.stringify(request)));
}

export function mutate(base: Patch, amount: number, seed: number, index: number, wide: boolean): Result<Patch> {
  return parseResult<Patch>(need().mutateJson(JSON.stringify(base), amount, seed >>> 0, index, wide));
}

/** Checks untrusted recipe text; the value is the recipe as the core reads it. */
export function checkRecipe(text: string): Result<Patch> {
  return parseResult<Patch>(need().checkRecipeJson(text));
}

/** The rendered samples (48000 Hz mono), or null for a recipe the core refuses. */
export function synth(p: Patch): Float32Array | null {
  return need().synthSamples(JSON.stringify(p));
}

/** WAV file bytes for one (mono) or two (stereo) 48000 Hz channels, or null when refused. */
export function exportWav(channels: Float32Array[], rate: number, depth: number, scale = 1): Uint8Array | null {
  return need().exportWavBytes(channels, rate, depth, scale);
}

/** "48 kHz / 24-bit", "96 kHz / 32-bit Float", ... */
export function exportLabel(rate: number, depth: number): string {
  return need().exportLabel(rate, depth);
}

// ---- Dice ----

/** One candidate of a roll: its recipe (whose seed is the entry's id), timbre type 0..2,
 *  pattern number and description per edition. */
export interface DiceCandidate { recipe: Patch; type: number; pattern: number; description: Label }
export interface DiceRoll { face: number; candidates: DiceCandidate[] }

/** The three random candidates of a roll: `scope` "all" (any purpose) or "locked" (`fixed`). */
export function randomDirections(scope: 'all' | 'locked', fixed: string, seed: number): Result<DiceRoll> {
  return parseResult<DiceRoll>(need().randomDirectionsJson(scope, fixed, seed >>> 0));
}

/** A refilled bag of five dice turns; true marks the mascot's. */
export function refillDiceBag(seed: number, afterMascotTurn: boolean): boolean[] {
  return JSON.parse(need().diceBagJson(seed >>> 0, afterMascotTurn)) as boolean[];
}

// ---- Sound editor ----

interface EditorCore {
  editorGainCommit(typed: number, current: number): EditorGainCommit;
  editorEventValue(field: string, typed: number, scale: number, start: number, end: number, level: number, n: number): number;
  editorPitchValue(typed: number, current: number): number;
  samplePeakOf(samples: Float32Array): number;
  peakDbLabel(peak: number): string;
  editorGainMax(): number;
}

/** A committed editor gain: what the field shows and the recipe holds (0: no editGainDb). */
export interface EditorGainCommit { db: number; capped: boolean }
export type EventFieldKey = 'start' | 'end' | 'level';

const editorCore = () => need() as unknown as EditorCore;

/** The gain field's commit; a typed value that is not a number (NaN) keeps `current`. */
export function editorGainCommit(typed: number, current: number): EditorGainCommit {
  return editorCore().editorGainCommit(typed, current);
}

/** The stored Start, End or Level after `typed` is committed; `scale` is 100 for percent or
 *  n / 48 for milliseconds. Keeps start and end apart by the editor's gap. */
export function editorEventValue(field: EventFieldKey, typed: number, scale: number, e: SoundEvent, n: number): number {
  return editorCore().editorEventValue(field, typed, scale, e.start, e.end, e.level, n);
}

/** The stored start or end pitch: -36..40, not rounded. */
export function editorPitchValue(typed: number, current: number): number {
  return editorCore().editorPitchValue(typed, current);
}

/** The largest absolute sample. */
export function samplePeak(samples: Float32Array): number {
  return editorCore().samplePeakOf(samples);
}

/** 20 log10(peak) with two decimals, or "−∞" for silence. */
export function peakDbLabel(peak: number): string {
  return editorCore().peakDbLabel(peak);
}

/** The highest editor gain in dB (2.63): the normalised peak then stays at or below -0.1 dBFS. */
export function editorGainMax(): number {
  return editorCore().editorGainMax();
}

// ---- Text to sound ----

/** `word-input-mode`. */
export type TextMode = 'word' | 'sentence' | 'mood';
/** `word-color`. */
export type TextureKey = 'auto' | 'round' | 'metal' | 'noise';
/** `textTakeHistory`: [mode + ":" + key, generations], least recently used first, at most 120. */
export type TakeHistory = [string, number][];
export type TextErrorKind = 'wordUnrecognised' | 'sentenceHelp' | 'sentenceLimit' | 'sentenceDurationLimit' | 'moodUnrecognised';

/** A plan step of sentence mode: a pause {id "gap", ms} or a sound {id, count, gain, size, bend, pitch}. */
export type SentenceStep =
  | { id: 'gap'; ms: number }
  | { id: string; count: number; gain: number; size: number; bend: number; pitch: number };

export interface TextRequest {
  lang: Lang;
  history: TakeHistory;
  seeds: [number, number, number];
  pacing: number;         // 0.72, 1 or 1.43
  texture: TextureKey;
}

export interface TextCandidate { p: Patch; description: string }

/** What every text generator hands back when it made a set. */
export interface TextSetBase {
  candidates: TextCandidate[];  // three
  summary: string;              // the status message / activity summary
  resultLine: string;           // what the result line shows
  mode: string;                 // the mode label of the set
  turn: number;                 // the take number the set was made with
  history: TakeHistory;         // the take history after this generation
}
export type WordSet = TextSetBase;
export interface SentenceSet extends TextSetBase { plan: SentenceStep[]; planLines: string[]; takes: number[] }
export interface MoodSet extends TextSetBase {
  tags: string[];
  tagLine: string;  // the labels joined by " ＋ "
  picks: { form: string; style: number }[];
}

/** A refused input (`errorKind` set; the history is the one handed in) or a malformed request. */
export interface TextRefusal {
  error: string;
  errorKind?: TextErrorKind;
  robotOffer?: boolean;
  history?: TakeHistory;
}
export type TextResult<T> = { ok: true; value: T } | { ok: false; refusal: TextRefusal };

/** The panel's texts that live in the core. */
export interface TextMessages {
  wordDefault: string; wordMode: string; sentenceMode: string; moodMode: string; sentenceDone: string; moodDone: string;
}

interface TextCore {
  wordSetJson(text: string, request: string): string;
  sentenceSetJson(text: string, request: string): string;
  moodSetJson(text: string, request: string): string;
  sentencePlanLinesJson(plan: string, lang: string): string;
  moodLabelsJson(tags: string, lang: string): string;
  textErrorMessage(kind: string, lang: string): string;
  textVocabItems(mode: string, lang: string): string;
  textMessagesJson(lang: string): string;
}

const textCore = () => need() as unknown as TextCore;

function textResult<T>(json: string): TextResult<T> {
  const parsed = JSON.parse(json) as { error?: string };
  if (typeof parsed.error === 'string') return { ok: false, refusal: parsed as TextRefusal };
  return { ok: true, value: parsed as T };
}

function textRequest(request: TextRequest): string {
  return JSON.stringify({ ...request, seeds: request.seeds.map((s) => s >>> 0) });
}

/** Sound-word mode (`variedWord`). `text` is trimmed and NFKC-normalised by the caller. */
export function wordSet(text: string, request: TextRequest): TextResult<WordSet> {
  return textResult<WordSet>(textCore().wordSetJson(text, textRequest(request)));
}

/** Sentence mode (`generateSentence`). */
export function sentenceSet(text: string, request: TextRequest): TextResult<SentenceSet> {
  return textResult<SentenceSet>(textCore().sentenceSetJson(text, textRequest(request)));
}

/** Mood mode (`generateMood`). */
export function moodSet(text: string, request: TextRequest): TextResult<MoodSet> {
  return textResult<MoodSet>(textCore().moodSetJson(text, textRequest(request)));
}

/** The plan display's lines of a stored plan (`describeSentenceStep`), each marked when it is a pause. */
export function sentencePlanLines(plan: SentenceStep[], lang: Lang): { line: string; pause: boolean }[] {
  const out = JSON.parse(textCore().sentencePlanLinesJson(JSON.stringify(plan), lang)) as
    { lines?: string[]; pauses?: boolean[] };
  return (out.lines ?? []).map((line, i) => ({ line, pause: out.pauses?.[i] ?? false }));
}

/** The labels of stored mood tags; unknown ids are left out. */
export function moodLabels(tags: string[], lang: Lang): { labels: string[]; tagLine: string; summary: string } {
  const out = JSON.parse(textCore().moodLabelsJson(JSON.stringify(tags), lang)) as
    { labels?: string[]; tagLine?: string; summary?: string };
  return { labels: out.labels ?? [], tagLine: out.tagLine ?? '', summary: out.summary ?? '' };
}

export function textErrorMessage(kind: TextErrorKind, lang: Lang): string {
  return textCore().textErrorMessage(kind, lang);
}

/** The tips box's vocabulary line (`text-vocab-items`) of a mode. */
export function textVocabItems(mode: TextMode, lang: Lang): string {
  return textCore().textVocabItems(mode, lang);
}

export function textMessages(lang: Lang): TextMessages {
  return JSON.parse(textCore().textMessagesJson(lang)) as TextMessages;
}
