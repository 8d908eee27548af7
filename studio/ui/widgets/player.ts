// The one audition player: at most one sound plays anywhere in the studio. Every control that
// plays something carries a playback key (`data-play`); `mark` shows which one is playing.
import { tables } from '../../bindings/tables';
import { candidates } from '../../state/candidates';
import type { Entry } from '../../state/entry';
import { emit, soundFor, subscribe } from '../../state/events';
import { fieldNumber } from '../../state/fields';
import { say, studioSay } from '../../state/messages';
import { text } from '../texts';
import { describe } from './describe';

let audio: AudioContext | null = null;
let gain: GainNode | null = null;
let active: { key: string; node: AudioBufferSourceNode; startedAt: number } | null = null;
let ticket = 0;

/** Seconds that the sound of `key` has played, or null when it is not the one playing. */
export function playedSeconds(key: string): number | null {
  return active && active.key === key && audio ? Math.max(0, audio.currentTime - active.startedAt) : null;
}

/** How long a suspended output may take to resume before the request counts as failed. Without
 *  a sound device some web views keep the output suspended and never settle the request. */
const resumeWaitMs = 2500;

/** The key that is playing now, or null. */
export function activeKey(): string | null {
  return active ? active.key : null;
}

function isStudioKey(key: string): boolean {
  return key === 'studio' || key === 'design-group' || key.startsWith('layer-only-') || key.startsWith('mix-keep-');
}

function resolve(key: string): Entry | null {
  if (key === '0' || key === '1' || key === '2') return candidates.all[Number(key)] ?? null;
  return soundFor(key);
}

function volumeLevel(): number {
  return fieldNumber('volume', 80) / 100;
}

/** Follows the volume slider; exported files never pass through this gain. */
export function setPreviewVolume(level: number): void {
  if (gain && audio) gain.gain.setTargetAtTime(level, audio.currentTime, 0.015);
}

function wait(ms: number): Promise<void> {
  return new Promise((resolveWait) => setTimeout(resolveWait, ms));
}

function startMessage(key: string, entry: Entry): string {
  if (key === 'studio') return text.playingMix;
  if (key === 'design-group') return text.playingGroup;
  if (key.startsWith('mix-keep-')) return text.playingArrangement;
  // A layer audition's description is the layer's shown name.
  if (key.startsWith('layer-only-')) return text.soloPreview + entry.description;
  return text.playing + describe(entry);
}

/** Plays the sound of a key, or stops it when it is the one playing. */
export async function listen(key: string): Promise<void> {
  const tell = isStudioKey(key) ? studioSay : say;
  if (active && active.key === key) {
    stop();
    tell(text.playbackStopped);
    return;
  }
  stop();
  const mine = ticket;
  const entry = resolve(key);
  if (!entry) return;
  try {
    if (!audio) {
      if (typeof AudioContext !== 'function') throw new Error('no audio output');
      audio = new AudioContext();
      gain = audio.createGain();
      gain.gain.value = volumeLevel();
      gain.connect(audio.destination);
    }
    if (audio.state !== 'running') {
      await Promise.race([audio.resume(), wait(resumeWaitMs)]);
      if (ticket !== mine) return;
      if ((audio.state as string) !== 'running') throw new Error('audio output suspended');
    }
    const stereo = entry.stereo === true && entry.left && entry.right;
    const frames = Math.max(1, entry.data.length);
    const buffer = audio.createBuffer(stereo ? 2 : 1, frames, tables().sampleRate);
    if (stereo) {
      buffer.copyToChannel(entry.left as Float32Array<ArrayBuffer>, 0);
      buffer.copyToChannel(entry.right as Float32Array<ArrayBuffer>, 1);
    } else {
      buffer.copyToChannel(entry.data as Float32Array<ArrayBuffer>, 0);
    }
    const node = audio.createBufferSource();
    node.buffer = buffer;
    node.connect(gain as GainNode);
    node.onended = () => {
      node.disconnect();
      if (active && active.node === node) {
        active = null;
        mark();
        tell(text.playbackFinished);
      }
    };
    active = { key, node, startedAt: audio.currentTime };
    node.start();
    mark();
    const message = startMessage(key, entry);
    if (message) tell(message);
  } catch {
    if (ticket === mine) {
      stop();
      tell(text.playbackFailed);
    }
  }
}

/** Stops whatever plays; a waiting request finds the ticket changed and gives up. */
export function stop(): void {
  ticket += 1;
  if (active) {
    const { node } = active;
    active = null;
    try {
      node.stop();
    } catch {
      // It had already ended.
    }
  }
  mark();
}

/** Refreshes every play control's label and pressed state, and the playing mark of cards. */
export function mark(): void {
  const on = active ? active.key : null;
  const lit = new Set<Element>();
  for (const control of document.querySelectorAll<HTMLElement>('[data-play]')) {
    const isOn = on !== null && control.dataset.play === on;
    const target = control.querySelector<HTMLElement>('.dock-play-label') ?? control;
    const idle = control.dataset.idleLabel ?? text.playIdle;
    const playing = control.dataset.playingLabel ?? text.playStop;
    target.textContent = isOn ? playing : idle;
    control.setAttribute('aria-pressed', String(isOn));
    if (isOn) {
      const holder = control.closest('article');
      if (holder) lit.add(holder);
    }
  }
  for (const holder of document.querySelectorAll('article')) holder.classList.toggle('playing', lit.has(holder));
  emit('playbackChanged', { key: on });
}

/** A new set stops what plays of the old one (every playback when `stopAll`); the host page's
 *  halt stops everything. */
export function initPlayer(): void {
  subscribe('setLeaving', ({ stopAll }) => {
    const key = activeKey();
    if (stopAll || key === '0' || key === '1' || key === '2') stop();
  });
  subscribe('fieldChanged', ({ id }) => {
    if (id === 'volume') setPreviewVolume(volumeLevel());
  });
}

/** Closes the audio output when the host page retires this document. */
export function closeAudio(): void {
  stop();
  const closing = audio;
  audio = null;
  gain = null;
  if (closing) void closing.close().catch(() => undefined);
}
