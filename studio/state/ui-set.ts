// The matched interface sound set (`familyEntries`, `familyNormalized`, `familyManualDb`).
// Each build replaces the whole set and drops any gain; a level change keeps the members.
// Every change emits one `uiSetChanged`.
import type { Entry } from './entry';
import { emit } from './events';
import type { Studio } from './studio';
import type { ReadonlySlice } from './readonly';

/** A member: the rendered entry plus its role (the key of its cue). A member made from mix M
 *  is that mix's audio and keeps the layer settings it came from and the snapshot's serial. */
export interface FamilyEntry extends Entry {
  role: string;
  familyMix?: Studio;
  mixSource?: number;
}

const uiSet = {
  familyEntries: [] as FamilyEntry[],
  familyNormalized: false,
  familyManualDb: 0,
};
const uiSetView: ReadonlySlice<typeof uiSet> = uiSet;
export { uiSetView as uiSet };

/** How the members are levelled against each other before the shared gain: by peak (one
 *  shared gain only, the default) or by loudness (each member its own gain first, so all
 *  sound equally loud). A choice of the section, kept across builds but not in the record. */
const uiSetMatch = { match: 'peak' as 'peak' | 'loudness' };
const uiSetMatchView: ReadonlySlice<typeof uiSetMatch> = uiSetMatch;
export { uiSetMatchView as uiSetMatch };

export function setFamilyMatch(match: 'peak' | 'loudness'): void {
  if (uiSetMatch.match === match) return;
  uiSetMatch.match = match;
  emit('uiSetChanged', { cause: 'level' });
}

export function installFamily(members: FamilyEntry[]): void {
  uiSet.familyEntries = members;
  uiSet.familyNormalized = false;
  uiSet.familyManualDb = 0;
  emit('uiSetChanged', { cause: 'built' });
}

export function setFamilyLevel(normalized: boolean, manualDb: number): void {
  uiSet.familyNormalized = uiSet.familyEntries.length > 0 && normalized;
  uiSet.familyManualDb = Number.isFinite(manualDb) ? manualDb : 0;
  emit('uiSetChanged', { cause: 'level' });
}

/** Names the members again (a carried set in this edition's words): `nameOf` answers a member's
 *  new description, or null to keep it. No event: the restore that follows draws the cards. */
export function renameFamilyMembers(nameOf: (member: FamilyEntry) => string | null): void {
  uiSet.familyEntries = uiSet.familyEntries.map((m) => {
    const description = nameOf(m);
    return description === null ? m : { ...m, description };
  });
}

/** Takes a set over from a restored or handed-over work state: normalised only when exactly
 *  true, a manual gain only when finite, and either only with a non-empty set. The view
 *  names the members in this edition at once, and draws them once the set's source is back. */
export function restoreFamily(record: Partial<typeof uiSet>): void {
  uiSet.familyEntries = Array.isArray(record.familyEntries) ? record.familyEntries : [];
  uiSet.familyNormalized = uiSet.familyEntries.length > 0 && record.familyNormalized === true;
  const sounds = uiSet.familyEntries.length > 0;
  uiSet.familyManualDb = sounds && Number.isFinite(record.familyManualDb) ? Number(record.familyManualDb) : 0;
  emit('uiSetChanged', { cause: 'restore' });
}
