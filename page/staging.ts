// Staging the studio documents: each edition's document is loaded hidden in a frame of its own
// and shown only once it has reported ready and restored its state. One document is shown
// (`current`) and at most one is being loaded (`pending`).
import type { Edition, StudioApi } from '../studio/state/bridge';
import type { MoveContext } from './history-context';
import type { ReturnPoint } from './history-points';

/** A staged document must report ready within this time, or it is discarded. */
const stagingMs = 8000;
const frameTitles: Record<Edition, string> = {
  ja: 'Vantorel Plinkwell 日本語',
  en: 'Vantorel Plinkwell English',
};

export interface Move {
  direction: 'older' | 'return';
  /** the return point once an older point is shown */
  prior: ReturnPoint | null;
  /** the work being left, added to the history as a checkpoint */
  branch: string | null;
  context: MoveContext;
}

/** What a staged document is to restore and why it was staged. */
export interface StageRequest {
  restore?: unknown;
  /** `restore` is a recovery packet, to be unpacked first */
  packed?: boolean;
  recover?: boolean;
  move?: Move;
}

export interface Staged extends StageRequest {
  frame: HTMLIFrameElement;
  edition: Edition;
  timeout: number;
  api: StudioApi | null;
}

/** The editions travel as JSON text cut into many data blocks: the web view's parser builds
 *  one long block by appending to its text again and again, which costs far more than the
 *  same text in pieces of a few dozen kilobytes. */
function readDocuments(): Partial<Record<Edition, string>> {
  try {
    const pieces = [...document.querySelectorAll('script.studio-documents')].map((block) => block.textContent ?? '');
    return JSON.parse(pieces.join('') || '{}') as Partial<Record<Edition, string>>;
  } catch {
    return {};
  }
}

// Read once at start for the first document, then from the data blocks again for each later
// one: kept as strings beside the blocks, both editions would be held twice for as long as the
// page runs, where a later staging only costs one more parse.
let documents: Partial<Record<Edition, string>> | null = readDocuments();
const editions = new Set(Object.keys(documents));
const host = document.getElementById('studio-host') as HTMLElement;

function documentText(edition: Edition): string | undefined {
  const all = documents ?? readDocuments();
  documents = null;
  return all[edition];
}

let current: Staged | null = null;
let pending: Staged | null = null;

export function shownDocument(): Staged | null {
  return current;
}

export function pendingDocument(): Staged | null {
  return pending;
}

export function hasEdition(edition: Edition): boolean {
  return editions.has(edition);
}

/** Stages an edition hidden; `expired` runs when it does not report ready in time. Answers
 *  the staged document, or null when another is being loaded or the edition is missing. */
export function stage(edition: Edition, request: StageRequest, expired: (staged: Staged) => void): Staged | null {
  if (pending) return null;
  const text = documentText(edition);
  if (typeof text !== 'string') return null;
  const frame = document.createElement('iframe');
  frame.title = frameTitles[edition];
  frame.className = 'staged';
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  frame.srcdoc = text;
  const staged: Staged = { ...request, frame, edition, timeout: 0, api: null };
  staged.timeout = window.setTimeout(() => expired(staged), stagingMs);
  pending = staged;
  host.append(frame);
  return staged;
}

/** Removes a staged document and forgets it. */
export function dropStaged(staged: Staged): void {
  clearTimeout(staged.timeout);
  staged.frame.remove();
  if (pending === staged) pending = null;
}

/** Shows the pending document `staged` in place of the current one, which is halted and
 *  removed. Answers the one it replaced. */
export function promote(staged: Staged, api: StudioApi): Staged | null {
  clearTimeout(staged.timeout);
  const previous = current;
  staged.api = api;
  current = staged;
  pending = null;
  document.documentElement.lang = staged.edition;
  staged.frame.classList.remove('staged');
  staged.frame.removeAttribute('aria-hidden');
  staged.frame.tabIndex = 0;
  if (previous) {
    try {
      previous.api?.halt();
    } catch {
      // A document that fails to stop is removed all the same.
    }
    previous.frame.remove();
  }
  return previous;
}
