// Words, sentences and moods to sound (text_bindings.cpp).
import { core } from './core/loader';
import type { Result } from './core/result';
import type { Lang, Patch } from './records';

/** `word-input-mode`. */
export type TextMode = 'word' | 'sentence' | 'mood';
/** `word-color`. */
export type TextureKey = 'auto' | 'round' | 'metal' | 'noise';
/** `textTakeHistory`: [mode + ":" + key, generations], least recently used first, at most 120. */
export type TakeHistory = [string, number][];
export type TextErrorKind =
  'wordUnrecognised' | 'sentenceHelp' | 'sentenceLimit' | 'sentenceDurationLimit' | 'moodUnrecognised';

/** A plan step of sentence mode: a pause {id "gap", ms} or a sound {id, count, gain, size, bend, pitch}. */
export type SentenceStep =
  { id: 'gap'; ms: number } | { id: string; count: number; gain: number; size: number; bend: number; pitch: number };

export interface TextRequest {
  lang: Lang;
  history: Readonly<TakeHistory>;
  seeds: [number, number, number];
  pacing: number; // 0.72, 1 or 1.43
  texture: TextureKey;
  /** Sound-word mode: the words as typed (the parsed text is normalised); an effect word's
   *  summary repeats them. */
  typed?: string;
}

export interface TextCandidate {
  p: Patch;
  description: string;
}

/** What every text generator hands back when it made a set. */
export interface TextSetBase {
  candidates: TextCandidate[]; // three
  summary: string; // the status message / activity summary
  resultLine: string; // what the result line shows
  mode: string; // the mode label of the set
  turn: number; // the take number the set was made with
  history: TakeHistory; // the take history after this generation
}
export type WordSet = TextSetBase;
export interface SentenceSet extends TextSetBase {
  plan: SentenceStep[];
  planLines: string[];
  takes: number[];
}
export interface MoodSet extends TextSetBase {
  tags: string[];
  tagLine: string; // the labels joined by " ＋ "
  picks: { form: string; style: number }[];
}

/** A refused input (`errorKind` set; the history is the one handed in) or a malformed request. */
export interface TextRefusal {
  error: string;
  errorKind?: TextErrorKind;
  robotOffer?: boolean;
  history?: TakeHistory;
}
/** A text generator's answer: a refusal keeps its whole record beside the message. */
export type TextResult<T> = Result<T, TextRefusal>;

/** The panel's texts that live in the core. */
export interface TextMessages {
  wordDefault: string;
  wordMode: string;
  sentenceMode: string;
  moodMode: string;
  sentenceDone: string;
  moodDone: string;
}

function textResult<T>(json: string): TextResult<T> {
  const parsed = JSON.parse(json) as { error?: string };
  if (typeof parsed.error === 'string') return { ok: false, error: parsed.error, detail: parsed as TextRefusal };
  return { ok: true, value: parsed as T };
}

/** A lone surrogate (half of a broken emoji) would make the request unreadable JSON for the
 *  core; it stands as U+FFFD, as it does in the text argument. */
function wellFormed(text: string): string {
  let out = '';
  // Iteration goes by code point, so a surrogate met alone is one without its partner.
  for (const c of text) out += c.length === 1 && c >= '\uD800' && c <= '\uDFFF' ? '\uFFFD' : c;
  return out;
}

function textRequest(request: TextRequest): string {
  const typed = request.typed === undefined ? {} : { typed: wellFormed(request.typed) };
  return JSON.stringify({ ...request, ...typed, seeds: request.seeds.map((s) => s >>> 0) });
}

/** Sound-word mode (`variedWord`). `text` is trimmed and NFKC-normalised by the caller, who
 *  passes the text as typed in `request.typed`. */
export function wordSet(text: string, request: TextRequest): TextResult<WordSet> {
  return textResult<WordSet>(core().wordSetJson(text, textRequest(request)));
}

/** Sentence mode (`generateSentence`). */
export function sentenceSet(text: string, request: TextRequest): TextResult<SentenceSet> {
  return textResult<SentenceSet>(core().sentenceSetJson(text, textRequest(request)));
}

/** Mood mode (`generateMood`). */
export function moodSet(text: string, request: TextRequest): TextResult<MoodSet> {
  return textResult<MoodSet>(core().moodSetJson(text, textRequest(request)));
}

/** The plan display's lines of a stored plan (`describeSentenceStep`), each marked when it is a pause. */
export function sentencePlanLines(plan: SentenceStep[], lang: Lang): { line: string; pause: boolean }[] {
  const out = JSON.parse(core().sentencePlanLinesJson(JSON.stringify(plan), lang)) as {
    lines?: string[];
    pauses?: boolean[];
  };
  return (out.lines ?? []).map((line, i) => ({ line, pause: out.pauses?.[i] ?? false }));
}

/** The labels of stored mood tags; unknown ids are left out. */
export function moodLabels(tags: string[], lang: Lang): { labels: string[]; tagLine: string; summary: string } {
  const out = JSON.parse(core().moodLabelsJson(JSON.stringify(tags), lang)) as {
    labels?: string[];
    tagLine?: string;
    summary?: string;
  };
  return { labels: out.labels ?? [], tagLine: out.tagLine ?? '', summary: out.summary ?? '' };
}

export function textErrorMessage(kind: TextErrorKind, lang: Lang): string {
  return core().textErrorMessage(kind, lang);
}

/** The tips box's vocabulary line (`text-vocab-items`) of a mode. */
export function textVocabItems(mode: TextMode, lang: Lang): string {
  return core().textVocabItems(mode, lang);
}

export function textMessages(lang: Lang): TextMessages {
  return JSON.parse(core().textMessagesJson(lang)) as TextMessages;
}
