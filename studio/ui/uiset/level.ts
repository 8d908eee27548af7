// The shared level of the matched set: its peak at the export rate (memoised per set and
// rate, so moving the gain resamples nothing), the gain the core derives from it, scaled
// previews (memoised per member and scale) and the WAV bytes of a member. Matched by
// loudness, each member first takes its own gain (memoised per set), and the peak is the
// highest of the members at their gains.
import { familyLoudness, familyLoudnessLine } from '../../bindings/loudness';
import { changeFamilyLevel, familyLevelDisplay, familyPeak, type FamilyLevelDisplay } from '../../bindings/reference';
import { exportWav } from '../../bindings/sound';
import { tables } from '../../bindings/tables';
import { noteActivity } from '../../state/activity';
import type { Entry } from '../../state/entry';
import { exportSettings } from '../../state/export-settings';
import { setFamilyLevel, uiSet, uiSetMatch, type FamilyEntry } from '../../state/ui-set';
import { lang } from '../texts';

const channelsOf = (e: Entry): Float32Array[] => (e.stereo && e.left && e.right ? [e.left, e.right] : [e.data]);

let peakMemo: { set: readonly FamilyEntry[]; rate: number; match: string; peak: number }[] = [];
let loudnessMemo: { set: readonly FamilyEntry[]; gains: number[]; matchedLufs: number } | null = null;

/** Each member's own gain in dB: all 0 matched by peak. */
function memberGains(): number[] {
  const set = uiSet.familyEntries;
  if (uiSetMatch.match !== 'loudness' || set.length === 0) return set.map(() => 0);
  if (loudnessMemo?.set !== set) {
    const match = familyLoudness(set.map(channelsOf), lang);
    loudnessMemo = { set, gains: match.memberGainDb, matchedLufs: match.matchedLufs };
  }
  return loudnessMemo.gains;
}

/** The line saying the set is matched by loudness, at the common loudness with the shared gain. */
export function loudnessMatchText(): string {
  if (uiSetMatch.match !== 'loudness' || uiSet.familyEntries.length === 0) return '';
  memberGains();
  return familyLoudnessLine((loudnessMemo?.matchedLufs ?? 0) + levelDisplay().gainDb, lang);
}

const memberScale = (i: number): number => Math.pow(10, (memberGains()[i] ?? 0) / 20);

/** The set's highest peak at a rate, each member at its own gain; 0 without a set. */
export function setPeak(rate: number): number {
  const set = uiSet.familyEntries;
  if (set.length === 0) return 0;
  const match = uiSetMatch.match;
  peakMemo = peakMemo.filter((m) => m.set === set);
  const known = peakMemo.find((m) => m.rate === rate && m.match === match);
  if (known) return known.peak;
  let value = 0;
  if (match === 'peak') {
    const peak = familyPeak(set.flatMap(channelsOf), rate);
    value = peak.ok ? peak.value : 0;
  } else {
    set.forEach((member, i) => {
      const peak = familyPeak(channelsOf(member), rate);
      if (peak.ok) value = Math.max(value, peak.value * memberScale(i));
    });
  }
  peakMemo.push({ set, rate, match, peak: value });
  return value;
}

export function levelDisplay(): FamilyLevelDisplay {
  const has = uiSet.familyEntries.length > 0;
  return familyLevelDisplay(
    { normalized: uiSet.familyNormalized, manualDb: uiSet.familyManualDb },
    has ? setPeak(exportSettings.rate) : 0,
    has ? setPeak(tables().sampleRate) : 0,
    has,
    lang,
  );
}

const previewMemo = new WeakMap<FamilyEntry, { scale: number; entry: Entry }>();

/** The playable form of a member: itself without a gain, else a scaled copy. */
export function familyPreview(i: number): Entry | null {
  const member = uiSet.familyEntries[i];
  if (!member) return null;
  const unchanged = !uiSet.familyNormalized && uiSet.familyManualDb === 0;
  if (unchanged && uiSetMatch.match === 'peak') return member;
  const scale = (unchanged ? 1 : levelDisplay().previewScale) * memberScale(i);
  const known = previewMemo.get(member);
  if (known && known.scale === scale) return known.entry;
  const times = (a: Float32Array | undefined) => (a ? a.map((v) => v * scale) : undefined);
  const entry: Entry = {
    ...member,
    data: times(member.data) as Float32Array,
    left: times(member.left),
    right: times(member.right),
  };
  previewMemo.set(member, { scale, entry });
  return entry;
}

/** A member's WAV bytes at the current export setting, its own gain and the shared gain. */
export function exportFamily(member: Entry): ReturnType<typeof exportWav> {
  const i = uiSet.familyEntries.indexOf(member as FamilyEntry);
  const gain = Math.pow(10, levelDisplay().gainDb / 20) * (i >= 0 ? memberScale(i) : 1);
  return exportWav(channelsOf(member), exportSettings.rate, exportSettings.depth, gain);
}

/** Normalise, reset or a typed gain; the message goes to the status line and the log. */
export function changeLevel(action: 'normalize' | 'reset' | 'manual', value: number): string | null {
  if (uiSet.familyEntries.length === 0) return null;
  const change = changeFamilyLevel(
    { normalized: uiSet.familyNormalized, manualDb: uiSet.familyManualDb },
    action,
    value,
    setPeak(exportSettings.rate),
    lang,
  );
  if (!change.changed) return null;
  setFamilyLevel(change.normalized, change.manualDb);
  if (change.message) noteActivity(change.message);
  return change.message;
}
