// Which edition the host page starts in: the one the user last switched to, remembered in the
// page's own storage; on the very first start the system's language as the desktop host hands
// it over; Japanese otherwise.
import type { Edition } from '../studio/state/bridge';
import { readStore, writeStore } from './autosave/stores';

export const editionKey = 'vq-plinkwell-edition';
/** Set by the desktop host before the page's scripts run, from the system locale. */
export const systemEditionName = '__vqPlinkwellSystemEdition';

const isEdition = (value: unknown): value is Edition => value === 'ja' || value === 'en';

export function startEdition(): Edition {
  const remembered = readStore('local', editionKey);
  if (isEdition(remembered)) return remembered;
  const system = (window as unknown as Record<string, unknown>)[systemEditionName];
  const edition = isEdition(system) ? system : 'ja';
  // From now on the system's language no longer decides; only a switch does.
  writeStore('local', editionKey, edition);
  return edition;
}

/** Remembers the edition just switched to as the next start language. */
export function rememberEdition(edition: Edition): void {
  writeStore('local', editionKey, edition);
}
