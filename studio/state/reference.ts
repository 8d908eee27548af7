// The reference recording and trait design (`referenceEntry`, `referenceProfile`,
// `selectedReference`, `refName`, `refFrom`, `refTo`, `traits`), with the job token of the
// loads (`refJob`) and the loading flag, which are not carried. Every change emits one
// `referenceChanged`. The reference never enters a designed sound: only the profile's
// labels do.
import type { Traits } from '../bindings/reference';
import type { Entry } from './entry';
import { emit } from './events';

/** The stored clip: mono samples at 48 kHz (at most 8 s) and whether the file was longer.
 *  It has no recipe: nothing is ever rendered from it. */
export interface ReferenceEntry extends Omit<Entry, 'p'> {
  reference: true;
  truncated: boolean;
}

export type ReferenceCause = 'loading' | 'loaded' | 'measured' | 'failed' | 'removed' | 'traits' | 'restore';

export const reference = {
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

/** Not carried: the job token and the loading flag. */
export const referenceJob = { refJob: 0, referenceLoading: false };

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

/** Takes the reference over from a handed-over work state (a language switch). The views
 *  restore the name line, the fields, the preview, the status and the trait selectors. */
export function restoreReference(record: Partial<typeof reference>): void {
  const entry = record.referenceEntry;
  reference.referenceEntry = entry && entry.data instanceof Float32Array
    ? { reference: true, truncated: entry.truncated === true, data: entry.data, id: 'reference', description: entry.description ?? '' }
    : null;
  reference.referenceProfile = reference.referenceEntry ? record.referenceProfile ?? null : null;
  const range = record.selectedReference;
  reference.selectedReference = reference.referenceEntry && Array.isArray(range) && range.length === 2 &&
    range.every(Number.isFinite) ? [range[0], range[1]] : null;
  reference.refName = reference.referenceEntry && typeof record.refName === 'string' ? record.refName : '';
  reference.refFrom = Number.isFinite(record.refFrom) ? Number(record.refFrom) : 0;
  reference.refTo = Number.isFinite(record.refTo) ? Number(record.refTo) : 20;
  reference.traits = record.traits && typeof record.traits === 'object' ? { ...record.traits } : {};
  emit('referenceChanged', { cause: 'restore' });
}
