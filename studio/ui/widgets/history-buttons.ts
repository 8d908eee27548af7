// "↶ Previous 3" / "↷ Next 3": one pair in Create's panel and one in Compare & Edit. Each pair
// follows the candidate history through `setChanged`.
import { candidates, stepHistory } from '../../state/candidates';
import { lang } from '../../state/edition';
import { subscribe } from '../../state/events';
import { logMessage } from '../../state/log-catalogue';
import { text } from '../texts';
import { el } from './dom';

function refreshPair(root: ParentNode): void {
  for (const button of root.querySelectorAll<HTMLElement>('[data-history]')) {
    const list = button.dataset.history === 'next' ? candidates.candidateFuture : candidates.candidatePast;
    button.setAttribute('aria-disabled', String(list.length === 0));
  }
}

/** Steps the candidate history; the step's message is the log's. */
export function stepCandidateHistory(redo: boolean): void {
  stepHistory(redo, logMessage(redo ? 11 : 12, lang));
}

/** One "↶ Previous 3" and one "↷ Next 3" button. */
export function historyButtons(): HTMLElement {
  const previous = el('button', {
    type: 'button',
    class: 'quiet history-step',
    'data-history': 'previous',
    title: text.previous3Title,
    text: text.previous3,
  });
  const next = el('button', {
    type: 'button',
    class: 'quiet history-step',
    'data-history': 'next',
    title: text.next3Title,
    text: text.next3,
  });
  // Unavailable steps stay focusable (aria-disabled, not disabled); pressing them does nothing.
  previous.addEventListener('click', () => stepCandidateHistory(false));
  next.addEventListener('click', () => stepCandidateHistory(true));
  const pair = el('div', { class: 'history-steps' }, previous, next);
  refreshPair(pair);
  subscribe('setChanged', () => refreshPair(pair));
  return pair;
}
