// The mascot's members of the work state (`robotSightings`, `robotDeck`, `robotDice`,
// `robotCardVisible`, `robotNameCalled`) and its two stored settings. The dice's bag of turns
// is here because the mascot takes some of them.
import { emit } from './events';
import type { ReadonlySlice } from './readonly';

export interface RobotDeck {
  deck: string[];
  previous: string | null;
  paused: boolean;
  total: number;
}

/** Local storage keys, shared by both editions and by every window of the studio. */
export const robotSightingsKey = 'vq-plinkwell-robot-sightings-v1';
export const robotMotionKey = 'vq-plinkwell-robot-motion-paused';

const robot = {
  robotSightings: [] as string[],
  robotDeck: { deck: [], previous: null, paused: false, total: 0 } as RobotDeck,
  /** the dice's bag of turns (true: the mascot rolls) and whether the last turn was the mascot's */
  robotDice: { bag: [] as boolean[], last: false },
  robotCardVisible: false,
  robotNameCalled: false,
};
const robotView: ReadonlySlice<typeof robot> = robot;
export { robotView as robot };

/** Takes the next dice turn from the bag (`refill` makes a new bag when it is empty, told
 *  whether the last turn was the mascot's); true when the mascot rolls this turn. */
export function takeDiceTurn(refill: (afterMascotTurn: boolean) => boolean[]): boolean {
  const bag = robot.robotDice.bag.length > 0 ? robot.robotDice.bag : refill(robot.robotDice.last);
  const [turn, ...rest] = bag;
  robot.robotDice = { bag: rest, last: turn === true };
  return turn === true;
}

/** Changes some members of the reaction deck (a drawn card, the count of reactions, a carried
 *  deck, the stored pause read at start). No event: `setRobotMotionPaused` announces a pause. */
export function setRobotDeck(change: Partial<RobotDeck>): void {
  robot.robotDeck = { ...robot.robotDeck, ...change };
}

/** The dice's bag of a carried work state. */
export function setRobotDice(bag: readonly boolean[], last: boolean): void {
  robot.robotDice = { bag: [...bag], last };
}

/** What the mascot's card shows: open (awaiting a word or showing a result) and whether it
 *  was called by name. The card sets both as it changes; no event. */
export function setRobotCard(visible: boolean, nameCalled: boolean): void {
  robot.robotCardVisible = visible;
  robot.robotNameCalled = nameCalled;
}

/** Adds every sighting of a carried list (the work state without the mascot's table). */
export function addRobotSightings(list: readonly string[]): void {
  robot.robotSightings = [...new Set([...robot.robotSightings, ...list])];
}

/** The dice roll of the mascot started or ended. */
export function mascotRolling(rolling: boolean): void {
  emit('mascotRoll', { rolling });
}

/** Adds the known keys of `more` not yet in `into`, keeping the order of first sighting. */
function addKnown(into: string[], more: unknown, known: ReadonlySet<string>): string[] {
  const out = [...into];
  if (!Array.isArray(more)) return out;
  for (const key of more) if (typeof key === 'string' && known.has(key) && !out.includes(key)) out.push(key);
  return out;
}

/** The sightings stored by any window; a missing value, refused storage or bad JSON add nothing. */
function storedSightings(): unknown {
  try {
    const raw = localStorage.getItem(robotSightingsKey);
    return raw === null ? [] : JSON.parse(raw);
  } catch {
    return [];
  }
}

/** Merges the stored sightings into the work state's (`known`: the reaction keys of the table). */
export function readRobotSightings(known: ReadonlySet<string>): readonly string[] {
  robot.robotSightings = addKnown(robot.robotSightings, storedSightings(), known);
  return robot.robotSightings;
}

/** Merges a list (a restored work state) into the sightings; storage is not written. */
export function mergeRobotSightings(list: unknown, known: ReadonlySet<string>): readonly string[] {
  robot.robotSightings = addKnown(robot.robotSightings, list, known);
  return robot.robotSightings;
}

/** Records one sighting in one step: reread storage (another window may have added some),
 *  add the key and write the whole set back. A refused write keeps the set in memory. */
export function recordRobotSighting(key: string, known: ReadonlySet<string>): readonly string[] {
  readRobotSightings(known);
  robot.robotSightings = addKnown(robot.robotSightings, [key], known);
  try {
    localStorage.setItem(robotSightingsKey, JSON.stringify(robot.robotSightings));
  } catch {
    // Storage full or refused: the sightings live on in memory and in the work state.
  }
  return robot.robotSightings;
}

/** The stored pause flag: true only for "true"; null when nothing is stored or storage refuses. */
export function storedRobotMotionPaused(): boolean | null {
  try {
    const raw = localStorage.getItem(robotMotionKey);
    return raw === null ? null : raw === 'true';
  } catch {
    return null;
  }
}

/** Sets the pause of every robot animation and remembers it on this machine. */
export function setRobotMotionPaused(paused: boolean): void {
  robot.robotDeck = { ...robot.robotDeck, paused };
  try {
    localStorage.setItem(robotMotionKey, paused ? 'true' : 'false');
  } catch {
    // Refused storage: the pause holds for this page only.
  }
  emit('mascotMotion', { paused });
}
