// The theme choice in the header. A change repaints every waveform, because canvases hold
// their theme colours as pixels and do not follow the style sheet on their own.
import { queueRecovery } from '../state/bridge';
import { documentTheme, setDocumentTheme, themes } from '../state/themes';
import { drawDockWaves } from './dock';
import { el, option } from './dom';
import { redraw } from './review';
import { seams } from './seams';
import { lang, text } from './texts';

/** The theme choice `theme-mode`; null until the header is built. */
export let themeMode: HTMLSelectElement | null = null;

/** Repaints the waveforms of every workspace in the current theme. */
export function repaintWaves(): void {
  redraw();
  drawDockWaves();
  seams.redrawWorkspace?.();
}

/** Applies a theme as if the user had chosen it (the work state restore uses this too):
 *  unknown keys are ignored. */
export function applyTheme(key: string, remember = true): void {
  if (!setDocumentTheme(key, remember)) return;
  if (themeMode) themeMode.value = key;
  repaintWaves();
}

export function buildThemeControl(): HTMLElement {
  const choice = el('select', { id: 'theme-mode' }, ...themes.map((theme) => option(theme.key, theme[lang])));
  choice.value = documentTheme();
  choice.addEventListener('change', () => {
    applyTheme(choice.value);
    queueRecovery();
  });
  themeMode = choice;
  return el('label', { class: 'theme-choice' }, el('span', { class: 'theme-caption', text: text.themeCaption }), choice);
}
