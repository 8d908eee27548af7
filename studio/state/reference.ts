// The reference recording and trait design (`referenceEntry`, `referenceProfile`,
// `selectedReference`, `refName`, `refFrom`, `refTo`, `traits`). Filled by the reference
// view when it arrives.
import type { Entry } from './entry';

export const reference = {
  referenceEntry: null as Entry | null,
  referenceProfile: null as unknown,
  selectedReference: null as string | null,
  refName: '',
  refFrom: 0,
  refTo: 0,
  /** the trait design's settings, by trait */
  traits: {} as Record<string, string>,
};
