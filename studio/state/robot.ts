// The mascot's members of the work state (`robotSightings`, `robotDeck`, `robotDice`,
// `robotCardVisible`, `robotNameCalled`). The dice's bag of turns is here because the mascot
// takes some of them. The mascot's own views arrive with the mascot.
import { emit } from './events';

export interface RobotDeck { deck: string[]; previous: string | null; paused: boolean; total: number }

export const robot = {
  robotSightings: [] as string[],
  robotDeck: { deck: [], previous: null, paused: false, total: 0 } as RobotDeck,
  /** the dice's bag of turns (true: the mascot rolls) and whether the last turn was the mascot's */
  robotDice: { bag: [] as boolean[], last: false },
  robotCardVisible: false,
  robotNameCalled: false,
};

/** Takes the next dice turn from the bag (`refill` makes a new bag when it is empty, told
 *  whether the last turn was the mascot's); true when the mascot rolls this turn. */
export function takeDiceTurn(refill: (afterMascotTurn: boolean) => boolean[]): boolean {
  const bag = robot.robotDice.bag.length > 0 ? robot.robotDice.bag : refill(robot.robotDice.last);
  const [turn, ...rest] = bag;
  robot.robotDice = { bag: rest, last: turn === true };
  return turn === true;
}

/** The dice roll of the mascot started or ended. */
export function mascotRolling(rolling: boolean): void {
  emit('mascotRoll', { rolling });
}
