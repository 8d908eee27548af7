// The one pause of every robot animation and the platform's reduced-motion preference. Every
// pause control (the card's, the nap's, the small Ⅱ/▶ ones, the stroll's) flips the same flag
// and follows it.
import { queueRecovery } from '../../state/bridge';
import { reducedMotion } from '../../state/edition';
import { subscribe } from '../../state/events';
import { robot, setRobotDeck, setRobotMotionPaused, storedRobotMotionPaused } from '../../state/robot';
import { el } from '../widgets/dom';
import { robotText } from './robot-texts';

export type MotionToggleKind = 'card' | 'small' | 'stroll';

export function motionPaused(): boolean {
  return robot.robotDeck.paused;
}

/** No robot animation runs: paused by the user or reduced by the platform. */
export function motionStill(): boolean {
  return motionPaused() || reducedMotion();
}

/** At start the stored flag decides; anything unreadable counts as not paused. */
export function readMotionPreference(): void {
  setRobotDeck({ paused: storedRobotMotionPaused() === true });
}

export function flipRobotMotion(): void {
  setRobotMotionPaused(!motionPaused());
  queueRecovery();
}

function label(kind: MotionToggleKind, paused: boolean): { caption: string; name: string } {
  if (kind === 'card') {
    const caption = robotText(paused ? 'resumeAnimation' : 'pauseAnimation');
    return { caption, name: caption };
  }
  return {
    caption: robotText(paused ? 'resumeCaption' : 'pauseCaption'),
    name: robotText(
      kind === 'stroll' ? (paused ? 'resumeStroll' : 'pauseStroll') : paused ? 'resumeMotion' : 'pauseMotion',
    ),
  };
}

function paint(button: HTMLElement): void {
  const kind = button.dataset.robotMotion as MotionToggleKind;
  const paused = motionPaused();
  const { caption, name } = label(kind, paused);
  button.textContent = caption;
  button.setAttribute('aria-pressed', String(paused));
  if (kind !== 'card') {
    button.title = name;
    button.setAttribute('aria-label', name);
  }
}

/** A pause control of one kind; it follows the shared flag. */
export function motionToggle(kind: MotionToggleKind, id?: string): HTMLButtonElement {
  const button = el('button', {
    type: 'button',
    id,
    class: `robot-motion robot-motion-${kind}`,
    'data-robot-motion': kind,
  });
  button.addEventListener('click', flipRobotMotion);
  paint(button);
  return button;
}

export function initMotionToggles(): void {
  subscribe('mascotMotion', () => {
    for (const button of document.querySelectorAll<HTMLElement>('[data-robot-motion]')) paint(button);
  });
}

/** Calls `listener` when the platform's reduced-motion preference changes. */
export function onReducedMotionChange(listener: () => void): void {
  if (typeof matchMedia === 'function')
    matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', listener);
}
