// The colour themes: the table of eleven themes and the document's theme attribute. Every
// colour of the page is a theme value selected by that attribute (themes.css is assembled
// from the same table), so a theme changes colours and nothing else.
import table from './themes.json';
import { emit } from './events';
import { startTheme, storeTheme } from './theme-storage';

export interface Theme {
  key: string;
  en: string;
  ja: string;
  /** whether the page asks for light or dark native controls */
  scheme: 'light' | 'dark';
  /** the 34 values, by style variable name */
  values: Record<string, string>;
}

/** In the order of the theme choice. */
export const themes: readonly Theme[] = table as Theme[];

export function isThemeKey(key: unknown): key is string {
  return typeof key === 'string' && themes.some((theme) => theme.key === key);
}

/** The document's theme, or the start theme when the attribute is missing or unknown. */
export function documentTheme(): string {
  const key = document.documentElement.getAttribute('data-theme');
  return isThemeKey(key) ? key : startTheme;
}

/** Sets the document's theme; `remember` also stores it on the machine. Unknown keys change
 *  nothing and answer false. */
export function setDocumentTheme(key: unknown, remember: boolean): boolean {
  if (!isThemeKey(key)) return false;
  document.documentElement.setAttribute('data-theme', key);
  if (remember) storeTheme(key);
  emit('themeChanged', { key });
  return true;
}

/** The colour of a mix waveform: `super-famicom` recolours the studio mix and mix M through
 *  the canvas's `--sfc-mix-wave`; every other theme keeps `fallback`. */
export function mixWaveColour(canvas: HTMLCanvasElement, fallback: string): string {
  if (documentTheme() !== 'super-famicom') return fallback;
  return getComputedStyle(canvas).getPropertyValue('--sfc-mix-wave').trim() || fallback;
}
