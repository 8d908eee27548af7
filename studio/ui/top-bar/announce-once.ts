// The "Last action" line as a polite live region that speaks only for results nothing else
// speaks for. Many actions write their own status line as well as the activity log; when that
// line is on screen it is the one a screen reader hears, and the last-action line stays quiet
// so the result is not read twice. A status line inside a hidden workspace says nothing to
// anyone, so then the last-action line speaks.
//
// Decided per event-loop turn from the mutations themselves, so that it holds for every status
// line of the studio, whatever order an action writes them in. The line's `aria-live` is set
// before the accessibility tree reads the change (mutation records arrive at the end of the
// same turn, before the next frame).

/** Live regions that announce results; readouts (`output`) of a moving slider are not results. */
const resultRegions = '[role="status"]:not(output), [role="alert"], [aria-live="polite"], [aria-live="assertive"]';

function spokenRegion(node: Node): Element | null {
  const element = node instanceof Element ? node : node.parentElement;
  const region = element?.closest(resultRegions) ?? null;
  // Only the workspaces' lines and the notice report results; the footer's storage warning
  // and the figures that follow the mascot around the page do not.
  if (!region || !region.closest('main, #work-note')) return null;
  // A region counts only while it is rendered and says something.
  if (region.getClientRects().length === 0 || !region.textContent?.trim()) return null;
  return region;
}

export function announceOnce(line: HTMLElement): void {
  line.setAttribute('aria-live', 'polite');
  line.setAttribute('aria-atomic', 'true');
  let lineChanged = false;
  let spokenElsewhere = false;
  let resetQueued = false;
  const endOfTurn = () => {
    if (resetQueued) return;
    resetQueued = true;
    setTimeout(() => {
      lineChanged = false;
      spokenElsewhere = false;
      resetQueued = false;
    }, 0);
  };
  new MutationObserver((records) => {
    for (const record of records) {
      if (line.contains(record.target)) lineChanged = true;
      else if (spokenRegion(record.target)) spokenElsewhere = true;
    }
    if (!lineChanged && !spokenElsewhere) return;
    line.setAttribute('aria-live', spokenElsewhere ? 'off' : 'polite');
    endOfTurn();
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
}
