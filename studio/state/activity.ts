// The activity log's studio side: `noteActivity` reports an action, shows it as the
// "Last action" line and hands the raw text to the host page, which keeps the history.
import { hostBridge } from './bridge';

let lastActivityRaw = '';

/** The raw text of the last reported action, in the language of the edition that wrote it. */
export function latestActivity(): string {
  return lastActivityRaw;
}

/** The text to show for a raw activity line in this edition. Lines of this edition pass
 *  through unchanged; translating lines written by the other edition comes with the rest of
 *  the catalogue. */
export function localizedActivity(raw: unknown): string {
  return typeof raw === 'string' ? raw : '';
}

function reducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** Reports an action: `animate` replays the line's highlight, `checkpoint` asks the host page
 *  for a restore point (notices ask for none). */
export function noteActivity(text: string, animate = true, checkpoint = true): void {
  if (!text) return;
  lastActivityRaw = text;
  const shown = localizedActivity(text);
  const line = document.getElementById('dock-generated');
  const full = document.getElementById('latest-log-full');
  if (line && line.textContent !== shown) {
    line.textContent = shown;
    if (full) full.textContent = shown;
    line.classList.remove('activity-arrived');
    if (animate && !reducedMotion()) {
      void line.offsetWidth;  // restart the animation on a line that just played it
      line.classList.add('activity-arrived');
    }
  }
  hostBridge()?.log(window, text, checkpoint);
}
