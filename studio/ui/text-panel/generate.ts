// The submit action of the text panel and its three generators. The core reads the text and
// makes the recipes; here they become entries, the visible set and the panel's feedback.
// A refused input changes nothing but the result line: candidates, shelf and take history
// stay as they were.
import {
  moodSet,
  sentenceSet,
  textErrorMessage,
  wordSet,
  type TextErrorKind,
  type TextRefusal,
  type TextRequest,
  type TextResult,
  type TextSetBase,
  type TextureKey,
} from '../../bindings/text';
import { candidates, installSet } from '../../state/candidates';
import { item, type Entry } from '../../state/entry';
import { emit, provider } from '../../state/events';
import { fields, type FieldId } from '../../state/fields';
import { seeds } from '../../state/seeds';
import { lang, text } from '../texts';
import { clearMoodDisplay, clearSentenceDisplay, showMoodDisplay, showSentenceDisplay } from './displays';
import { inputMode, modeInput } from './mode';
import { clearSuccessMark, resultError, resultSuccess, resultText } from './result-line';

/** `word-sfx` holds one line of at most 40 characters. */
export const wordFieldLimit = 40;
/** `sentence-input` and `mood-input` hold at most 200. */
export const textBoxLimit = 200;

const textures: readonly TextureKey[] = ['auto', 'round', 'metal', 'noise'];
const refusedKind: Record<'word' | 'sentence' | 'mood', TextErrorKind> = {
  word: 'wordUnrecognised',
  sentence: 'sentenceHelp',
  mood: 'moodUnrecognised',
};

function fieldValue(id: FieldId): string {
  return fields[id];
}

/** Typed text as every reader takes it: NFKC-normalised and trimmed. */
export function typedText(raw: string): string {
  return raw.normalize('NFKC').trim();
}

function request(fresh: [number, number, number]): TextRequest {
  const pacing = Number(fieldValue('word-speed'));
  const texture = fieldValue('word-color') as TextureKey;
  return {
    lang,
    history: candidates.textTakeHistory,
    seeds: fresh,
    pacing: Number.isFinite(pacing) && pacing > 0 ? pacing : 1,
    texture: textures.includes(texture) ? texture : 'auto',
  };
}

/** The refusal's own message; a request the core could not read still gets the mode's text. */
function refusalText(result: TextResult<unknown> & { ok: false }, mode: 'word' | 'sentence' | 'mood'): string {
  const refusal: TextRefusal | undefined = result.detail;
  return refusal?.errorKind ? result.error : textErrorMessage(refusedKind[mode], lang);
}

function installText(entries: Entry[], set: TextSetBase): void {
  installSet(entries, {
    mode: set.mode,
    message: set.summary,
    logText: text.inspirationSummary(set.mode),
    textTakeHistory: set.history,
  });
}

/** Renders the three recipes; the entries take their seeds as ids. */
function entriesOf(set: TextSetBase, fresh: [number, number, number]): Entry[] {
  const entries: Entry[] = [];
  set.candidates.forEach((c, i) => {
    const made = item(c.p, fresh[i], c.description);
    if (made) entries.push(made);
  });
  return entries;
}

/** Sound-word mode (`variedWord`): the three new entries, or none when nothing was recognised. */
export function variedWord(raw: string): Entry[] | null {
  const fresh = seeds(3) as [number, number, number];
  const typed = raw.slice(0, wordFieldLimit);
  const result = wordSet(typedText(typed), { ...request(fresh), typed });
  if (!result.ok) {
    // This mode offers no mascot: the text was neither an effect word nor onomatopoeia.
    resultError(refusalText(result, 'word'));
    return null;
  }
  const set = result.value;
  const entries = entriesOf(set, fresh);
  if (entries.length === 0) return null;
  resultSuccess(set.resultLine);
  clearSentenceDisplay();
  clearMoodDisplay();
  installText(entries, set);
  return entries;
}

/** Sentence mode's submit action. */
export function generateSentence(): void {
  clearSentenceDisplay();
  resultText('');
  const fresh = seeds(3) as [number, number, number];
  const result = sentenceSet(typedText(fieldValue('sentence-input')), request(fresh));
  if (!result.ok) {
    resultError(refusalText(result, 'sentence'));
    if (result.detail?.robotOffer) provider('offerMascot')?.('sentence', false);
    return;
  }
  const set = result.value;
  const entries = entriesOf(set, fresh);
  if (entries.length === 0) return;
  entries[0].sentenceMeta = { plan: set.plan };
  resultSuccess(set.resultLine);
  installText(entries, set);
  showSentenceDisplay();
}

/** Mood mode's submit action. */
export function generateMood(): void {
  const fresh = seeds(3) as [number, number, number];
  const result = moodSet(typedText(fieldValue('mood-input')), request(fresh));
  if (!result.ok) {
    clearMoodDisplay();
    resultError(refusalText(result, 'mood'));
    if (result.detail?.robotOffer) provider('offerMascot')?.('mood', false);
    return;
  }
  const set = result.value;
  const entries = entriesOf(set, fresh);
  if (entries.length === 0) return;
  entries[0].moodMeta = { tags: set.tags };
  resultSuccess(set.resultLine);
  clearSentenceDisplay();
  clearMoodDisplay();
  installText(entries, set);
  showMoodDisplay();
}

/** The panel's submit: the mascot first when it is called by name, else the active mode. */
export function submitText(): void {
  emit('mascotDismissed', {});
  clearSuccessMark();
  if (provider('callMascotByName')?.()) {
    // The robot answers its name: the panel's own feedback steps aside.
    resultText('');
    clearSentenceDisplay();
    clearMoodDisplay();
    return;
  }
  const mode = inputMode();
  try {
    if (mode === 'mood') generateMood();
    else if (mode === 'sentence') generateSentence();
    else variedWord(fieldValue(modeInput.word));
  } catch {
    // A fault of the core (it stops on a broken invariant) must not leave the panel silent.
    resultError(textErrorMessage(refusedKind[mode], lang));
  }
}
