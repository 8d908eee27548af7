// Plugs the dice into the page: every new set cancels a running roll, and so does the halt of
// the document; the reduced-motion preference switching on mid-roll lands it at once.
import { provide, subscribe } from '../../state/events';
import { runPendingDice, stopDiceRoll } from './dice';

export { buildDicePanel } from './dice';

export function initDice(): void {
  provide('finishPendingDice', runPendingDice);
  provide('cancelDiceRoll', () => stopDiceRoll(true));
  subscribe('setLeaving', () => stopDiceRoll(true));
  subscribe('halt', () => stopDiceRoll(true));
  if (typeof matchMedia === 'function') {
    matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', (event) => {
      if (event.matches) runPendingDice();
    });
  }
}
