// Plugs the dice into the page: cancels from every new set, the halt of the document, and the
// reduced-motion preference switching on mid-roll.
import { seams } from '../seams';
import { runPendingDice, stopDiceRoll } from './dice';

export function initDice(): void {
  seams.stopDiceRoll = stopDiceRoll;
  seams.finishPendingDice = runPendingDice;
  const other = seams.halt;
  seams.halt = () => {
    stopDiceRoll(true);
    other?.();
  };
  if (typeof matchMedia === 'function') {
    matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', (event) => {
      if (event.matches) runPendingDice();
    });
  }
}
