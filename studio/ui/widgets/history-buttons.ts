// The candidate history ("↶ Previous 3" / "↷ Next 3"), the mode label, and `inspirationCards`,
// which installs a set made by a text generator, trait design, the dice or the mascot.
import type { Entry } from '../../state/entry';
import { logMessage } from '../../state/log-catalogue';
import { rememberCandidates, work, type CandidateSnapshot } from '../../state/work';
import { dockResult, showCandidateSet } from '../dock';
import { el } from '../dom';
import { activeKey, say, stop } from '../player';
import { render } from '../review';
import { seams } from '../seams';
import { lang, text } from '../texts';

/** The mode label beside "Candidates A / B / C": how the visible set was made. */
export function setModeLabel(mode: string): void {
  work.mode = mode;
  const node = document.getElementById('mode');
  if (node) node.textContent = mode;
}

function snapshot(): CandidateSnapshot {
  return { entries: work.all, number: work.visibleSetNo, mode: work.mode, autoPurpose: work.lastAutoPurpose };
}

/** One "↶ Previous 3" and one "↷ Next 3" button; Create's panel and Compare & Edit each have a pair. */
export function historyButtons(): HTMLElement {
  const previous = el('button', { type: 'button', class: 'quiet history-step', 'data-history': 'previous', title: text.previous3Title, text: text.previous3 });
  const next = el('button', { type: 'button', class: 'quiet history-step', 'data-history': 'next', title: text.next3Title, text: text.next3 });
  // Unavailable steps stay focusable (aria-disabled, not disabled); pressing them does nothing.
  previous.addEventListener('click', () => stepCandidateHistory(false));
  next.addEventListener('click', () => stepCandidateHistory(true));
  const pair = el('div', { class: 'history-steps' }, previous, next);
  refreshPair(pair);
  return pair;
}

function refreshPair(root: ParentNode): void {
  for (const button of root.querySelectorAll<HTMLElement>('[data-history]')) {
    const list = button.dataset.history === 'next' ? work.candidateFuture : work.candidatePast;
    button.setAttribute('aria-disabled', String(list.length === 0));
  }
}

export function updateCandidateUndo(): void {
  refreshPair(document);
}

export function stepCandidateHistory(redo: boolean): void {
  const source = redo ? work.candidateFuture : work.candidatePast;
  if (source.length === 0) return;
  seams.stopDiceRoll?.(true);
  const key = activeKey();
  if (key === '0' || key === '1' || key === '2') stop();
  const destination = redo ? work.candidatePast : work.candidateFuture;
  destination.push(snapshot());
  const restored = source.pop() as CandidateSnapshot;
  work.all = restored.entries;
  work.lastAutoPurpose = restored.autoPurpose;
  setModeLabel(restored.mode);
  render();
  const message = logMessage(redo ? 11 : 12, lang);
  showCandidateSet(restored.number, message, false);
  say(message);
}

/** Installs a generated set: stop, remember the old set, show the new one, then the status
 *  message and the dock result (`logText`, else mode + the top-bar hint). */
export function inspirationCards(entries: Entry[], mode: string, message: string, logText?: string): void {
  stop();
  rememberCandidates();
  work.all = entries;
  render();
  setModeLabel(mode);
  say(message);
  dockResult(logText ?? text.inspirationSummary(mode));
}
