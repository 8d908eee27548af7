// "Generate 3 variations": three variations of the variation source, near (same rhythm and
// pitch, new timbre) or bold, from fresh seeds; the source stays on the shelf.
import { mutate } from '../../bindings/sound';
import { tables } from '../../bindings/tables';
import { installSet } from '../../state/candidates';
import { item, type Entry } from '../../state/entry';
import { fieldNumber, fields } from '../../state/fields';
import { logMessage } from '../../state/log-catalogue';
import { say } from '../../state/messages';
import { seeds } from '../../state/seeds';
import { shelf } from '../../state/shelf';
import { label, lang, text } from '../texts';
import { stop } from '../widgets/player';

export function similar(): void {
  const source = shelf.favorite;
  if (!source) return;
  stop();
  const amount = fieldNumber('variation', 65);
  const wide = fields['variant-mode'] !== 'near';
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
  installSet(entries, {
    mode: text.modeVariations,
    logText: logMessage(10, lang),
    message: wide ? text.variationsWideStatus : text.variationsNearStatus,
  });
}
