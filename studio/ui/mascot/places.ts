// The robot as decoration in the other workspaces: headphones in Compare & Edit, napping (and
// dealing the chips of a random composition) in Layer, packing boxes in Finish after a
// download, and the small guest beside the die. Each opens the profile when clicked.
import { robotLayerDeal } from '../../bindings/mascot';
import { reducedMotion } from '../../state/edition';
import { workspace } from '../../state/workspace';
import { el } from '../widgets/dom';
import { RobotFigure } from './figure';
import { motionPaused, motionStill, motionToggle } from './motion';
import { opensProfile, profileOpen, profilePlace, type RobotPlace } from './profile';
import { robotText } from './robot-texts';
import { scene } from './scene';
import { robotTimings } from './sprites';

interface Place {
  figure: RobotFigure;
  button: HTMLButtonElement;
}

function robotButton(id: string, place: RobotPlace, scale: number, extraClass = ''): Place {
  const canvas = el('canvas', { class: 'robot-canvas' });
  const figure = new RobotFigure(canvas, scale);
  const button = el(
    'button',
    { type: 'button', id, class: `robot-button ${extraClass}`.trim(), 'aria-label': robotText('openProfile') },
    canvas,
  );
  opensProfile(button, place);
  return { figure, button };
}

let review: Place | null = null;
let nap: Place | null = null;
let ship: Place | null = null;
let floater: Place | null = null;
let dice: Place | null = null;
let dealTimer = 0;
let shipTimer = 0;

/** A sound plays and the dialog is closed and motion is not reduced. */
function hearing(): boolean {
  return scene.playing && !profileOpen() && !reducedMotion();
}

export function buildPlaces(): void {
  review = robotButton('robot-review', 'review', 2);
  document
    .querySelector('#work-review .workspace-head')
    ?.append(
      el('div', { class: 'robot-spot robot-spot-review' }, review.button, motionToggle('small', 'robot-review-toggle')),
    );
  nap = robotButton('robot-nap', 'nap', 2);
  document
    .querySelector('#work-studio .workspace-head')
    ?.append(el('div', { class: 'robot-spot robot-spot-nap' }, nap.button, motionToggle('small', 'robot-nap-toggle')));
  ship = robotButton('robot-ship', 'ship', 2);
  document
    .querySelector('#work-finish .workspace-head')
    ?.append(
      el(
        'div',
        { class: 'robot-spot robot-spot-ship' },
        ship.button,
        motionToggle('small', 'robot-ship-toggle'),
        el('p', { id: 'robot-ship-stamp', class: 'robot-stamp', hidden: true, text: robotText('shippingStamp') }),
      ),
    );
  floater = robotButton('robot-ship-float', 'ship', 1, 'robot-float');
  floater.button.hidden = true;
  document.body.append(floater.button);
  const slot = document.querySelector('[data-robot-slot="dice"]');
  if (slot) {
    dice = robotButton('robot-dice', 'word', 1, 'robot-dice-guest');
    slot.append(dice.button);
  }
  paintPlaces();
}

/** Poses of every decoration from the current facts (playback, dialog, pause, scenes). */
export function paintPlaces(): void {
  const still = motionStill();
  if (review) {
    const listening = hearing() && workspace.page === 'review';
    review.figure.show(listening ? 'listen' : 'headphones', {
      face: listening ? undefined : 'smug',
      animate: listening && !still,
    });
  }
  if (nap && !dealTimer) {
    const awake = profileOpen() && profilePlace() === 'nap';
    const listening = hearing() && !motionPaused() && workspace.page === 'studio';
    nap.figure.show(awake ? 'napAwake' : listening ? 'listen' : 'nap', { animate: !still });
  }
  if (ship && !shipTimer) {
    const listening = hearing() && !motionPaused() && workspace.page === 'finish';
    ship.figure.show(listening ? 'listen' : 'idle', { animate: !still && listening });
  }
  if (dice) dice.figure.show('dice', { animate: scene.diceRolling && !still });
}

/** Entirely visible below the fixed top bar. */
function onScreen(node: HTMLElement | undefined): boolean {
  if (!node || node.offsetParent === null) return false;
  const box = node.getBoundingClientRect();
  const dock = document.querySelector('.top-bar')?.getBoundingClientRect().bottom ?? 0;
  return box.top >= dock && box.bottom <= window.innerHeight && box.left >= 0 && box.right <= window.innerWidth;
}

/** The random composition's deal: the napping robot deals the chips; answers each new layer's delay. */
export function prepareLayerDeal(n: number, outgoing: number): (index: number) => number {
  stopLayerDeal();
  const visible = onScreen(nap?.button);
  const made = robotLayerDeal(n, outgoing, visible);
  const deal = made.ok ? made.value : null;
  if (!deal) return () => 0;
  if (!motionStill() && nap) {
    nap.figure.show('deal');
    dealTimer = window.setTimeout(() => {
      dealTimer = 0;
      paintPlaces();
    }, deal.clearMs);
  }
  const lead = deal.leadMs;
  const start = deal.startMs;
  const taps = deal.taps;
  return (index: number) =>
    deal.layerDelayMs[index] ?? lead + start + Math.round((index * (taps - 1)) / Math.max(1, n - 1)) * 103;
}

export function stopLayerDeal(): void {
  if (!dealTimer) return;
  clearTimeout(dealTimer);
  dealTimer = 0;
  paintPlaces();
}

/** After a WAV or ZIP download while Finish is shown: the packing scene, or a small floating robot. */
export function robotShipping(type: string): void {
  if (type !== 'audio/wav' && type !== 'application/zip') return;
  if (workspace.page !== 'finish') return;
  clearRobotShipping();
  const stamp = document.getElementById('robot-ship-stamp');
  if (ship && onScreen(ship.button)) {
    if (stamp) stamp.hidden = false;
    if (!motionStill()) ship.figure.show('pack');
    else ship.figure.show('idle', { animate: false });
    ship.button.parentElement?.setAttribute('data-shipping', 'pack');
  } else if (floater) {
    floater.button.hidden = false;
    floater.figure.show('pack', { animate: !motionStill() });
  }
  shipTimer = window.setTimeout(clearRobotShipping, robotTimings.shippingMs);
}

export function clearRobotShipping(): void {
  if (shipTimer) clearTimeout(shipTimer);
  shipTimer = 0;
  const stamp = document.getElementById('robot-ship-stamp');
  if (stamp) stamp.hidden = true;
  ship?.button.parentElement?.removeAttribute('data-shipping');
  if (floater) floater.button.hidden = true;
  floater?.figure.stop();
  paintPlaces();
}

/** A pause stops the deal and the shipping scene. */
export function placesMotionChanged(paused: boolean): void {
  if (paused) {
    stopLayerDeal();
    clearRobotShipping();
  }
  paintPlaces();
}
