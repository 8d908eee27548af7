// Runs as a classic script at the top of the studio document, before any style, so the page is
// painted in the remembered theme from the start and never flashes in another one.
import { storedTheme } from './theme-storage';

/** The eleven theme keys, filled in by the page assembly from the theme table. */
declare const themeKeys: readonly string[];

const key = storedTheme();
if (key !== null && themeKeys.includes(key)) document.documentElement.setAttribute('data-theme', key);
