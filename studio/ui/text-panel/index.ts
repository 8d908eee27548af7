// The text panel of Create: words, sentences and moods to sound. `buildTextPanel` makes its
// view; `initTextPanel` makes its displays follow the visible set and applies the starting
// input mode; `switchSentenceMode` is also what a restored work state calls.
import { subscribe } from '../../state/events';
import { workPart } from '../../state/work-record';
import { refreshTextDisplays } from './displays';
import { switchSentenceMode } from './panel';

export { buildTextPanel, switchSentenceMode } from './panel';

export function initTextPanel(): void {
  subscribe('setChanged', refreshTextDisplays);
  subscribe('workspaceShown', refreshTextDisplays);
  switchSentenceMode();
  // A restored input mode shows its own field and examples.
  workPart('textPanel', { restore: { controls: () => switchSentenceMode() } });
}
