// The result line (`word-result`) under the text panel's controls: one polite live region,
// marked as a success or as an error.
import { textMessages } from '../../bindings/text';
import { lang } from '../texts';

function line(): HTMLElement | null {
  return document.getElementById('word-result');
}

/** Drops both marks and shows `message`. */
export function resultText(message: string): void {
  const node = line();
  if (!node) return;
  node.classList.remove('success', 'error');
  node.textContent = message;
}

export function resultSuccess(message: string): void {
  resultText(message);
  line()?.classList.add('success');
}

export function resultError(message: string): void {
  resultText(message);
  line()?.classList.add('error');
}

export function clearSuccessMark(): void {
  line()?.classList.remove('success');
}

/** Sound-word mode's own text, shown at start and whenever that mode comes back. */
export function wordDefaultText(): string {
  return textMessages(lang).wordDefault;
}
