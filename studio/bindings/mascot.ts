// The mascot's core (mascot_bindings.cpp): guesses, reactions, its texts and timings. Records
// cross as JSON text; the core keeps no state, the page hands in the deck and the sightings.
import { core } from './core/loader';
import { parseResult, type Result } from './core/result';
import type { Lang, Patch } from './records';

/** What a candidate made by the robot carries: bank, entry of the bank, reaction, a call by name. */
export interface RobotMetaRecord {
  slot: number;
  variant: number;
  reaction: string;
  named?: true;
}

export interface RobotGuessRequest {
  lang: Lang;
  /** the turn of this offer's last guess; null for the first guess of an offer */
  previousTurn: number | null;
  seeds: number[];
  pacing: number;
  reaction: string;
  named?: true;
}

export interface RobotGuess {
  turn: number;
  mode: string;
  message: string;
  logText: string;
  candidates: { p: Patch; id: string; description: string; robotMeta: RobotMetaRecord }[];
}

export interface RobotReactionRow {
  key: string;
  face: string;
  en: string;
  ja: string;
  motionMs: number;
}

/** The layer deal's timings in ms; `layerDelayMs[i]` is new layer i's delay. */
export interface RobotDeal {
  leadMs: number;
  startMs: number;
  taps: number;
  totalMs: number;
  clearMs: number;
  outgoingClearMs: number[];
  layerDelayMs: number[];
}

export function robotGuess(text: string, request: RobotGuessRequest): Result<RobotGuess> {
  return parseResult<RobotGuess>(core().robotGuessJson(text, JSON.stringify(request)));
}

export const robotEntryName = (slot: number, variant: number, lang: Lang): string =>
  core().robotEntryName(slot, variant, lang);

export function robotNextReaction(
  state: { deck: readonly string[]; previous: string | null; sightings: readonly string[] },
  seed: number,
): Result<{ reaction: string; deck: string[]; previous: string | null }> {
  return parseResult(core().robotNextReactionJson(JSON.stringify(state), seed >>> 0));
}

export function robotRestoreDeck(
  record: unknown,
): Result<{ deck?: string[]; previous?: string | null; ignored?: true }> {
  return parseResult(core().robotRestoreDeckJson(JSON.stringify(record ?? null)));
}

export const robotMergeSightings = (current: unknown, more: unknown): string[] =>
  JSON.parse(core().robotMergeSightingsJson(JSON.stringify(current ?? []), JSON.stringify(more ?? []))) as string[];
export const robotReactions = (): RobotReactionRow[] => JSON.parse(core().robotReactionsJson()) as RobotReactionRow[];
export const robotMessages = (lang: Lang): Record<string, unknown> =>
  JSON.parse(core().robotMessagesJson(lang)) as Record<string, unknown>;
export const isRobotName = (text: string): boolean => core().isRobotName(text);
export const robotTextFits = (text: string): boolean => core().robotTextFits(text);
export const robotPatrolPassMs = (railWidthPx: number): number => core().robotPatrolPassMs(railWidthPx);

export function robotLayerDeal(n: number, outgoing: number, robotOnScreen: boolean): Result<RobotDeal> {
  return parseResult<RobotDeal>(core().robotLayerDealJson(n, outgoing, robotOnScreen));
}
