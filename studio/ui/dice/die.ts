// The die: a 3 × 3 grid of pips showing the usual faces.
import { el } from '../widgets/dom';

/** Lit cells (0..8, row by row) of faces 1 to 6. */
const faces: readonly (readonly number[])[] = [
  [4],
  [0, 8],
  [0, 4, 8],
  [0, 2, 6, 8],
  [0, 2, 4, 6, 8],
  [0, 2, 3, 5, 6, 8],
];

export function buildDie(face: number): HTMLElement {
  const die = el('div', { class: 'die', 'aria-hidden': 'true' });
  for (let i = 0; i < 9; i++) die.append(el('span', { class: 'pip' }));
  showFace(die, face);
  return die;
}

export function showFace(die: HTMLElement, face: number): void {
  const lit = faces[(face - 1 + 6) % 6];
  die.dataset.face = String(face);
  die.querySelectorAll('.pip').forEach((pip, i) => pip.classList.toggle('on', lit.includes(i)));
}
