// "Generate 3 variations": three variations of the variation source, near (same rhythm and
// pitch, new timbre) or bold, from fresh seeds; the source stays on the shelf.
import { mutate, tables } from '../../bindings/core';
import { item, type Entry } from '../../state/entry';
import { logMessage } from '../../state/log-catalogue';
import { seeds } from '../../state/seeds';
import { rememberCandidates, work } from '../../state/work';
import { dockResult } from '../dock';
import { setModeLabel } from '../history/candidate-sets';
import { say, stop } from '../player';
import { render } from '../review';
import { label, lang, text } from '../texts';

export function similar(): void {
  const source = work.favorite;
  if (!source) return;
  stop();
  const amount = Number((document.getElementById('variation') as HTMLInputElement | null)?.value ?? 65);
  const wide = (document.getElementById('variant-mode') as HTMLSelectElement | null)?.value !== 'near';
  const fresh = seeds(3);
  const labels = wide ? tables().wideLabels : tables().nearLabels;
  const entries: Entry[] = [];
  for (let i = 0; i < 3; i++) {
    const recipe = mutate(source.p, amount, fresh[i], i, wide);
    if (!recipe.ok) {
      say(recipe.error);
      return;
    }
    const made = item(recipe.value, fresh[i], label(labels[i]));
    if (!made) return;
    entries.push(made);
  }
  rememberCandidates();
  work.all = entries;
  render();
  setModeLabel(text.modeVariations);
  dockResult(logMessage(10, lang));
  say(wide ? text.variationsWideStatus : text.variationsNearStatus);
}
