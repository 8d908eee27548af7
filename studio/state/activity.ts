// The activity log's studio side: `noteActivity` reports an action, shows it as the
// "Last action" line (through the `activity` event) and hands the raw text to the host
// page, which keeps the history.
import { translateActivity } from './activity-translation';
import { hostBridge } from './bridge';
import { lang } from './edition';
import { emit } from './events';
import type { LogLanguage } from './log-catalogue';

let lastActivityRaw = '';
let lastShown = '';

/** The raw text of the last reported action, in the language of the edition that wrote it. */
export function latestActivity(): string {
  return lastActivityRaw;
}

/** The text to show for a raw activity line: catalogue messages of either edition appear in
 *  `language` (this edition's by default); anything else is shown as written. */
export function localizedActivity(raw: unknown, language: LogLanguage = lang): string {
  return translateActivity(raw, language);
}

/** The last activity's raw text, or else what the last-action line shows. */
export function latestOrShownActivity(): string {
  return lastActivityRaw || lastShown;
}

function showActivity(shown: string, animate: boolean): void {
  lastShown = shown;
  emit('activity', { shown, animate });
}

/** Reports an action: `animate` replays the line's highlight, `checkpoint` asks the host page
 *  for a restore point (notices ask for none). The host page merges reports of one turn. */
export function noteActivity(text: string, animate = true, checkpoint = true): void {
  if (typeof text !== 'string' || !text) return;
  lastActivityRaw = text;
  showActivity(localizedActivity(text), animate);
  hostBridge()?.log(window, text, checkpoint);
}

/** Shows a restored last activity again: no highlight and no new history entry. */
export function restoreLatestActivity(raw: unknown): void {
  if (typeof raw !== 'string' || !raw) return;
  lastActivityRaw = raw;
  showActivity(localizedActivity(raw), false);
}
