// The activity history inside the fold-out of the last-action line: the entries the host page
// keeps (newest first), each with its time and its text in this edition's language, and a
// button back to its checkpoint when it has one.
import { localizedActivity } from '../../state/activity';
import { hostBridge, type TimelineRow } from '../../state/bridge';
import { lang, text } from '../texts';
import { el } from '../widgets/dom';

const fold = () => document.querySelector<HTMLDetailsElement>('details.last-action');

function timeOf(at: number): string {
  const date = new Date(at);
  if (!Number.isFinite(at) || Number.isNaN(date.getTime())) return '';
  return date.toLocaleTimeString(lang === 'ja' ? 'ja-JP' : 'en-GB', {
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
    hour12: false,
  });
}

function row(entry: TimelineRow): HTMLElement {
  const shown = localizedActivity(entry.text);
  const item = el(
    'li',
    { class: 'timeline-entry' },
    el('time', { class: 'timeline-time', text: timeOf(entry.at) }),
    el('span', { class: 'timeline-text', text: shown }),
  );
  if (entry.restorable) {
    const back = el('button', {
      type: 'button',
      class: 'quiet timeline-restore',
      'data-id': entry.id,
      text: text.timelineRestore,
      'aria-label': `${text.timelineRestore} · ${shown}`,
    });
    back.addEventListener('click', () => hostBridge()?.rewind(window, entry.id));
    item.append(back);
  } else {
    item.append(el('span', { class: 'timeline-log-only', text: text.timelineLogOnly }));
  }
  return item;
}

/** The studio api's `timeline`: rebuilt whenever the host page sends the history. */
export function showActivityTimeline(entries: TimelineRow[], canReturn: boolean): void {
  const holder = document.getElementById('activity-timeline');
  if (!holder) return;
  const rows = Array.isArray(entries) ? entries : [];
  const parts: HTMLElement[] = [
    el('h3', { class: 'timeline-title', text: text.timelineTitle }),
    el('p', { class: 'hint', text: text.timelineHelp }),
  ];
  if (canReturn) {
    const back = el('button', { type: 'button', id: 'timeline-return', class: 'quiet', text: text.timelineReturn });
    back.addEventListener('click', () => hostBridge()?.rewind(window, null));
    parts.push(back);
  }
  if (rows.length === 0) parts.push(el('p', { class: 'timeline-empty', text: text.timelineEmpty }));
  else parts.push(el('ol', { class: 'timeline-list' }, ...rows.map(row)));
  holder.replaceChildren(...parts);
  const flag = document.getElementById('timeline-flag');
  if (flag) flag.hidden = !canReturn;
}

/** The studio api's `focusTimeline`: the summary line of the activity log. */
export function focusTimeline(): void {
  fold()?.querySelector('summary')?.focus({ preventScroll: true });
}

/** Adds the history's place and flag to the last-action fold-out; a press outside the open
 *  fold-out closes it, and Escape closes it with the focus back on its summary. */
export function initTimeline(): void {
  const details = fold();
  if (!details) return;
  details.append(el('div', { id: 'activity-timeline', class: 'activity-timeline' }));
  details
    .querySelector('summary')
    ?.append(el('span', { id: 'timeline-flag', class: 'timeline-flag', hidden: true, text: text.timelineFlag }));
  showActivityTimeline([], false);
  document.addEventListener('pointerdown', (event) => {
    if (details.open && !details.contains(event.target as Node)) details.open = false;
  });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !details.open) return;
    details.open = false;
    focusTimeline();
  });
}
