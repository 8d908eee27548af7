// The platform's audio decoder: a chosen file's bytes into one float array per channel at the
// studio's rate (the decoder resamples). Failures are values.
import { failed, ok, type Result } from '../../bindings/core/result';

type Decoder = { decodeAudioData(bytes: ArrayBuffer): Promise<AudioBuffer> };

/** 'none' when the platform has no decoder at all. */
export function audioDecoder(rate: number): Decoder | 'none' {
  if (typeof OfflineAudioContext === 'function') return new OfflineAudioContext(1, 1, rate);
  return 'none';
}

export async function decodeChannels(
  decoder: Decoder,
  bytes: ArrayBuffer,
): Promise<Result<{ channels: Float32Array[]; length: number }>> {
  try {
    const buffer = await decoder.decodeAudioData(bytes);
    const channels: Float32Array[] = [];
    for (let c = 0; c < buffer.numberOfChannels; c++) channels.push(buffer.getChannelData(c));
    if (channels.length === 0 || buffer.length === 0) return failed('empty');
    return ok({ channels, length: buffer.length });
  } catch {
    return failed('undecodable');
  }
}
