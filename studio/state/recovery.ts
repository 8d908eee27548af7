// The studio side of the recovery packet: the live work state packed through the core, and a
// packet turned back into a work state record whose sounds are rendered again from their
// recipes (synthesis is deterministic, so they sound as when saved, sample for sample).
import { layerMixer, type MixValue } from '../bindings/layers';
import {
  packRecovery as packState,
  trimRecoveryPacket,
  unpackRecovery as unpackPacket,
  type RecoveryPacket,
} from '../bindings/recovery';
import { synth } from '../bindings/sound';
import type { Patch } from '../bindings/records';
import type { Entry } from './entry';
import { mixAudio } from './finish';
import type { Studio } from './studio';
import { readLocaleState, type WorkStateRecord } from './work-record';

export type { RecoveryPacket };

/** The packet of the live work state, or null when `force` is false and nothing is worth
 *  saving. Packing reads a capture; the live state is never changed. Throws on a core refusal
 *  (the host page treats it as a failed save). */
export function packRecovery(keepHistory = true, force = false, withShelves = true): RecoveryPacket | null {
  const packed = packState(readLocaleState(), keepHistory, force, withShelves);
  if (!packed.ok) throw new Error(packed.error);
  return packed.value;
}

/** A stored packet made smaller (the host page's shaping of a return point). */
export function trimPacket(packet: unknown, emptyHistories = true, prunePool = true): RecoveryPacket {
  const trimmed = trimRecoveryPacket(packet, emptyHistories, prunePool);
  if (!trimmed.ok) throw new Error(trimmed.error);
  return trimmed.value;
}

type Design = Record<string, unknown>;

/** Renders designs once per distinct text: the packet shares one pool element between the
 *  places that held one sound, and they come back as one object again. */
class Renderer {
  private readonly sounds = new Map<string, Entry>();
  private readonly mixes = new Map<string, MixValue>();
  private readonly mixer = layerMixer();

  mix(settings: unknown): MixValue {
    const text = JSON.stringify(settings);
    const known = this.mixes.get(text);
    if (known) return known;
    const mixed = this.mixer.render(text, false);
    if (!mixed.ok) throw new Error(`Invalid sound: ${mixed.error}`);
    this.mixes.set(text, mixed.value);
    return mixed.value;
  }

  sound(design: unknown): Entry | null {
    if (design === null || design === undefined) return null;
    if (typeof design !== 'object') throw new Error('Missing sound');
    const text = JSON.stringify(design);
    const known = this.sounds.get(text);
    if (known) return known;
    const d = design as Design;
    let made: Entry;
    if (d.familyMix) {
      const { data, left, right, stereo, peak, trim } = this.mix(d.familyMix);
      made = { ...d, data, left, right, stereo, peak, trim } as unknown as Entry;
    } else {
      const samples = synth(d.p as Patch);
      if (!samples.ok) throw new Error(`Invalid sound: ${samples.error}`);
      made = { ...d, data: samples.value } as unknown as Entry;
    }
    this.sounds.set(text, made);
    return made;
  }

  release(): void {
    this.mixer.release();
  }
}

const sounds = (r: Renderer, value: unknown): Entry[] =>
  Array.isArray(value) ? value.map((design) => r.sound(design)).filter((e): e is Entry => e !== null) : [];

/** The work state record of a packet, every sound rendered from its recipe and mix M given its
 *  audio; throws on a bad packet, which is refused whole. */
export function unpackRecovery(packet: unknown): WorkStateRecord {
  const read = unpackPacket(packet);
  if (!read.ok) throw new Error(read.error);
  const s = read.value as WorkStateRecord;
  const r = new Renderer();
  try {
    s.all = sounds(r, s.all);
    s.favorite = r.sound(s.favorite);
    s.editor = r.sound(s.editor);
    s.editing = r.sound(s.editing);
    if (Array.isArray(s.shelf)) {
      s.shelf = (s.shelf as { id: number; entry: unknown }[]).map((row) => ({ ...row, entry: r.sound(row.entry) }));
    }
    for (const key of ['candidatePast', 'candidateFuture'] as const) {
      if (Array.isArray(s[key])) {
        s[key] = (s[key] as { entries: unknown }[]).map((set) => ({ ...set, entries: sounds(r, set.entries) }));
      }
    }
    s.familyEntries = sounds(r, s.familyEntries);
    const snapshot = s.mixSnapshot as { settings?: unknown } | null | undefined;
    if (snapshot && typeof snapshot === 'object') {
      s.mixSnapshot = { ...snapshot, audio: mixAudio(r.mix(snapshot.settings), snapshot.settings as Studio) };
    }
  } finally {
    r.release();
  }
  return s;
}
