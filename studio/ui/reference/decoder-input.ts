// What a chosen file hands the platform's decoder. Only the first 8 seconds are kept, but the
// decoder turns all it is given into 32-bit floats at 48 kHz: a long clip at a low rate would
// take gigabytes on the way. A WAV file the core can read goes as a short file of its first
// seconds, read without the rest; anything else goes whole, as the decoder decides.
import { wavCutShort, wavPrefixBytes, wavPrefixHeadBytes, wavPrefixPlan } from '../../bindings/reference';

export interface DecoderInput {
  bytes: ArrayBuffer;
  /** the whole file's length at 48 kHz when only its start is handed over, else 0 */
  wholeLength: number;
  /** a WAV file whose data chunk ends before its header says (the decoder reads such a file
   *  as far as it goes, without a word) */
  cutShort: boolean;
}

/** Reading the file may throw; the caller reports it as an undecodable file. */
export async function decoderInput(file: Blob): Promise<DecoderInput> {
  const head = new Uint8Array(await file.slice(0, wavPrefixHeadBytes).arrayBuffer());
  // Only the chunk headers are looked at; they sit at the start of every ordinary file.
  const cutShort = wavCutShort(head, file.size);
  const plan = wavPrefixPlan(head, file.size);
  if (plan) {
    const samples = new Uint8Array(await file.slice(plan.dataOffset, plan.dataOffset + plan.keepBytes).arrayBuffer());
    const start = wavPrefixBytes(head, file.size, samples);
    if (start) return { bytes: start.buffer as ArrayBuffer, wholeLength: plan.wholeLength, cutShort };
  }
  return { bytes: await file.arrayBuffer(), wholeLength: 0, cutShort };
}
