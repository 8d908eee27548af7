// The dice (dice_bindings.cpp).
import { core } from './core/loader';
import { parseResult, type Result } from './core/result';
import type { Label, Patch } from './records';

/** One candidate of a roll: its recipe (whose seed is the entry's id), timbre type 0..2,
 *  pattern number and description per edition. */
export interface DiceCandidate {
  recipe: Patch;
  type: number;
  pattern: number;
  description: Label;
}
export interface DiceRoll {
  face: number;
  candidates: DiceCandidate[];
}

/** The three random candidates of a roll: `scope` "all" (any purpose) or "locked" (`fixed`). */
export function randomDirections(scope: 'all' | 'locked', fixed: string, seed: number): Result<DiceRoll> {
  return parseResult<DiceRoll>(core().randomDirectionsJson(scope, fixed, seed >>> 0));
}

/** A refilled bag of five dice turns; true marks the mascot's. */
export function refillDiceBag(seed: number, afterMascotTurn: boolean): boolean[] {
  return JSON.parse(core().diceBagJson(seed >>> 0, afterMascotTurn)) as boolean[];
}
