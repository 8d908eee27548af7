// The matched interface sound set (`familyEntries`, `familyNormalized`, `familyManualDb`).
// Filled by the interface-set view when it arrives.
import type { Entry } from './entry';

export const uiSet = {
  familyEntries: [] as Entry[],
  familyNormalized: false,
  familyManualDb: 0,
};
