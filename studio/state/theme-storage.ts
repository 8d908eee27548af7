// Where the chosen theme is remembered on this machine. Kept apart from the theme table so
// that the preload script at the top of the document stays a few hundred bytes.

/** Web Storage (local storage) key holding the key of the last chosen theme. */
export const themeStorageKey = 'vq-plinkwell-theme';

/** The theme a document starts with when nothing usable is remembered. */
export const startTheme = 'slate';

/** The remembered theme key, or null when there is none or storage refuses to answer. */
export function storedTheme(): string | null {
  try {
    return localStorage.getItem(themeStorageKey);
  } catch {
    return null;
  }
}

/** Remembers a theme key; a refusing storage just means the choice is not remembered. */
export function storeTheme(key: string): void {
  try {
    localStorage.setItem(themeStorageKey, key);
  } catch {
    // Storage unavailable or full: the theme still applies to this page.
  }
}
