// Finish's members of the work state: mix M (`mixSnapshot`) and its serial counter
// (`mixSerial`). M is frozen when sent: its audio and settings are copies, and only its final
// gain changes afterwards. The work state carries M as settings, serial and gain; the audio is
// rendered again from the settings on restore.
import type { MixValue } from '../bindings/layers';
import { queueRecovery } from './bridge';
import type { Entry } from './entry';
import { emit } from './events';
import type { Studio } from './studio';
import type { ReadonlySlice } from './readonly';

export interface MixSnapshot {
  /** the live mix as it was sent, after its anti-clipping trim (a mix entry) */
  audio: Entry;
  settings: Studio;
  serial: number;
  gainDb: number;
}

const finish = {
  mixSnapshot: null as MixSnapshot | null,
  mixSerial: 0,
};
const finishView: ReadonlySlice<typeof finish> = finish;
export { finishView as finish };

/** Sending replaces M and counts the serial up; the final gain starts at 0. */
export function sendMix(audio: Entry, settings: Studio): MixSnapshot {
  finish.mixSerial += 1;
  finish.mixSnapshot = { audio, settings: structuredClone(settings), serial: finish.mixSerial, gainDb: 0 };
  queueRecovery();
  emit('mixChanged', { cause: 'sent' });
  return finish.mixSnapshot;
}

export function setFinalGain(gainDb: number): void {
  if (!finish.mixSnapshot) return;
  finish.mixSnapshot.gainDb = Math.abs(gainDb) < 1e-10 ? 0 : gainDb;
  queueRecovery();
  emit('mixChanged', { cause: 'level' });
}

export function removeMix(): void {
  finish.mixSnapshot = null;
  queueRecovery();
  emit('mixChanged', { cause: 'removed' });
}

/** The final gain of M: its `gainDb` when that is a finite number, else 0. */
export function finalGain(): number {
  const g = finish.mixSnapshot?.gainDb;
  return typeof g === 'number' && Number.isFinite(g) ? g : 0;
}

/** A carried M: its audio rendered again from its settings by the caller; the serial counter
 *  is at least M's serial. */
export function restoreMix(
  audio: Entry | null,
  settings: Studio,
  serial: number,
  gainDb: number,
  mixSerial: number,
): void {
  const gain = Number.isFinite(gainDb) ? gainDb : 0;
  finish.mixSnapshot = audio ? { audio, settings: structuredClone(settings), serial, gainDb: gain } : null;
  finish.mixSerial = Math.max(mixSerial, audio ? serial : 0);
  emit('mixChanged', { cause: 'restore' });
}

/** M's audio as a mix entry made from a render of its settings (the shape "Send to Finish"
 *  gives it): the first layer's recipe, the mix's samples and the mix value itself. */
export function mixAudio(mix: MixValue, settings: Studio): Entry {
  return {
    p: settings.layers[0]?.patch as Entry['p'],
    id: 'mix-review',
    data: mix.data,
    left: mix.left,
    right: mix.right,
    stereo: mix.stereo,
    studio: mix,
    description: '',
  };
}

/** Whether a carried M's audio is a mix entry this document can show and play. */
export function isMixAudio(value: unknown): value is Entry {
  const audio = value as Entry | null;
  return (
    Boolean(audio) &&
    typeof audio === 'object' &&
    ArrayBuffer.isView(audio?.data) &&
    Boolean(audio?.studio) &&
    typeof audio?.studio === 'object'
  );
}
