// The profile dialog (`robot-profile`): the sightings list with its count and crown, and a quip
// that depends on where the robot was clicked. Focus goes back to a robot opened by keyboard;
// one opened by a pointer only loses focus.
import { robot } from '../../state/robot';
import { el } from '../widgets/dom';
import { RobotFigure } from './figure';
import { motionStill } from './motion';
import { reactionKeys, reactionLine, reactionTable, robotQuip, robotText } from './robot-texts';
import { readRobotSightings } from '../../state/robot';

export type RobotPlace = 'walk' | 'nap' | 'ship' | 'review' | 'word';

const opened = new Map<RobotPlace, number>();
let opener: { button: HTMLElement; keyboard: boolean; place: RobotPlace } | null = null;
const openListeners: ((open: boolean, place: RobotPlace) => void)[] = [];

function dialog(): HTMLDialogElement | null {
  return document.getElementById('robot-profile') as HTMLDialogElement | null;
}

export function profileOpen(): boolean {
  return dialog()?.open === true;
}

export function profilePlace(): RobotPlace | null {
  return profileOpen() ? (opener?.place ?? null) : null;
}

/** The patrol, the nap and the listening poses follow the dialog. */
export function onProfile(listener: (open: boolean, place: RobotPlace) => void): void {
  openListeners.push(listener);
}

export function buildProfile(): HTMLDialogElement {
  const close = el('button', {
    type: 'button',
    id: 'robot-profile-close',
    class: 'robot-profile-close',
    text: robotText('profileClose'),
  });
  const canvas = el('canvas', { class: 'robot-profile-picture', 'aria-hidden': 'true' });
  new RobotFigure(canvas, 2).show('idle', { face: 'smug', animate: false });
  const picture = canvas;
  const node = el(
    'dialog',
    { id: 'robot-profile', class: 'robot-profile', 'aria-labelledby': 'robot-profile-title' },
    el(
      'header',
      { class: 'robot-profile-head' },
      picture,
      el('p', { class: 'kicker', text: robotText('profileKicker') }),
      el('h2', { id: 'robot-profile-title', text: robotText('name') }),
      close,
    ),
    el('p', { id: 'robot-profile-quip', class: 'robot-profile-quip' }),
    el(
      'details',
      { class: 'robot-sightings', open: true },
      el(
        'summary',
        {},
        el('span', { text: robotText('sightingsTitle') }),
        ' ',
        el('span', { id: 'robot-sightings-count', class: 'robot-sightings-count' }),
        ' ',
        el('span', {
          id: 'robot-sightings-crown',
          class: 'robot-crown',
          role: 'img',
          'aria-label': robotText('sightingsCrown'),
          text: '♛',
          hidden: true,
        }),
      ),
      el('p', { class: 'hint', text: robotText('sightingsHelp') }),
      el('ol', { id: 'robot-sightings-list', class: 'robot-sightings-list' }),
    ),
  );
  close.addEventListener('click', () => node.close());
  node.addEventListener('close', closed);
  return node;
}

function refreshSightings(): void {
  const seen = new Set(readRobotSightings(reactionKeys()));
  const table = reactionTable();
  const count = table.filter((r) => seen.has(r.key)).length;
  const countNode = document.getElementById('robot-sightings-count');
  if (countNode) countNode.textContent = `${count}/${table.length}`;
  const crown = document.getElementById('robot-sightings-crown');
  if (crown) crown.hidden = count !== table.length || table.length === 0;
  document.getElementById('robot-sightings-list')?.replaceChildren(
    ...table.map((r, i) => {
      const sighted = seen.has(r.key);
      return el(
        'li',
        { class: sighted ? 'seen' : 'unseen', 'data-reaction': r.key },
        el('span', { class: 'robot-sighting-no', text: String(i + 1).padStart(2, '0') }),
        ' ',
        el('span', { class: 'robot-sighting-line', text: sighted ? reactionLine(r) : robotText('notSpotted') }),
      );
    }),
  );
}

/** Opens the dialog for the robot `button` of `place` (nothing when it is already open). */
export function openProfile(button: HTMLElement, place: RobotPlace, keyboard: boolean): void {
  const node = dialog();
  if (!node || node.open) return;
  refreshSightings();
  const times = opened.get(place) ?? 0;
  opened.set(place, times + 1);
  const quip = document.getElementById('robot-profile-quip');
  if (quip) quip.textContent = robotQuip(place, times);
  opener = { button, keyboard, place };
  node.classList.toggle('pop', !motionStill());
  node.showModal();
  document.getElementById('robot-profile-close')?.focus();
  for (const listener of openListeners) listener(true, place);
}

function closed(): void {
  const was = opener;
  for (const listener of openListeners) listener(false, was?.place ?? 'word');
  if (!was) return;
  // The dialog gives the focus back to its opener by itself; after a pointer click that
  // robot should not keep a focus ring it never asked for.
  if (was.keyboard) was.button.focus();
  else was.button.blur();
}

/** Makes a robot picture open the profile; keyboard activation (Enter, Space) arrives as a
 *  click without pointer detail. */
export function opensProfile(button: HTMLElement, place: RobotPlace | (() => RobotPlace)): void {
  button.addEventListener('click', (event) => {
    openProfile(button, typeof place === 'function' ? place() : place, event.detail === 0);
  });
}

/** The sightings as the profile counts them (for the card and the tests). */
export function sightingCount(): number {
  return robot.robotSightings.length;
}
