// Finish's members of the work state: mix M (`mixSnapshot`) and its serial counter
// (`mixSerial`). M is frozen when sent: its audio and settings are copies, and only its final
// gain changes afterwards. The work state carries M as settings, serial and gain; the audio is
// rendered again from the settings on restore.
import { queueRecovery } from './bridge';
import type { Entry } from './entry';
import { emit } from './events';
import type { Studio } from './studio';

export interface MixSnapshot {
  /** the live mix as it was sent, after its anti-clipping trim (a mix entry) */
  audio: Entry;
  settings: Studio;
  serial: number;
  gainDb: number;
}

export const finish = {
  mixSnapshot: null as MixSnapshot | null,
  mixSerial: 0,
};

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
export function restoreMix(audio: Entry | null, settings: Studio, serial: number, gainDb: number, mixSerial: number): void {
  const gain = Number.isFinite(gainDb) ? gainDb : 0;
  finish.mixSnapshot = audio ? { audio, settings: structuredClone(settings), serial, gainDb: gain } : null;
  finish.mixSerial = Math.max(mixSerial, audio ? serial : 0);
  emit('mixChanged', { cause: 'restore' });
}
