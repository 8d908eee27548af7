// The plan display of sentence mode (`sentence-plan`) and the mood result of mood mode
// (`mood-result`). Both follow the visible set: they show what its first entry carries
// (`sentenceMeta`, `moodMeta`), so a set restored from the history shows its reading again.
import { moodLabels, sentencePlanLines } from '../../bindings/text';
import { candidates } from '../../state/candidates';
import { lang } from '../texts';
import { letters } from '../widgets/colours';
import { el } from '../widgets/dom';
import { inputMode } from './mode';

/** The plan on display, serialised; the meta record of the mood result on display. A cache
 *  of the view (it skips rebuilding what is shown already), not state. */
let shownPlan: string | null = null;
let shownMood: object | null = null;

export function clearSentenceDisplay(): void {
  shownPlan = null;
  const panel = document.getElementById('sentence-plan');
  if (!panel) return;
  panel.hidden = true;
  panel.querySelector('ol')?.replaceChildren();
}

export function showSentenceDisplay(): void {
  if (inputMode() !== 'sentence') return;
  const meta = candidates.all[0]?.sentenceMeta;
  if (!meta) {
    clearSentenceDisplay();
    return;
  }
  const serialised = JSON.stringify(meta.plan);
  if (serialised === shownPlan) return;
  const panel = document.getElementById('sentence-plan');
  if (!panel) return;
  shownPlan = serialised;
  panel
    .querySelector('ol')
    ?.replaceChildren(
      ...sentencePlanLines(meta.plan, lang).map(({ line, pause }) =>
        el('li', { class: pause ? 'sentence-gap' : null, text: line }),
      ),
    );
  panel.hidden = false;
}

export function clearMoodDisplay(): void {
  shownMood = null;
  const panel = document.getElementById('mood-result');
  if (!panel) return;
  panel.hidden = true;
  const tags = document.getElementById('mood-tags');
  if (tags) tags.textContent = '';
  document.getElementById('mood-ideas')?.replaceChildren();
}

export function showMoodDisplay(): void {
  if (inputMode() !== 'mood') return;
  const meta = candidates.all[0]?.moodMeta;
  if (!meta) {
    clearMoodDisplay();
    return;
  }
  // Keyed on the set's own record, not on the tags: two sets of the same moods hold different
  // takes, and stepping between them must show each one's lines.
  if (meta === shownMood) return;
  const panel = document.getElementById('mood-result');
  const tags = document.getElementById('mood-tags');
  const ideas = document.getElementById('mood-ideas');
  if (!panel || !tags || !ideas) return;
  shownMood = meta;
  tags.textContent = moodLabels(meta.tags, lang).tagLine;
  ideas.replaceChildren(
    ...candidates.all.map((entry, i) => el('li', {}, el('b', { text: letters[i] }), ' ', entry.description)),
  );
  panel.hidden = false;
}

/** What the Create rows' refresh asks of the panel. */
export function refreshTextDisplays(): void {
  showMoodDisplay();
  showSentenceDisplay();
}
