// The card `junkbot` under the text form: offered when a description or mood is not read, or
// when the robot is called by name; on request it guesses three sounds from the typed text.
// The card never takes the focus by itself; only a dismissal hands it back to the text field.
import { isRobotName, robotGuess, robotNextReaction, robotTextFits } from '../../bindings/mascot';
import { queueRecovery } from '../../state/bridge';
import { candidates, installSet } from '../../state/candidates';
import { item, type Entry } from '../../state/entry';
import { fields, type FieldId } from '../../state/fields';
import { readRobotSightings, recordRobotSighting, robot, setRobotCard, setRobotDeck } from '../../state/robot';
import { seeds } from '../../state/seeds';
import { lang } from '../texts';
import { el } from '../widgets/dom';
import { drawProp, RobotFigure } from './figure';
import { motionPaused, motionStill, motionToggle } from './motion';
import { opensProfile, profileOpen } from './profile';
import { reactionKeys, reactionLine, reactionOf, robotText } from './robot-texts';
import { hooks, scene } from './scene';
import { robotPoses, robotReactionArt, robotTimings, type RobotFace } from './sprites';
import { reducedMotion } from '../../state/edition';

export type OfferMode = 'word' | 'sentence' | 'mood';

interface Offer {
  mode: OfferMode;
  text: string;
  named: boolean;
}

const modeField: Record<OfferMode, FieldId> = { word: 'word-sfx', sentence: 'sentence-input', mood: 'mood-input' };

let offer: Offer | null = null;
/** the turn of this offer's last guess */
let robotLast: number | null = null;
let reaction: string | null = null;
let figure: RobotFigure | null = null;
const timers: number[] = [];
let departTimer = 0;

const node = (id: string) => document.getElementById(id);

export function inputMode(): OfferMode {
  const value = fields['word-input-mode'];
  return value === 'sentence' || value === 'mood' ? value : 'word';
}

/** The text of a mode's field as every reader takes it. */
function currentText(mode: OfferMode): string {
  return String(fields[modeField[mode]] ?? '')
    .normalize('NFKC')
    .trim();
}

export function buildCard(): HTMLElement {
  const canvas = el('canvas', { class: 'junkbot-canvas' });
  figure = new RobotFigure(canvas, 3);
  const picture = el(
    'button',
    {
      type: 'button',
      id: 'junkbot-picture',
      class: 'junkbot-picture robot-button',
      'aria-label': robotText('openProfile'),
    },
    canvas,
    el('canvas', { id: 'junkbot-prop', class: 'junkbot-prop', hidden: true, 'aria-hidden': 'true' }),
  );
  opensProfile(picture, 'word');
  const generate = el('button', {
    type: 'button',
    id: 'junkbot-generate',
    class: 'primary',
    text: robotText('generate'),
  });
  generate.addEventListener('click', generateRobot);
  const dismiss = el('button', { type: 'button', id: 'junkbot-dismiss', text: robotText('dismiss'), hidden: true });
  dismiss.addEventListener('click', dismissRobot);
  const listen = el('button', { type: 'button', id: 'junkbot-listen', text: robotText('listen'), hidden: true });
  listen.addEventListener('click', playLatest);
  return el(
    'section',
    { id: 'junkbot', class: 'junkbot', hidden: true, 'data-state': 'hidden', 'aria-labelledby': 'junkbot-name' },
    picture,
    el(
      'div',
      { class: 'junkbot-body' },
      el(
        'p',
        { class: 'junkbot-tag' },
        el('strong', { id: 'junkbot-name', text: robotText('name') }),
        ' ',
        el('span', { class: 'junkbot-role', text: robotText('tag') }),
      ),
      el(
        'div',
        { class: 'junkbot-lines', 'aria-live': 'polite' },
        el('p', { id: 'junkbot-line', class: 'junkbot-line' }),
        el('p', { id: 'junkbot-talk', class: 'junkbot-talk', hidden: true }),
        el('p', { id: 'junkbot-note', class: 'junkbot-note' }),
      ),
      el('div', { class: 'junkbot-actions' }, generate, dismiss, listen, motionToggle('card', 'junkbot-motion-toggle')),
    ),
  );
}

// ---- Motions ----

function clearTimers(): void {
  for (const t of timers.splice(0)) clearTimeout(t);
}

function later(ms: number, run: () => void): void {
  timers.push(window.setTimeout(run, ms));
}

function reactionFace(): RobotFace | undefined {
  const found = reaction ? reactionOf(reaction) : undefined;
  return found ? (found.face as RobotFace) : offer?.named && !reaction ? 'wink' : undefined;
}

/** Shows the prop of the current reaction (none without one); `running` while it moves. */
function paintProp(running: boolean): void {
  const canvas = node('junkbot-prop') as HTMLCanvasElement | null;
  if (!canvas) return;
  const prop = reaction ? robotReactionArt[reaction]?.prop : undefined;
  canvas.hidden = !prop;
  canvas.classList.toggle('running', running);
  if (prop) drawProp(canvas, prop, 3);
}

function idle(): void {
  if (!figure) return;
  const still = motionStill();
  figure.show(listeningNow() ? 'listen' : 'idle', { face: reactionFace(), animate: !still });
}

/** Plays a named motion of the card from its beginning; nothing moves while paused or reduced. */
function playMotion(name: 'wake' | 'name' | 'guess' | 'idle'): void {
  clearTimers();
  const card = node('junkbot');
  card?.setAttribute('data-motion', name);
  if (!figure) return;
  if (motionStill() || name === 'idle') {
    paintProp(false);
    if (reaction) bubble(true, false);
    idle();
    return;
  }
  if (name === 'guess') {
    const known = reaction ? reactionOf(reaction) : undefined;
    const motionMs = known?.motionMs ?? robotTimings.reactionMotionMs;
    const move = (reaction && robotReactionArt[reaction]?.move) || 'still';
    figure.show('guess', { face: 'think' });
    bubble(false);
    paintProp(false);
    later(robotTimings.guessRevealMs, () => {
      figure?.setFace(reactionFace());
      paintProp(true);
      bubble(true);
    });
    later(robotTimings.guessClankMs, () => {
      figure?.show('idle', {
        face: reactionFace(),
        move: { name: move, motionMs, fromMs: robotTimings.guessRevealMs - robotTimings.guessClankMs },
      });
    });
    later(robotTimings.guessRevealMs + motionMs, () => {
      paintProp(false);
      refreshCardListening();
    });
    return;
  }
  const { frames, stepMs } = robotPoses[name];
  figure.show(name, { face: reactionFace() });
  later(frames.length * stepMs, idle);
}

/** The speech bubble: shown with the reaction's line; `animate` brings it in over 760 ms. */
function bubble(visible: boolean, animate = true): void {
  const talk = node('junkbot-talk');
  if (!talk) return;
  const known = reaction ? reactionOf(reaction) : undefined;
  talk.hidden = !visible || !known;
  talk.textContent = known ? reactionLine(known) : '';
  talk.classList.remove('arriving');
  if (visible && animate && !motionStill()) {
    void talk.offsetWidth;
    talk.classList.add('arriving');
  }
}

function listeningNow(): boolean {
  return (
    scene.playing &&
    !profileOpen() &&
    !reducedMotion() &&
    !motionPaused() &&
    (scene.card === 'awaiting' || scene.card === 'result')
  );
}

/** The card's listening pose follows playback (only while no other motion runs). */
export function refreshCardListening(): void {
  if (!figure || scene.card === 'hidden' || scene.card === 'departing') return;
  // A motion that runs ends in idle(), which looks at the playback again.
  if (figure.pose === 'guess' || figure.pose === 'wake' || figure.pose === 'name') return;
  const want = listeningNow() ? 'listen' : 'idle';
  if (figure.pose !== want) idle();
}

// ---- States ----

function setState(state: typeof scene.card): void {
  scene.card = state;
  const card = node('junkbot');
  if (card) {
    card.hidden = state === 'hidden';
    card.dataset.state = state;
  }
  setRobotCard(state === 'awaiting' || state === 'result', state === 'awaiting' && offer?.named === true);
}

function setLines(line: string, note: string): void {
  const l = node('junkbot-line');
  if (l) l.textContent = line;
  const n = node('junkbot-note');
  if (n) n.textContent = note;
}

function show(id: string, visible: boolean, caption?: string): void {
  const b = node(id);
  if (!b) return;
  b.hidden = !visible;
  if (caption !== undefined) b.textContent = caption;
}

export function cardShown(): boolean {
  return scene.card !== 'hidden';
}

/** 1 to 200 UTF-16 code units with at least one letter or digit of any script. */
function eligible(typed: string): boolean {
  return robotTextFits(typed) && /[\p{L}\p{N}]/u.test(typed);
}

/** Offers the robot for the current text of `mode` (the text panel's sentence and mood modes,
 *  and a call by name in any mode). An ineligible text changes nothing. */
export function offerRobot(mode: OfferMode, named: boolean): void {
  const typed = currentText(mode);
  if (!eligible(typed)) return;
  cancelDeparture();
  resetLook();
  offer = { mode, text: typed, named };
  robotLast = null;
  reaction = null;
  bubble(false);
  paintProp(false);
  setLines(robotText(named ? 'lineNamed' : 'lineUnknown'), robotText(named ? 'noteNamed' : 'noteUnknown'));
  show('junkbot-listen', false);
  show('junkbot-generate', true, robotText('generate'));
  show('junkbot-dismiss', named);
  if (scene.diceRolling) hooks.stopDice();
  setState('awaiting');
  hooks.patrolCalled();
  playMotion(named ? 'name' : 'wake');
  hooks.refreshListening();
}

/** True when the current input is the robot's name; the robot has then been offered. */
export function callRobotByName(): boolean {
  const mode = inputMode();
  if (!isRobotName(currentText(mode))) return false;
  offerRobot(mode, true);
  return true;
}

/** Hides the card and drops the offer. */
export function clearRobot(): void {
  const wasShown = scene.card !== 'hidden';
  cancelDeparture();
  clearTimers();
  offer = null;
  robotLast = null;
  reaction = null;
  figure?.stop();
  resetLook();
  setState('hidden');
  if (wasShown) hooks.patrolEvaluate();
}

/** Undoes what a departure did to the card (its held height, fading, inert buttons). */
function resetLook(): void {
  const card = node('junkbot');
  if (!card) return;
  card.style.minHeight = '';
  card.classList.remove('departing');
  const actions = card.querySelector<HTMLElement>('.junkbot-actions');
  if (actions) actions.inert = false;
}

function cancelDeparture(): void {
  if (departTimer) clearTimeout(departTimer);
  departTimer = 0;
}

/** Shows the result state with the reaction `key` (a guess, or a robot set returning to view). */
export function showRobotResult(key: string, motion: 'guess' | 'idle' = 'idle'): void {
  cancelDeparture();
  reaction = reactionOf(key) ? key : null;
  setLines(robotText('lineResult'), robotText('noteResult'));
  show('junkbot-listen', true);
  show('junkbot-generate', offer !== null, robotText('guessAgain'));
  show('junkbot-dismiss', false);
  const wasHidden = scene.card === 'hidden';
  setState('result');
  if (motion === 'guess') {
    playMotion('guess');
  } else {
    bubble(true, false);
    paintProp(false);
    if (!timers.length) playMotion('idle');
  }
  if (wasHidden) hooks.patrolEvaluate();
  hooks.refreshListening();
}

/** The reaction deck: the next card (a fresh deck rereads the sightings first). */
function nextRobotReaction(): string | null {
  const known = reactionKeys();
  if (robot.robotDeck.deck.length === 0) readRobotSightings(known);
  const drawn = robotNextReaction(
    {
      deck: robot.robotDeck.deck,
      previous: robot.robotDeck.previous,
      sightings: robot.robotSightings,
    },
    seeds(1)[0],
  );
  if (!drawn.ok) return null;
  setRobotDeck({ deck: drawn.value.deck, previous: drawn.value.previous, total: known.size });
  return drawn.value.reaction;
}

/** "Make sounds anyway" and "Guess again": three sounds from the typed text. */
export function generateRobot(): void {
  if (!offer || inputMode() !== offer.mode || currentText(offer.mode) !== offer.text) return;
  const key = nextRobotReaction();
  if (!key) return;
  const fresh = seeds(3);
  const pace = Number(fields['word-speed']);
  const made = robotGuess(offer.text, {
    lang,
    previousTurn: robotLast,
    seeds: fresh,
    pacing: Number.isFinite(pace) ? Math.min(1.65, Math.max(0.65, pace)) : 1,
    reaction: key,
    ...(offer.named ? { named: true } : {}),
  });
  if (!made.ok) return;
  const guess = made.value;
  const entries: Entry[] = [];
  guess.candidates.forEach((c, i) => {
    const entry = item(c.p, fresh[i], c.description);
    if (entry) entries.push({ ...entry, robotMeta: c.robotMeta });
  });
  if (entries.length === 0) return;
  robotLast = guess.turn;
  showRobotResult(key, 'guess');
  recordRobotSighting(key, reactionKeys());
  installSet(entries, { mode: guess.mode, message: guess.message, logText: guess.logText });
}

/** "I didn’t call": the robot leaves, the focus goes back to the text field. */
export function dismissRobot(): void {
  if (!offer?.named || scene.card !== 'awaiting') return;
  const mode = offer.mode;
  offer = null;
  clearTimers();
  const card = node('junkbot');
  if (card) card.style.minHeight = `${card.offsetHeight}px`;
  reaction = null;
  figure?.show('idle', { face: 'blank', animate: false });
  setLines(robotText('lineDepart'), '');
  const actions = card?.querySelector<HTMLElement>('.junkbot-actions');
  if (actions) actions.inert = true;
  setState('departing');
  const still = motionStill();
  card?.classList.toggle('departing', !still);
  document.getElementById(modeField[mode])?.focus();
  queueRecovery();
  departTimer = window.setTimeout(
    () => {
      departTimer = 0;
      clearRobot();
      queueRecovery();
    },
    still ? robotTimings.departStillMs : robotTimings.departMs,
  );
}

/** "Play latest 3": brings the latest candidates of Make into view and gives their title the focus. */
function playLatest(): void {
  const section = node('make-audition');
  const title = node('make-audition-title');
  section?.scrollIntoView({ block: 'start', behavior: motionStill() ? 'instant' : 'smooth' });
  if (title) {
    if (!title.hasAttribute('tabindex')) title.setAttribute('tabindex', '-1');
    title.focus({ preventScroll: true });
  }
}

/** After a pause is lifted the card plays `idle`; a pause stops whatever it was doing. */
export function cardMotionChanged(paused: boolean): void {
  if (scene.card !== 'awaiting' && scene.card !== 'result') return;
  clearTimers();
  paintProp(false);
  if (!paused) bubble(scene.card === 'result', false);
  playMotion('idle');
}

/** A set was shown: the card closes unless the robot made it; a robot set from the history
 *  brings back its result (not for plain words unless it was a call by name). */
export function followSet(cause: string): void {
  const meta = candidates.all[0]?.robotMeta;
  if (cause === 'new' && meta && scene.card === 'result') return;
  if (cause === 'edit' && meta && scene.card !== 'hidden') return;
  if (cause === 'restore') {
    restoreRobotCard();
    return;
  }
  clearRobot();
  if (meta && cause === 'history' && (inputMode() !== 'word' || meta.named)) showRobotResult(meta.reaction);
}

/** The card as a restored work state left it: a pending call by name is offered again; else a
 *  visible robot result comes back (not for plain words unless it was a call by name). */
export function restoreRobotCard(): void {
  const visible = robot.robotCardVisible;
  const namedCall = robot.robotNameCalled;
  clearRobot();
  if (namedCall) {
    callRobotByName();
    return;
  }
  const meta = candidates.all[0]?.robotMeta;
  if (visible !== false && meta && (inputMode() !== 'word' || meta.named)) showRobotResult(meta.reaction);
}
