// The theme choice in the header. A change repaints every waveform (through `themeChanged`),
// because canvases hold their theme colours as pixels and do not follow the style sheet.
import { queueRecovery } from '../../state/bridge';
import { subscribe } from '../../state/events';
import { documentTheme, setDocumentTheme, themes } from '../../state/themes';
import { lang, text } from '../texts';
import { el, option } from '../widgets/dom';

/** Applies a theme as if the user had chosen it (the work state restore uses this too):
 *  unknown keys are ignored. */
export function applyTheme(key: string, remember = true): void {
  setDocumentTheme(key, remember);
}

export function buildThemeControl(): HTMLElement {
  const choice = el('select', { id: 'theme-mode' }, ...themes.map((theme) => option(theme.key, theme[lang])));
  choice.value = documentTheme();
  choice.addEventListener('change', () => {
    applyTheme(choice.value);
    queueRecovery();
  });
  subscribe('themeChanged', ({ key }) => {
    choice.value = key;
  });
  return el(
    'label',
    { class: 'theme-choice' },
    el('span', { class: 'theme-caption', text: text.themeCaption }),
    choice,
  );
}
