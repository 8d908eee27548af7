// The text panel of Create ("Generate from text"): three input modes with their fields,
// examples and help, the shared Pacing and Texture, the result line, the plan display and
// the mood result. `switchSentenceMode` applies the chosen mode to all of it.
import { textVocabItems, type TextMode } from '../../bindings/text';
import { emit } from '../../state/events';
import { fields, setField, type FieldId } from '../../state/fields';
import { lang, text } from '../texts';
import { el, option } from '../widgets/dom';
import { bindDetails, bindField } from '../widgets/field-binding';
import { clearMoodDisplay, clearSentenceDisplay, showMoodDisplay, showSentenceDisplay } from './displays';
import { submitText, textBoxLimit, wordFieldLimit } from './generate';
import { inputMode, modeInput, textModes } from './mode';
import { resultText, wordDefaultText } from './result-line';

const pacings = ['0.72', '1', '1.43'];
const textures = ['auto', 'round', 'metal', 'noise'];

function field(id: string): HTMLInputElement | HTMLTextAreaElement | null {
  return document.getElementById(id) as HTMLInputElement | HTMLTextAreaElement | null;
}

function form(): HTMLFormElement | null {
  return document.getElementById('text-form') as HTMLFormElement | null;
}

/** Fills a mode's field with an example and submits it, as a typed submission would. */
function runExample(mode: TextMode, value: string, focus: boolean): void {
  const input = field(modeInput[mode]);
  if (!input) return;
  setField(modeInput[mode], value);
  if (focus) input.focus();
  submitText();
}

function exampleRow(mode: TextMode): HTMLElement {
  const buttons =
    mode === 'word'
      ? text.wordExamples.map((example) => {
          const button = el('button', { type: 'button', class: 'text-example', text: example });
          button.addEventListener('click', () => runExample('word', example, false));
          return button;
        })
      : (mode === 'sentence' ? text.sentenceExamples : text.moodExamples).map((example) => {
          const button = el('button', {
            type: 'button',
            class: 'text-example',
            title: example.text,
            text: example.button,
          });
          button.addEventListener('click', () => runExample(mode, example.text, true));
          return button;
        });
  return el(
    'div',
    { class: 'text-examples', 'data-text-mode': mode, role: 'group', 'aria-label': text.textExamples },
    el('span', { class: 'text-examples-caption', text: text.textExamples }),
    ...buttons,
  );
}

function inputBlock(mode: TextMode): HTMLElement {
  const id = modeInput[mode];
  let input: HTMLInputElement | HTMLTextAreaElement;
  if (mode === 'word') {
    input = el('input', {
      id,
      type: 'text',
      maxlength: wordFieldLimit,
      placeholder: text.wordPlaceholder,
      value: text.wordPreset,
      autocomplete: 'off',
      spellcheck: 'false',
    });
  } else {
    input = el('textarea', {
      id,
      rows: 2,
      maxlength: textBoxLimit,
      spellcheck: 'false',
      placeholder: mode === 'sentence' ? text.sentencePlaceholder : text.moodPlaceholder,
    });
  }
  bindField(input);
  input.addEventListener('input', () => {
    emit('mascotDismissed', {});
    if (mode === 'word') return;
    if (mode === 'sentence') clearSentenceDisplay();
    else clearMoodDisplay();
    resultText('');
  });
  const caption = mode === 'word' ? text.wordLabel : mode === 'sentence' ? text.sentenceLabel : text.moodLabel;
  return el(
    'div',
    { class: 'field text-input', 'data-text-mode': mode },
    el('label', { for: id, text: caption }),
    input,
  );
}

function menu(id: FieldId, caption: string, values: string[], captions: string[], chosen: string): HTMLElement {
  const select = el('select', { id });
  select.append(...values.map((value, i) => option(value, captions[i])));
  select.value = chosen;
  bindField(select);
  return el('label', { class: 'field' }, el('span', { text: caption }), select);
}

export function buildTextPanel(): HTMLElement {
  const modeMenu = menu(
    'word-input-mode',
    text.textInputMode,
    [...textModes],
    [text.textModeWord, text.textModeSentence, text.textModeMood],
    'word',
  );
  modeMenu.querySelector('select')?.addEventListener('change', switchSentenceMode);
  const panel = el(
    'form',
    { id: 'text-form', class: 'panel text-panel', 'aria-labelledby': 'text-title', novalidate: true },
    el(
      'div',
      { class: 'panel-head' },
      el(
        'div',
        {},
        el('p', { class: 'kicker', text: text.textKicker }),
        el('h3', { id: 'text-title', class: 'panel-title', text: text.textTitle }),
      ),
    ),
    el('div', { class: 'text-grid' }, modeMenu, ...textModes.map(inputBlock)),
    ...textModes.map(exampleRow),
    el(
      'div',
      { class: 'text-controls' },
      menu('word-speed', text.textPacing, pacings, text.textPacingOptions, '1'),
      menu('word-color', text.textTexture, textures, text.textTextureOptions, 'auto'),
      el('button', { type: 'submit', id: 'word-generate', class: 'primary generate', text: text.textGenerate }),
    ),
    el('p', {
      id: 'word-result',
      class: 'text-result',
      role: 'status',
      'aria-live': 'polite',
      text: wordDefaultText(),
    }),
    el(
      'div',
      { id: 'sentence-plan', class: 'text-reading', role: 'status', hidden: true },
      el('h4', { text: text.sentencePlanHeading }),
      el('ol', { class: 'sentence-steps' }),
      el('p', { class: 'hint', text: text.sentencePlanNote }),
    ),
    el(
      'div',
      { id: 'mood-result', class: 'text-reading', role: 'status', hidden: true },
      el('h4', { text: text.moodResultHeading }),
      el('p', { id: 'mood-tags', class: 'mood-tags' }),
      el('ul', { id: 'mood-ideas', class: 'mood-ideas' }),
      el('p', { class: 'hint', text: text.moodResultHint }),
    ),
    bindDetails(
      el(
        'details',
        { class: 'text-tips' },
        el('summary', { text: text.textTips }),
        el('p', { class: 'text-help', 'data-text-mode': 'word', text: text.wordHelp }),
        el('p', { class: 'text-help', 'data-text-mode': 'sentence', text: text.sentenceHelp }),
        el('p', { class: 'text-help', 'data-text-mode': 'mood', text: text.moodHelp }),
        el('p', { class: 'text-help', text: text.textAgain }),
        el('p', { id: 'text-vocab-items', class: 'text-vocab' }),
      ),
      'word-help',
    ),
  );
  panel.addEventListener('submit', (event) => {
    event.preventDefault();
    submitText();
  });
  return panel;
}

/** Applies the input mode: which input, examples and help show, the vocabulary line and the
 *  result line. Runs when the mode changes, once at start and after a restored work state. */
export function switchSentenceMode(): void {
  emit('mascotDismissed', {});
  const mode = inputMode();
  const vocab = document.getElementById('text-vocab-items');
  if (vocab) vocab.textContent = textVocabItems(mode, lang);
  for (const node of form()?.querySelectorAll<HTMLElement>('[data-text-mode]') ?? []) {
    node.hidden = node.dataset.textMode !== mode;
  }
  resultText(mode === 'word' ? wordDefaultText() : '');
  clearSentenceDisplay();
  clearMoodDisplay();
  if (mode === 'sentence' || mode === 'mood') {
    const first = mode === 'sentence' ? text.sentenceExamples[0] : text.moodExamples[0];
    if (fields[modeInput[mode]] === '') setField(modeInput[mode], first.text);
    if (mode === 'sentence') showSentenceDisplay();
    else showMoodDisplay();
  }
}
