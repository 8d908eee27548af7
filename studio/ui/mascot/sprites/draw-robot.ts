// Draws one frame of the Junkbot onto a canvas, crisp at any device pixel ratio: every art
// pixel becomes a whole square of device pixels.
import { robotFaces, robotPalette, robotParts, robotScreenOffset, type RobotFace } from './robot-art';
import { robotCell, robotPoses, type RobotFrame, type RobotPose } from './robot-poses';
import { robotPropPalette, robotProps, type RobotPropName } from './robot-props';

export interface RobotDrawOptions {
  pose: RobotPose;
  /** Frame index; see robotFrameAt. Out-of-range indices wrap for loops, else hold the last. */
  frame?: number;
  /** A reaction's face instead of the pose's own. */
  face?: RobotFace;
  /** CSS pixels per art pixel (default 2). */
  scale?: number;
  /** The device pixel ratio (default window.devicePixelRatio, else 1). */
  dpr?: number;
  /** Faces the other way (walking back along the patrol rail). */
  mirror?: boolean;
  /** Moves the whole robot by whole art pixels (a reaction's movement, robotMoveAt). */
  offset?: { dx: number; dy: number };
}

/** Number of frames of a pose. */
export function robotFrameCount(pose: RobotPose): number {
  return robotPoses[pose].frames.length;
}

/** The frame a pose shows `elapsedMs` after it started: whole steps, looping or held. */
export function robotFrameAt(pose: RobotPose, elapsedMs: number): number {
  const { frames, stepMs, loop } = robotPoses[pose];
  const step = Math.floor(Math.max(0, Number.isFinite(elapsedMs) ? elapsedMs : 0) / stepMs);
  return loop ? step % frames.length : Math.min(step, frames.length - 1);
}

function frameOf(pose: RobotPose, index: number): RobotFrame {
  const { frames, loop } = robotPoses[pose];
  const i = Math.max(0, Math.floor(Number.isFinite(index) ? index : 0));
  return frames[loop ? i % frames.length : Math.min(i, frames.length - 1)];
}

/** Device pixels per art pixel: a whole number, at least 1. */
export function robotPixelUnit(scale: number, dpr: number): number {
  return Math.max(1, Math.round(scale * dpr));
}

function paintGrid(
  ctx: CanvasRenderingContext2D,
  grid: readonly string[],
  x0: number,
  y0: number,
  unit: number,
  mirror: boolean,
  cell: { width: number; height: number } = robotCell,
): void {
  for (let row = 0; row < grid.length; row++) {
    const line = grid[row];
    for (let col = 0; col < line.length; col++) {
      const colour = robotPalette[line[col]] ?? robotPropPalette[line[col]];
      if (!colour) continue;
      const x = x0 + col;
      const y = y0 + row;
      if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) continue;
      ctx.fillStyle = colour;
      ctx.fillRect((mirror ? cell.width - 1 - x : x) * unit, y * unit, unit, unit);
    }
  }
}

/** Sizes `canvas` for `cell` art pixels at a whole number of device pixels each. */
function prepare(
  canvas: HTMLCanvasElement,
  cell: { width: number; height: number },
  scale: number | undefined,
  dprOption: number | undefined,
): { ctx: CanvasRenderingContext2D | null; unit: number } {
  const asked = dprOption ?? (typeof window !== 'undefined' ? window.devicePixelRatio : 1);
  const dpr = asked > 0 ? asked : 1;
  const unit = robotPixelUnit(scale ?? 2, dpr);
  const width = cell.width * unit;
  const height = cell.height * unit;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  canvas.style.width = `${width / dpr}px`;
  canvas.style.height = `${height / dpr}px`;
  canvas.style.imageRendering = 'pixelated';
  const ctx = canvas.getContext('2d');
  if (ctx) {
    ctx.imageSmoothingEnabled = false;
    ctx.clearRect(0, 0, width, height);
  }
  return { ctx, unit };
}

/** The size of a prop's picture in art pixels. */
export const robotPropCell = { width: 8, height: 8 } as const;

/** Draws a reaction's prop onto its own canvas, at the robot's scale. */
export function drawRobotProp(
  canvas: HTMLCanvasElement,
  prop: RobotPropName,
  options: { scale?: number; dpr?: number; mirror?: boolean } = {},
): void {
  const { ctx, unit } = prepare(canvas, robotPropCell, options.scale, options.dpr);
  if (!ctx) return;
  paintGrid(ctx, robotProps[prop], 0, 0, unit, options.mirror === true, robotPropCell);
}

/**
 * Sizes `canvas` to the sprite's cell and draws the pose's frame. The backing store holds a
 * whole number of device pixels per art pixel; the CSS size follows from it.
 */
export function drawRobot(canvas: HTMLCanvasElement, options: RobotDrawOptions): void {
  const { ctx, unit } = prepare(canvas, robotCell, options.scale, options.dpr);
  if (!ctx) return;
  const frame = frameOf(options.pose, options.frame ?? 0);
  const dx = (frame.dx ?? 0) + Math.round(options.offset?.dx ?? 0);
  const dy = Math.round(options.offset?.dy ?? 0);
  const mirror = options.mirror === true;
  for (const placed of frame.parts) {
    paintGrid(ctx, robotParts[placed.part], placed.x + dx, placed.y + dy, unit, mirror);
    if (placed.part === 'head') {
      const face = robotFaces[options.face ?? frame.face];
      paintGrid(
        ctx,
        face,
        frame.head.x + robotScreenOffset.x + dx,
        frame.head.y + robotScreenOffset.y + dy,
        unit,
        mirror,
      );
    }
  }
}
