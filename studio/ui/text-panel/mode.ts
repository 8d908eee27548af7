// The text panel's input mode (`word-input-mode`) and the field that belongs to each mode.
import type { TextMode } from '../../bindings/text';
import { fields } from '../../state/fields';

export const textModes: readonly TextMode[] = ['word', 'sentence', 'mood'];

/** The field each mode reads. */
export const modeInput: Record<TextMode, 'word-sfx' | 'sentence-input' | 'mood-input'> = {
  word: 'word-sfx',
  sentence: 'sentence-input',
  mood: 'mood-input',
};

export function inputMode(): TextMode {
  const value = fields['word-input-mode'];
  return value === 'sentence' || value === 'mood' ? value : 'word';
}

export function isTextMode(value: string): value is TextMode {
  return (textModes as readonly string[]).includes(value);
}
