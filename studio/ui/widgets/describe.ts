// The one-line description of a sound: purpose · voice · length.
import { tables } from '../../bindings/tables';
import type { Entry } from '../../state/entry';
import { label, text } from '../texts';

/** Milliseconds of a sample count at the core's sample rate, rounded. */
export function lengthMs(samples: number): number {
  return Math.round((samples / tables().sampleRate) * 1000);
}

export function describe(entry: Entry): string {
  if (entry.studio) return text.layerMix;
  if (entry.reference) return text.referenceAudio;
  const t = tables();
  const kind = t.kinds.find((k) => k.key === entry.p.kind);
  const voice = t.voices.find((v) => v.key === entry.p.voice);
  const kindLabel = kind ? label(kind.label) : entry.p.kind;
  const voiceLabel = voice ? label(voice.label) : entry.p.voice;
  return `${kindLabel} · ${voiceLabel} · ${lengthMs(entry.data.length)} ms`;
}
