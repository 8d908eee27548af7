// The text panel's input mode (`word-input-mode`) and the field that belongs to each mode.
import type { TextMode } from '../../bindings/core';

export const textModes: readonly TextMode[] = ['word', 'sentence', 'mood'];

/** The field each mode reads. */
export const modeInput: Record<TextMode, string> = { word: 'word-sfx', sentence: 'sentence-input', mood: 'mood-input' };

export function inputMode(): TextMode {
  const value = (document.getElementById('word-input-mode') as HTMLSelectElement | null)?.value;
  return value === 'sentence' || value === 'mood' ? value : 'word';
}

export function isTextMode(value: string): value is TextMode {
  return (textModes as readonly string[]).includes(value);
}
