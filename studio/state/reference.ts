// The reference recording and trait design (`referenceEntry`, `referenceProfile`,
// `selectedReference`, `refName`, `refFrom`, `refTo`, `traits`), with the job token of the
// loads (`refJob`) and the loading flag, which are not carried. Every change emits one
// `referenceChanged`. The reference never enters a designed sound: only the profile's
// labels do.
import type { Traits } from '../bindings/reference';
import type { Entry } from './entry';
import { emit } from './events';
import type { ReadonlySlice } from './readonly';

/** The stored clip: mono samples at 48 kHz (at most 8 s) and whether the file was longer.
 *  It has no recipe: nothing is ever rendered from it. */
export interface ReferenceEntry extends Omit<Entry, 'p'> {
  reference: true;
  truncated: boolean;
  /** the file ended before its data did; the clip is what it held */
  cutShort?: boolean;
}

export type ReferenceCause = 'loading' | 'loaded' | 'measured' | 'failed' | 'removed' | 'traits' | 'restore';

const reference = {
  referenceEntry: null as ReferenceEntry | null,
  /** the labels of the last successful measurement */
  referenceProfile: null as Traits | null,
  /** the range (ms) of the last successful measurement */
  selectedReference: null as [number, number] | null,
  /** the name line's text */
  refName: '',
  /** the range fields' values as typed */
  refFrom: 0,
  refTo: 20,
  /** the trait design's selectors and Variation (`mode`) */
  traits: {} as Partial<Traits> & { mode?: string },
};
const referenceView: ReadonlySlice<typeof reference> = reference;
export { referenceView as reference };

/** Not carried: the job token and the loading flag. */
const referenceJob = { refJob: 0, referenceLoading: false };
const referenceJobView: ReadonlySlice<typeof referenceJob> = referenceJob;
export { referenceJobView as referenceJob };

/** Starts a job (a load or a removal): earlier jobs find the token moved on and stop. */
export function nextReferenceJob(): number {
  referenceJob.refJob += 1;
  referenceJob.referenceLoading = false;
  return referenceJob.refJob;
}

export const isCurrentJob = (token: number): boolean => token === referenceJob.refJob;

export function setReferenceLoading(loading: boolean): void {
  referenceJob.referenceLoading = loading;
  emit('referenceChanged', { cause: loading ? 'loading' : 'failed' });
}

/** A decoded and measured clip replaces the reference. */
export function storeReference(entry: ReferenceEntry, name: string, profile: Traits, range: [number, number]): void {
  reference.referenceEntry = entry;
  reference.refName = name;
  reference.referenceProfile = profile;
  reference.selectedReference = range;
  [reference.refFrom, reference.refTo] = range;
  referenceJob.referenceLoading = false;
  emit('referenceChanged', { cause: 'loaded' });
}

/** A range measurement replaces the profile; the fields keep what was typed. */
export function adoptMeasurement(profile: Traits, range: [number, number]): void {
  reference.referenceProfile = profile;
  reference.selectedReference = range;
  emit('referenceChanged', { cause: 'measured' });
}

export function setRangeFields(from: number, to: number): void {
  reference.refFrom = from;
  reference.refTo = to;
}

/** "Remove reference": the trait selectors keep their values. */
export function removeReference(): void {
  nextReferenceJob();
  reference.referenceEntry = null;
  reference.referenceProfile = null;
  reference.selectedReference = null;
  reference.refName = '';
  reference.refFrom = 0;
  reference.refTo = 20;
  emit('referenceChanged', { cause: 'removed' });
}

/** The selectors' values (and `mode`, the Variation) as the trait panel shows them. */
export function setTraits(values: Partial<Traits> & { mode?: string }): void {
  reference.traits = { ...values };
  emit('referenceChanged', { cause: 'traits' });
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  Boolean(value) && typeof value === 'object' && !Array.isArray(value);
/** Only the text values of a carried record of labels. */
const labels = (value: unknown): Record<string, string> =>
  isRecord(value)
    ? (Object.fromEntries(Object.entries(value).filter(([, v]) => typeof v === 'string')) as Record<string, string>)
    : {};
const finiteOr = (value: unknown, fallback: number): number => (Number.isFinite(value) ? Number(value) : fallback);

/** Takes the reference over from a carried work state (a restore or a language switch): the
 *  clip only with its samples, its profile and range only with the clip. The views restore
 *  the name line, the fields, the preview and the status; the trait selectors follow in
 *  their own step (`traits`). */
export function restoreReference(record: Partial<Record<keyof typeof reference, unknown>>): void {
  const entry = isRecord(record.referenceEntry) ? record.referenceEntry : null;
  // The record may come from another document (a language switch): its arrays are not this
  // window's Float32Array, so the tag is what tells.
  reference.referenceEntry =
    entry && Object.prototype.toString.call(entry.data) === '[object Float32Array]'
      ? {
          reference: true,
          truncated: entry.truncated === true,
          cutShort: entry.cutShort === true,
          data: entry.data as Float32Array,
          id: 'reference',
          description: typeof entry.description === 'string' ? entry.description : '',
        }
      : null;
  const clip = reference.referenceEntry !== null;
  reference.referenceProfile =
    clip && isRecord(record.referenceProfile) ? (labels(record.referenceProfile) as unknown as Traits) : null;
  const range = record.selectedReference;
  reference.selectedReference =
    clip && Array.isArray(range) && range.length === 2 && range.every(Number.isFinite)
      ? [Number(range[0]), Number(range[1])]
      : null;
  reference.refName = clip && typeof record.refName === 'string' ? record.refName : '';
  reference.refFrom = finiteOr(record.refFrom, 0);
  reference.refTo = finiteOr(record.refTo, 20);
  reference.traits = labels(record.traits);
  emit('referenceChanged', { cause: 'restore' });
}

/** The trait design's carried settings (text values only). */
export function restoreTraits(traits: unknown): void {
  if (isRecord(traits)) reference.traits = labels(traits);
}
