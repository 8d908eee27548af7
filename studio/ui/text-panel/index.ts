// The text panel of Create: words, sentences and moods to sound. `buildTextPanel` makes its
// view; `initTextPanel` plugs its displays into the Create rows' refresh and applies the
// starting input mode; `switchSentenceMode` is also what a restored work state calls.
import { seams } from '../seams';
import { refreshTextDisplays } from './displays';
import { switchSentenceMode } from './panel';

export { buildTextPanel, switchSentenceMode } from './panel';

export function initTextPanel(): void {
  seams.refreshTextDisplays = refreshTextDisplays;
  switchSentenceMode();
}
