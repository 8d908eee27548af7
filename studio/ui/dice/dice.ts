// The dice panel of Create: one roll makes three clearly different random sounds. The roll
// tumbles for 485 ms (765 ms when the mascot rolls) with the face advancing every 75 ms, then
// installs its set; any other new set meanwhile cancels it, so a cancelled roll never lands.
// The timers and the face shown belong to this view: they are not part of the work.
import { randomDirections, refillDiceBag } from '../../bindings/dice';
import { tables } from '../../bindings/tables';
import { currentPurpose, installSet } from '../../state/candidates';
import { reducedMotion } from '../../state/edition';
import { item, type Entry } from '../../state/entry';
import { provider } from '../../state/events';
import { fields } from '../../state/fields';
import { logMessage } from '../../state/log-catalogue';
import { mascotRolling, takeDiceTurn } from '../../state/robot';
import { seeds } from '../../state/seeds';
import { workspace } from '../../state/workspace';
import { label, lang, text } from '../texts';
import { letters } from '../widgets/colours';
import { el, option } from '../widgets/dom';
import { bindField } from '../widgets/field-binding';
import { buildDie, showFace } from './die';

const rollMs = { plain: 485, mascot: 765 };
const faceStepMs = 75;

let diceTimer = 0;
let diceFaces = 0;
let finishPendingDice: (() => void) | null = null;
let shownFace = 5;

const node = (id: string) => document.getElementById(id);

function setStatus(message: string): void {
  const line = node('dice-status');
  if (line) line.textContent = message;
}

function face(value: number): void {
  shownFace = value;
  const die = document.querySelector<HTMLElement>('#dice-panel .die');
  if (die) showFace(die, value);
}

export function buildDicePanel(): HTMLElement {
  const scope = bindField(
    el('select', { id: 'dice-scope' }, option('all', text.diceScopeAll), option('locked', text.diceScopeLocked)),
  );
  const roll = el('button', {
    type: 'button',
    id: 'dice-roll',
    class: 'primary',
    'aria-disabled': 'false',
    text: text.diceRoll,
  });
  roll.addEventListener('click', rollDice);
  return el(
    'div',
    { id: 'dice-panel', class: 'panel dice-panel', 'aria-labelledby': 'dice-title' },
    el(
      'div',
      { class: 'dice-stage' },
      buildDie(shownFace),
      // The mascot's small figure stands here once it arrives.
      el('span', { class: 'dice-robot', 'data-robot-slot': 'dice' }),
    ),
    el(
      'div',
      { class: 'dice-body' },
      el('p', { class: 'kicker', text: text.diceKicker }),
      el('h3', { id: 'dice-title', class: 'panel-title', text: text.diceTitle }),
      el(
        'div',
        { class: 'dice-controls' },
        el('label', { class: 'field' }, el('span', { text: text.diceScope }), scope),
        roll,
      ),
      el('p', { id: 'dice-status', class: 'status-line', role: 'status', 'aria-live': 'polite', text: text.diceIntro }),
    ),
  );
}

/** Whether the mascot takes this turn; no turn is used while it cannot roll or Create is hidden. */
function startDiceRobot(): boolean {
  if (!provider('mascotMayRoll')?.() || workspace.page !== 'make') return false;
  if (!takeDiceTurn((after) => refillDiceBag(seeds(1)[0], after))) return false;
  node('dice-panel')?.setAttribute('data-junkbot-roll', 'true');
  mascotRolling(true);
  return true;
}

export function rollDice(): void {
  if (diceTimer) return;
  const seed = seeds(1)[0];
  const scope = fields['dice-scope'] === 'locked' ? 'locked' : 'all';
  const purpose = currentPurpose();
  const finish = () => {
    stopDiceRoll(false);
    const roll = randomDirections(scope, purpose, seed);
    if (!roll.ok) {
      setStatus(roll.error);
      return;
    }
    face(roll.value.face);
    const t = tables();
    const kindLabel = (key: string) => {
      const kind = t.kinds.find((k) => k.key === key);
      return kind ? label(kind.label) : key;
    };
    const voiceLabel = (key: string) => {
      const voice = t.voices.find((v) => v.key === key);
      return voice ? label(voice.label) : key;
    };
    const entries: Entry[] = [];
    for (const c of roll.value.candidates) {
      const made = item(c.recipe, c.recipe.seed, label(c.description));
      if (made) entries.push(made);
    }
    const purposes = entries.map((e) => kindLabel(e.p.kind));
    installSet(entries, {
      mode: text.modeDice,
      message: text.diceSetStatus,
      logText: logMessage(3, lang, {
        number: roll.value.face,
        purpose: purposes[0] ?? '',
        purpose2: purposes[1] ?? '',
        purpose3: purposes[2] ?? '',
      }),
    });
    setStatus(
      text.diceRolled(
        roll.value.face,
        entries.map((e, i) => ({
          letter: letters[i],
          purpose: kindLabel(e.p.kind),
          voice: voiceLabel(e.p.voice),
        })),
      ),
    );
  };
  if (reducedMotion()) {
    finish();
    return;
  }
  const mascot = startDiceRobot();
  node('dice-roll')?.setAttribute('aria-disabled', 'true');
  setStatus(mascot ? text.diceRobotRolling : text.diceRolling);
  const die = document.querySelector<HTMLElement>('#dice-panel .die');
  if (die) {
    die.classList.remove('rolling', 'mascot');
    void die.offsetWidth; // restart the tumble
    die.classList.add('rolling');
    die.classList.toggle('mascot', mascot);
  }
  diceFaces = window.setInterval(() => face((shownFace % 6) + 1), faceStepMs);
  finishPendingDice = finish;
  diceTimer = window.setTimeout(finish, mascot ? rollMs.mascot : rollMs.plain);
}

/** Ends a roll; `cancelled` when another set took over (its result is never installed). */
export function stopDiceRoll(cancelled: boolean): void {
  finishPendingDice = null;
  if (!diceTimer) return;
  clearTimeout(diceTimer);
  clearInterval(diceFaces);
  diceTimer = 0;
  diceFaces = 0;
  const panel = node('dice-panel');
  if (panel?.hasAttribute('data-junkbot-roll')) {
    panel.removeAttribute('data-junkbot-roll');
    mascotRolling(false);
  }
  document.querySelector('#dice-panel .die')?.classList.remove('rolling', 'mascot');
  node('dice-roll')?.setAttribute('aria-disabled', 'false');
  if (cancelled) setStatus(text.diceStopped);
}

/** Runs a pending finish step now (reduced motion switched on, or the language switch). */
export function runPendingDice(): boolean {
  if (!finishPendingDice) return false;
  finishPendingDice();
  return true;
}
