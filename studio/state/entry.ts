// The rendered sound (`entry`) and `item`, which makes one. Entries are compared by identity
// (history, shelf, variation source), so an entry is never changed after it is made; an edit
// makes a new one.
import type { Patch } from '../bindings/records';
import { synth } from '../bindings/sound';
import type { SentenceStep } from '../bindings/text';

export interface Entry {
  p: Patch;
  /** 8 lower-case hexadecimal digits */
  id: string;
  /** mono 32-bit float samples at the core's sample rate */
  data: Float32Array;
  description: string;
  // Mix entries (the layer studio) and the reference recording add these.
  stereo?: boolean;
  left?: Float32Array;
  right?: Float32Array;
  studio?: unknown;
  reference?: unknown;
  // The text generators mark the first entry of a set they made (plan display, mood result).
  sentenceMeta?: { plan: SentenceStep[] };
  moodMeta?: { tags: string[] };
  // The mascot marks every entry it made: bank, entry of the bank, the reaction, a call by name.
  robotMeta?: RobotMeta;
}

export interface RobotMeta {
  slot: number;
  variant: number;
  reaction: string;
  named?: true;
}

/** Eight lower-case hexadecimal digits of a 32-bit number. */
export function hexId(id: number): string {
  return (id >>> 0).toString(16).padStart(8, '0');
}

/** Renders `p` (the very record, not a copy) into an entry; null when the core refuses the recipe. */
export function item(p: Patch, id: number, description: string): Entry | null {
  const data = synth(p);
  if (!data.ok) return null;
  return { p, id: hexId(id), data: data.value, description };
}
