// The patrol: the robot walks across a rail in the Make header, linearly from just outside one
// end to the other, rests 920 ms and walks back. Its position and frames advance in whole
// steps. It walks only when nothing else needs the robot; it stands parked while motion is
// paused or reduced, and leaps away when the card is offered while it is inside the rail.
import { robotPatrolPassMs } from '../../bindings/mascot';
import { workspace } from '../../state/workspace';
import { el } from '../widgets/dom';
import { RobotFigure } from './figure';
import { motionStill, motionToggle } from './motion';
import { opensProfile, profileOpen } from './profile';
import { robotText } from './robot-texts';
import { scene } from './scene';
import { robotFrameAt, robotLeapAt, robotTimings } from './sprites';
import { reducedMotion } from '../../state/edition';

type Phase = 'off' | 'walking' | 'resting' | 'parked' | 'leaping';

const tickMs = 50;
const scale = 2;
/** the sprite's width on the page (24 art pixels) */
const walkerPx = 24 * scale;

let figure: RobotFigure | null = null;
let started = false;
let phase: Phase = 'off';
let direction = 1;
let progress = 0;
let walkedMs = 0;
let listenedMs = 0;
let timer = 0;
let restTimer = 0;
let hovered = false;
let focused = false;
let railOnScreen = true;
/** another feature asked the robot to stand still (the `hold` hook) */
let heldByRequest = false;

const rail = () => document.getElementById('robot-patrol');
const walker = () => document.getElementById('robot-walker');

export function buildPatrol(): HTMLElement {
  const canvas = el('canvas', { class: 'robot-walker-canvas' });
  figure = new RobotFigure(canvas, scale);
  const button = el(
    'button',
    {
      type: 'button',
      id: 'robot-walker',
      class: 'robot-walker robot-button',
      'aria-label': robotText('openProfile'),
      hidden: true,
    },
    canvas,
  );
  opensProfile(button, 'walk');
  button.addEventListener('pointerenter', () => {
    hovered = true;
  });
  button.addEventListener('pointerleave', () => {
    hovered = false;
  });
  button.addEventListener('focus', () => {
    focused = true;
    // A focused robot stays where the user can see it.
    if (phase === 'walking') {
      progress = Math.min(0.9, Math.max(0.1, progress));
      place();
    }
  });
  button.addEventListener('blur', () => {
    focused = false;
  });
  return el(
    'div',
    { id: 'robot-patrol', class: 'robot-rail', 'data-phase': 'off' },
    el('div', { class: 'robot-rail-track' }, button),
    motionToggle('stroll', 'robot-patrol-toggle'),
  );
}

function railWidth(): number {
  return rail()?.querySelector<HTMLElement>('.robot-rail-track')?.clientWidth ?? 0;
}

/** Left edge of the walker in CSS pixels, in whole art pixels. */
function position(): number {
  const width = railWidth();
  const from = direction > 0 ? -walkerPx : width;
  const to = direction > 0 ? width : -walkerPx;
  const x = from + (to - from) * progress;
  return Math.round(x / scale) * scale;
}

function setPhase(next: Phase): void {
  phase = next;
  rail()?.setAttribute('data-phase', next);
}

function place(): void {
  const button = walker();
  if (!button) return;
  button.style.transform = `translateX(${position()}px)`;
}

function listeningHold(): boolean {
  return scene.playing && !profileOpen() && !reducedMotion() && progress >= 0.08 && progress <= 0.92;
}

function holding(): boolean {
  return (
    heldByRequest ||
    hovered ||
    focused ||
    profileOpen() ||
    listeningHold() ||
    scene.diceRolling ||
    !railOnScreen ||
    document.visibilityState !== 'visible'
  );
}

function drawWalker(): void {
  if (!figure) return;
  const listening = scene.playing && !profileOpen() && !reducedMotion();
  if (listening) listenedMs += tickMs;
  const pose = listening ? 'listen' : 'walk';
  // Frames follow the distance walked, so a held robot holds its step.
  figure.frame(pose, robotFrameAt(pose, listening ? listenedMs : walkedMs), { mirror: direction < 0 });
}

function tick(): void {
  if (phase !== 'walking') return;
  if (!holding()) {
    const pass = robotPatrolPassMs(railWidth());
    progress = Math.min(1, progress + tickMs / pass);
    walkedMs += tickMs;
  }
  place();
  drawWalker();
  if (progress >= 1) {
    stopTimer();
    setPhase('resting');
    walker()?.setAttribute('hidden', '');
    restTimer = window.setTimeout(() => {
      restTimer = 0;
      direction = -direction;
      progress = 0;
      beginPass();
    }, robotTimings.patrolRestMs);
  }
}

function stopTimer(): void {
  if (timer) clearInterval(timer);
  timer = 0;
  if (restTimer) clearTimeout(restTimer);
  restTimer = 0;
}

function beginPass(): void {
  const button = walker();
  if (!button) return;
  setPhase('walking');
  button.hidden = false;
  button.style.opacity = '';
  place();
  drawWalker();
  timer = window.setInterval(tick, tickMs);
}

function mayShow(): boolean {
  return started && workspace.page === 'make' && scene.card === 'hidden';
}

/** Decides again whether the robot walks, stands parked or is away. */
export function evaluatePatrol(): void {
  if (phase === 'leaping') return;
  const button = walker();
  if (!button) return;
  if (!mayShow()) {
    stopTimer();
    setPhase('off');
    button.hidden = true;
    return;
  }
  if (motionStill()) {
    stopTimer();
    setPhase('parked');
    button.hidden = false;
    button.style.opacity = '';
    direction = 1;
    progress = 0.1;
    place();
    figure?.show('park', { animate: false });
    return;
  }
  if (phase === 'walking' || phase === 'resting') return;
  if (phase === 'off') direction = Math.random() < 0.5 ? 1 : -1;
  progress = 0;
  walkedMs = 0;
  beginPass();
}

/** The card was offered: a robot well inside the rail leaps in surprise and leaves. */
export function patrolCalled(): void {
  const button = walker();
  if (!button || phase !== 'walking') {
    evaluatePatrol();
    return;
  }
  const x = position();
  const inside = x > 7 && x + walkerPx < railWidth() - 7;
  stopTimer();
  if (!inside) {
    evaluatePatrol();
    return;
  }
  setPhase('leaping');
  figure?.show('leap', { mirror: direction < 0 });
  const began = performance.now();
  const step = () => {
    const elapsed = performance.now() - began;
    const leap = robotLeapAt(elapsed);
    button.style.transform = `translateX(${x}px) translateY(${-leap.risePx}px) scale(${leap.scaleX}, ${leap.scaleY})`;
    button.style.opacity = String(leap.opacity);
    if (elapsed >= robotTimings.patrolLeapMs) {
      stopTimer();
      setPhase('off');
      button.hidden = true;
      button.style.opacity = '';
      evaluatePatrol();
    }
  };
  step();
  timer = window.setInterval(step, robotTimings.patrolLeapMs / 6);
}

/** The host page shows the studio: the patrol may begin. */
export function startPatrol(): void {
  started = true;
  evaluatePatrol();
}

/** The document is retired: the robot stops where it is. */
export function stopPatrol(): void {
  started = false;
  stopTimer();
  setPhase('off');
  const button = walker();
  if (button) button.hidden = true;
}

/** The patrol's hooks: `start` (the host page showed the studio), `soon` (re-evaluate after the
 *  current task: a workspace switch, the dice), `called` (the card was offered), `stop` (the
 *  document is retired) and `hold` (stand still while true). */
export const robotPatrol = {
  start: startPatrol,
  soon: () => {
    window.setTimeout(evaluatePatrol, 0);
  },
  called: patrolCalled,
  stop: stopPatrol,
  hold: (on: boolean) => {
    heldByRequest = on;
  },
};

/** The rail sits in the Make header, or before the text panel on a narrow window. */
function placeRail(narrow: boolean): void {
  const node = rail();
  if (!node) return;
  const form = document.getElementById('text-form');
  const head = document.querySelector('#work-make .workspace-head');
  if (narrow && form) form.before(node);
  else head?.append(node);
}

export function initPatrol(): void {
  const narrow = matchMedia('(max-width: 690px)');
  placeRail(narrow.matches);
  narrow.addEventListener('change', (event) => placeRail(event.matches));
  document.addEventListener('visibilitychange', evaluatePatrol);
  const node = rail();
  if (node && typeof IntersectionObserver === 'function') {
    new IntersectionObserver((seen) => {
      railOnScreen = seen.some((s) => s.isIntersecting);
    }).observe(node);
  }
}
