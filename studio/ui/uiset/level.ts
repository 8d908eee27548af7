// The shared level of the matched set: its peak at the export rate (memoised per set and
// rate, so moving the gain resamples nothing), the gain the core derives from it, scaled
// previews (memoised per member and scale) and the WAV bytes of a member.
import { changeFamilyLevel, familyLevelDisplay, familyPeak, type FamilyLevelDisplay } from '../../bindings/reference';
import { exportWav } from '../../bindings/sound';
import { tables } from '../../bindings/tables';
import { noteActivity } from '../../state/activity';
import type { Entry } from '../../state/entry';
import { exportSettings } from '../../state/export-settings';
import { setFamilyLevel, uiSet, type FamilyEntry } from '../../state/ui-set';
import { lang } from '../texts';

const channelsOf = (e: Entry): Float32Array[] => (e.stereo && e.left && e.right ? [e.left, e.right] : [e.data]);

let peakMemo: { set: FamilyEntry[]; rate: number; peak: number }[] = [];

/** The set's highest peak at a rate; 0 without a set. */
export function setPeak(rate: number): number {
  const set = uiSet.familyEntries;
  if (set.length === 0) return 0;
  peakMemo = peakMemo.filter((m) => m.set === set);
  const known = peakMemo.find((m) => m.rate === rate);
  if (known) return known.peak;
  const peak = familyPeak(set.flatMap(channelsOf), rate);
  const value = peak.ok ? peak.value : 0;
  peakMemo.push({ set, rate, peak: value });
  return value;
}

export function levelDisplay(): FamilyLevelDisplay {
  const has = uiSet.familyEntries.length > 0;
  return familyLevelDisplay({ normalized: uiSet.familyNormalized, manualDb: uiSet.familyManualDb },
    has ? setPeak(exportSettings.rate) : 0, has ? setPeak(tables().sampleRate) : 0, has, lang);
}

const previewMemo = new WeakMap<FamilyEntry, { scale: number; entry: Entry }>();

/** The playable form of a member: itself without a gain, else a scaled copy. */
export function familyPreview(i: number): Entry | null {
  const member = uiSet.familyEntries[i];
  if (!member) return null;
  if (!uiSet.familyNormalized && uiSet.familyManualDb === 0) return member;
  const scale = levelDisplay().previewScale;
  const known = previewMemo.get(member);
  if (known && known.scale === scale) return known.entry;
  const times = (a: Float32Array | undefined) => (a ? a.map((v) => v * scale) : undefined);
  const entry: Entry = { ...member, data: times(member.data) as Float32Array, left: times(member.left), right: times(member.right) };
  previewMemo.set(member, { scale, entry });
  return entry;
}

/** A member's WAV bytes at the current export setting and the shared gain. */
export function exportFamily(member: Entry): ReturnType<typeof exportWav> {
  const gain = Math.pow(10, levelDisplay().gainDb / 20);
  return exportWav(channelsOf(member), exportSettings.rate, exportSettings.depth, gain);
}

/** Normalise, reset or a typed gain; the message goes to the status line and the log. */
export function changeLevel(action: 'normalize' | 'reset' | 'manual', value: number): string | null {
  if (uiSet.familyEntries.length === 0) return null;
  const change = changeFamilyLevel({ normalized: uiSet.familyNormalized, manualDb: uiSet.familyManualDb }, action, value,
    setPeak(exportSettings.rate), lang);
  if (!change.changed) return null;
  setFamilyLevel(change.normalized, change.manualDb);
  if (change.message) noteActivity(change.message);
  return change.message;
}
