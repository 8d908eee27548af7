// The mascot's core (mascot_bindings.cpp): guesses, reactions, its texts and timings. Records
// cross as JSON text; the mascot's views give them their types as they arrive.
import { core } from './core/loader';
import { parseResult, type Result } from './core/result';
import type { Lang } from './records';

export function robotGuess(text: string, request: { lang: Lang } & Record<string, unknown>): Result<unknown> {
  return parseResult(core().robotGuessJson(text, JSON.stringify(request)));
}

export const robotEntryName = (slot: number, variant: number, lang: Lang): string => core().robotEntryName(slot, variant, lang);

export function robotNextReaction(state: unknown, seed: number): Result<{ reaction: string; deck: string[]; previous: string | null }> {
  return parseResult(core().robotNextReactionJson(JSON.stringify(state), seed >>> 0));
}

export function robotRestoreDeck(record: unknown): Result<{ deck?: string[]; previous?: string | null; ignored?: true }> {
  return parseResult(core().robotRestoreDeckJson(JSON.stringify(record ?? null)));
}

export const robotMergeSightings = (current: unknown, more: unknown): string[] =>
  JSON.parse(core().robotMergeSightingsJson(JSON.stringify(current ?? []), JSON.stringify(more ?? []))) as string[];
export const robotReactions = (): unknown[] => JSON.parse(core().robotReactionsJson()) as unknown[];
export const robotMessages = (lang: Lang): Record<string, unknown> =>
  JSON.parse(core().robotMessagesJson(lang)) as Record<string, unknown>;
export const isRobotName = (text: string): boolean => core().isRobotName(text);
export const robotTextFits = (text: string): boolean => core().robotTextFits(text);
export const robotPatrolPassMs = (railWidthPx: number): number => core().robotPatrolPassMs(railWidthPx);

export function robotLayerDeal(n: number, outgoing: number, robotOnScreen: boolean): Result<unknown> {
  return parseResult(core().robotLayerDealJson(n, outgoing, robotOnScreen));
}
