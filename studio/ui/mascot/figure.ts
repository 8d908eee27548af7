// One drawn robot on the page: a canvas showing a pose, advanced in whole frames by a timer
// (never interpolated). Drawn again when the device pixel ratio changes, so it stays crisp.
import {
  drawRobot,
  drawRobotProp,
  robotFrameAt,
  robotMoveAt,
  robotPoses,
  type RobotFace,
  type RobotMoveName,
  type RobotPose,
  type RobotPropName,
} from './sprites';

export interface FigureShow {
  face?: RobotFace;
  /** false: the first frame only (paused or reduced motion) */
  animate?: boolean;
  mirror?: boolean;
  /** a reaction's movement running `motionMs` from `moveFromMs` into the pose */
  move?: { name: RobotMoveName; motionMs: number; fromMs: number };
}

const figures = new Set<RobotFigure>();

export class RobotFigure {
  readonly canvas: HTMLCanvasElement;
  pose: RobotPose = 'idle';
  private options: FigureShow = {};
  private startedAt = 0;
  private timer = 0;

  constructor(
    canvas: HTMLCanvasElement,
    private readonly scale = 2,
  ) {
    this.canvas = canvas;
    figures.add(this);
  }

  /** Shows `pose` from its first frame. */
  show(pose: RobotPose, options: FigureShow = {}): void {
    this.stop();
    this.pose = pose;
    this.options = options;
    this.startedAt = performance.now();
    this.draw();
    const { frames, stepMs } = robotPoses[pose];
    if (options.animate === false) return;
    const moving = options.move !== undefined;
    if (frames.length < 2 && !moving) return;
    const tick = moving ? Math.min(stepMs, 250) : stepMs;
    this.timer = window.setInterval(() => this.draw(), tick);
  }

  /** Draws one chosen frame (a caller that steps the frames itself, as the patrol does). */
  frame(pose: RobotPose, frame: number, options: { face?: RobotFace; mirror?: boolean } = {}): void {
    this.stop();
    this.pose = pose;
    this.options = { ...options, animate: false };
    this.canvas.dataset.pose = pose;
    drawRobot(this.canvas, {
      pose,
      frame,
      face: options.face,
      scale: this.scale,
      dpr: window.devicePixelRatio || 1,
      mirror: options.mirror,
    });
  }

  /** Changes the face without restarting the pose. */
  setFace(face: RobotFace | undefined): void {
    this.options = { ...this.options, face };
    this.draw();
  }

  elapsed(): number {
    return performance.now() - this.startedAt;
  }

  stop(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = 0;
  }

  draw(): void {
    this.canvas.dataset.pose = this.pose;
    const elapsed = this.options.animate === false ? 0 : this.elapsed();
    const move = this.options.move;
    const offset = move ? robotMoveAt(move.name, elapsed - move.fromMs, move.motionMs) : undefined;
    drawRobot(this.canvas, {
      pose: this.pose,
      frame: robotFrameAt(this.pose, elapsed),
      face: this.options.face,
      scale: this.scale,
      dpr: window.devicePixelRatio || 1,
      mirror: this.options.mirror,
      offset,
    });
  }
}

export function drawProp(canvas: HTMLCanvasElement, prop: RobotPropName, scale = 2): void {
  drawRobotProp(canvas, prop, { scale, dpr: window.devicePixelRatio || 1 });
}

/** Redraws every figure when the window moves to a screen of another pixel ratio. */
export function followPixelRatio(): void {
  let ratio = window.devicePixelRatio;
  window.addEventListener('resize', () => {
    if (window.devicePixelRatio === ratio) return;
    ratio = window.devicePixelRatio;
    for (const figure of figures) figure.draw();
  });
}
