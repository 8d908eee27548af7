// The two Web Storage areas the record lives in: the persistent one, which outlives the
// program, and the per-tab one, which outlives a reload of the same tab. Either may refuse
// access (a browser setting) or be full; every call answers instead of throwing.

export type StoreKind = 'local' | 'session';

function area(kind: StoreKind): Storage {
  // Merely reading the property throws where the browser refuses storage.
  return kind === 'local' ? window.localStorage : window.sessionStorage;
}

/** The stored text (null when there is none), or undefined when the store cannot be read. */
export function readStore(kind: StoreKind, key: string): string | null | undefined {
  try {
    return area(kind).getItem(key);
  } catch {
    return undefined;
  }
}

/** Whether the text was written. */
export function writeStore(kind: StoreKind, key: string, text: string): boolean {
  try {
    area(kind).setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

/** Whether the key is gone afterwards. */
export function removeStore(kind: StoreKind, key: string): boolean {
  try {
    area(kind).removeItem(key);
    return true;
  } catch {
    return false;
  }
}
