// The mascot's own texts in the edition's language, from its core, and the reaction table.
import { robotMessages, robotReactions, type RobotReactionRow } from '../../bindings/mascot';
import { lang } from '../texts';

export type RobotReaction = RobotReactionRow;

let messages: Record<string, unknown> | null = null;
let reactions: RobotReaction[] | null = null;

/** One of the mascot's texts ("" for an unknown key). */
export function robotText(key: string): string {
  messages ??= robotMessages(lang);
  const value = messages[key];
  return typeof value === 'string' ? value : '';
}

/** The quip of a place (walk, nap, ship, review, word) for the n-th opening there (0-based). */
export function robotQuip(place: string, opened: number): string {
  messages ??= robotMessages(lang);
  const quips = (messages.quips ?? {}) as Record<string, string[]>;
  const pair = quips[place] ?? quips.word ?? [];
  return pair[opened % 2] ?? '';
}

/** The 48 reactions in table order. */
export function reactionTable(): RobotReaction[] {
  reactions ??= robotReactions();
  return reactions;
}

export function reactionKeys(): ReadonlySet<string> {
  return new Set(reactionTable().map((r) => r.key));
}

export function reactionOf(key: string): RobotReaction | undefined {
  return reactionTable().find((r) => r.key === key);
}

export function reactionLine(reaction: RobotReaction): string {
  return lang === 'en' ? reaction.en : reaction.ja;
}
