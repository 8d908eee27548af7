// The Junkbot's poses: each frame is a list of parts placed in the sprite's cell, drawn in
// order, plus the face on its screen. Step lengths say how long a frame shows.
import type { RobotFace, RobotPartName } from './robot-art';

export type RobotPose =
  | 'idle'
  | 'park'
  | 'walk'
  | 'leap'
  | 'wake'
  | 'name'
  | 'guess'
  | 'nap'
  | 'napAwake'
  | 'deal'
  | 'headphones'
  | 'listen'
  | 'pack'
  | 'dice';

export interface RobotPlacement {
  part: RobotPartName;
  x: number;
  y: number;
}

export interface RobotFrame {
  parts: readonly RobotPlacement[];
  /** The head's position, where the face is drawn; none hides the face. */
  head: { x: number; y: number };
  /** The face this frame shows unless the caller asks for a reaction's face. */
  face: RobotFace;
  /** Horizontal shake of the whole frame, in art pixels. */
  dx?: number;
}

export interface RobotPoseFrames {
  frames: readonly RobotFrame[];
  stepMs: number;
  /** Loops for ever, or holds its last frame. */
  loop: boolean;
}

/** The sprite's cell in art pixels. */
export const robotCell = { width: 24, height: 30 } as const;

type Arms = 'down' | 'up' | 'leftUp' | 'rightUp';
type Legs = 'legsStand' | 'legsStepLeft' | 'legsStepRight' | 'legsSit';

interface Build {
  face: RobotFace;
  antenna?: 'antennaOn' | 'antennaTilt' | 'antennaOff';
  arms?: Arms;
  legs?: Legs;
  /** Moves everything above the legs, in art pixels (negative is up). */
  bob?: number;
  /** Moves the head and antenna only (a nod or a droop). */
  nod?: number;
  headphones?: boolean;
  props?: readonly RobotPlacement[];
  front?: readonly RobotPlacement[];
  dx?: number;
}

function standing(b: Build): RobotFrame {
  const sit = b.legs === 'legsSit';
  // Sitting lowers the whole upper robot onto its stubby legs.
  const top = (b.bob ?? 0) + (sit ? 2 : 0);
  const headY = 4 + top + (b.nod ?? 0);
  const parts: RobotPlacement[] = [];
  const arms = b.arms ?? 'down';
  const leftUp = arms === 'up' || arms === 'leftUp';
  const rightUp = arms === 'up' || arms === 'rightUp';
  parts.push({ part: b.legs ?? 'legsStand', x: 5, y: sit ? 27 : 25 });
  parts.push({ part: leftUp ? 'armLeftUp' : 'armLeftDown', x: 2, y: (leftUp ? 11 : 17) + top });
  parts.push({ part: rightUp ? 'armRightUp' : 'armRightDown', x: 19, y: (rightUp ? 11 : 17) + top });
  parts.push({ part: 'body', x: 5, y: 16 + top });
  parts.push({ part: 'neck', x: 10, y: 15 + top });
  parts.push({ part: b.antenna ?? 'antennaOn', x: 9, y: headY - 4 });
  parts.push({ part: 'head', x: 4, y: headY });
  if (b.headphones) parts.push({ part: 'headphones', x: 3, y: headY - 1 });
  parts.push(...(b.front ?? []), ...(b.props ?? []));
  return { parts, head: { x: 4, y: headY }, face: b.face, dx: b.dx };
}

const box = (part: 'boxOpen' | 'boxClosed' | 'boxTaped', y: number): RobotPlacement => ({ part, x: 6, y });

export const robotPoses: Readonly<Record<RobotPose, RobotPoseFrames>> = {
  idle: {
    stepMs: 600,
    loop: true,
    frames: [standing({ face: 'neutral' }), standing({ face: 'neutral', antenna: 'antennaTilt' })],
  },
  park: { stepMs: 1000, loop: false, frames: [standing({ face: 'blank', antenna: 'antennaOff' })] },
  walk: {
    stepMs: 150,
    loop: true,
    frames: [
      standing({ face: 'neutral', legs: 'legsStepLeft' }),
      standing({ face: 'neutral', bob: -1, antenna: 'antennaTilt' }),
      standing({ face: 'neutral', legs: 'legsStepRight' }),
      standing({ face: 'neutral', bob: -1 }),
    ],
  },
  leap: {
    stepMs: 160,
    loop: false,
    frames: [
      standing({ face: 'panic', bob: 1, antenna: 'antennaTilt' }),
      standing({ face: 'panic', arms: 'up', bob: -1, props: [{ part: 'spark', x: 1, y: 2 }] }),
      standing({ face: 'panic', arms: 'up', bob: -2, props: [{ part: 'spark', x: 20, y: 3 }] }),
    ],
  },
  wake: {
    stepMs: 160,
    loop: false,
    frames: [
      standing({ face: 'sleep', antenna: 'antennaOff', nod: 1 }),
      standing({ face: 'blank', antenna: 'antennaTilt' }),
      standing({ face: 'neutral', arms: 'rightUp' }),
    ],
  },
  name: {
    stepMs: 200,
    loop: false,
    frames: [
      standing({ face: 'wink', arms: 'rightUp' }),
      standing({ face: 'wink', arms: 'up', bob: -1, antenna: 'antennaTilt' }),
      standing({ face: 'wink', arms: 'rightUp' }),
    ],
  },
  // Four clanks of 140 ms make the 560 ms guess motion.
  guess: {
    stepMs: 140,
    loop: false,
    frames: [
      standing({ face: 'think', dx: -1, props: [{ part: 'question', x: 20, y: 0 }] }),
      standing({ face: 'think', dx: 1, arms: 'up', antenna: 'antennaTilt', props: [{ part: 'spark', x: 0, y: 4 }] }),
      standing({ face: 'think', dx: -1, bob: 1, props: [{ part: 'spark', x: 20, y: 2 }] }),
      standing({ face: 'neutral', arms: 'rightUp', props: [{ part: 'question', x: 20, y: 0 }] }),
    ],
  },
  nap: {
    stepMs: 700,
    loop: true,
    frames: [
      standing({
        face: 'sleep',
        legs: 'legsSit',
        antenna: 'antennaOff',
        nod: 1,
        props: [{ part: 'zed', x: 20, y: 3 }],
      }),
      standing({
        face: 'sleep',
        legs: 'legsSit',
        antenna: 'antennaOff',
        nod: 1,
        props: [{ part: 'zed', x: 21, y: 0 }],
      }),
    ],
  },
  // Dealing a random composition's chips from a nap: one tap of the arm per 103 ms slot.
  deal: {
    stepMs: 103,
    loop: true,
    frames: [
      standing({ face: 'sleep', legs: 'legsSit', antenna: 'antennaOff', nod: 1, arms: 'rightUp' }),
      standing({ face: 'sleep', legs: 'legsSit', antenna: 'antennaTilt', nod: 1 }),
    ],
  },
  napAwake: {
    stepMs: 1000,
    loop: false,
    frames: [standing({ face: 'blank', legs: 'legsSit', antenna: 'antennaTilt' })],
  },
  headphones: { stepMs: 1000, loop: false, frames: [standing({ face: 'smug', headphones: true })] },
  listen: {
    stepMs: 400,
    loop: true,
    frames: [
      standing({ face: 'smug', headphones: true, props: [{ part: 'note', x: 0, y: 1 }] }),
      standing({
        face: 'sleep',
        headphones: true,
        nod: 1,
        antenna: 'antennaTilt',
        props: [{ part: 'note', x: 20, y: 0 }],
      }),
    ],
  },
  // The dice guest: winds up and throws in the 765 ms of its roll.
  dice: {
    stepMs: 190,
    loop: false,
    frames: [
      standing({ face: 'think', arms: 'rightUp' }),
      standing({ face: 'smug', arms: 'rightUp', bob: -1, props: [{ part: 'spark', x: 20, y: 7 }] }),
      standing({ face: 'panic', arms: 'up', dx: 1 }),
      standing({ face: 'wink', arms: 'leftUp' }),
    ],
  },
  // Six steps of 250 ms fill the 1,500 ms packing scene.
  pack: {
    stepMs: 250,
    loop: false,
    frames: [
      standing({ face: 'neutral', front: [box('boxOpen', 21)] }),
      standing({ face: 'smug', arms: 'up', front: [box('boxOpen', 21), { part: 'note', x: 10, y: 17 }] }),
      standing({ face: 'think', front: [box('boxClosed', 21)] }),
      standing({ face: 'think', arms: 'rightUp', front: [box('boxClosed', 21), { part: 'tapeRoll', x: 19, y: 6 }] }),
      standing({ face: 'smug', front: [box('boxTaped', 21)] }),
      standing({ face: 'wink', arms: 'up', bob: -1, front: [box('boxTaped', 20)] }),
    ],
  },
};

/** One step of the patrol's surprised leap, applied to the sprite's element as a transform. */
export interface RobotLeapStep {
  scaleX: number;
  scaleY: number;
  /** CSS pixels above the rail. */
  risePx: number;
  opacity: number;
}

/**
 * The leap in six steps of 80 ms (480 ms in all): a squash, a stretch up to 13 px, then the
 * robot shrinks to 55 % and fades out. Draw the `leap` pose's frames alongside.
 */
export const robotLeapSteps: readonly RobotLeapStep[] = [
  { scaleX: 1.15, scaleY: 0.8, risePx: 0, opacity: 1 },
  { scaleX: 0.85, scaleY: 1.2, risePx: 7, opacity: 1 },
  { scaleX: 0.9, scaleY: 1.05, risePx: 13, opacity: 0.9 },
  { scaleX: 0.78, scaleY: 0.78, risePx: 12, opacity: 0.65 },
  { scaleX: 0.66, scaleY: 0.66, risePx: 10, opacity: 0.35 },
  { scaleX: 0.55, scaleY: 0.55, risePx: 8, opacity: 0 },
];

/** The leap's step at `elapsedMs`; the last one holds once the 480 ms are over. */
export function robotLeapAt(elapsedMs: number): RobotLeapStep {
  const stepMs = 480 / robotLeapSteps.length;
  const i = Math.floor(Math.max(0, Number.isFinite(elapsedMs) ? elapsedMs : 0) / stepMs);
  return robotLeapSteps[Math.min(i, robotLeapSteps.length - 1)];
}
