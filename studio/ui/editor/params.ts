// The editor's parameter sliders, in the order shown, with the recipe field each one edits.
import type { Label, Patch } from '../../bindings/records';
import { samplesPerMs, tables } from '../../bindings/tables';

export type ParamKey =
  'pitch' | 'ms' | 'sweep' | 'attack' | 'release' | 'filter' | 'bits' | 'drive' | 'noise' | 'echo' | 'duty' | 'ratio';

export interface EditorParam {
  key: ParamKey;
  caption: Label;
  min: number;
  max: number;
  step: number;
}

export const params: readonly EditorParam[] = [
  { key: 'pitch', caption: { en: 'Pitch (semitones)', ja: '高さ（半音）' }, min: -30, max: 30, step: 1 },
  { key: 'ms', caption: { en: 'Duration (ms)', ja: '長さ（ms）' }, min: 10, max: 3200, step: 1 },
  { key: 'sweep', caption: { en: 'Pitch motion (%)', ja: 'ピッチの動き（%）' }, min: -200, max: 240, step: 5 },
  { key: 'attack', caption: { en: 'Attack (ms)', ja: '立ち上がり（ms）' }, min: 1, max: 140, step: 1 },
  { key: 'release', caption: { en: 'Release (ms)', ja: '余韻（ms）' }, min: 1, max: 380, step: 1 },
  { key: 'filter', caption: { en: 'Low-pass (Hz)', ja: 'ローパス（Hz）' }, min: 120, max: 18000, step: 10 },
  { key: 'bits', caption: { en: 'Bitcrush (bits)', ja: 'ビットクラッシュ（bit）' }, min: 3, max: 16, step: 1 },
  { key: 'drive', caption: { en: 'Drive (%)', ja: '歪み（%）' }, min: 0, max: 100, step: 1 },
  { key: 'noise', caption: { en: 'Noise (%)', ja: 'ノイズ（%）' }, min: 0, max: 100, step: 1 },
  { key: 'echo', caption: { en: 'Echo (%)', ja: 'エコー（%）' }, min: 0, max: 100, step: 1 },
  { key: 'duty', caption: { en: 'Pulse width (%)', ja: 'パルス幅（%）' }, min: 10, max: 80, step: 1 },
  { key: 'ratio', caption: { en: 'FM ratio (×100)', ja: 'FM倍率（×100）' }, min: 100, max: 420, step: 1 },
];

type FxKey = 'sweep' | 'attack' | 'release' | 'filter' | 'bits' | 'drive' | 'noise' | 'echo';

/** The value a slider shows for a recipe. */
export function valueFor(key: ParamKey, p: Patch): number {
  switch (key) {
    case 'pitch':
      return p.pitch;
    case 'ms':
      return Math.round((p.n / tables().sampleRate) * 1000);
    case 'duty':
      return Math.round(p.flavor.duty * 100);
    case 'ratio':
      return Math.round(p.flavor.ratio * 100);
    default:
      return Math.round(p.fx[key as FxKey]);
  }
}

/** Writes a slider's value into the recipe field it edits. */
export function setParam(key: ParamKey, p: Patch, value: number): void {
  switch (key) {
    case 'pitch':
      p.pitch = value;
      break;
    case 'ms':
      p.n = Math.round(value * samplesPerMs());
      break;
    case 'duty':
      p.flavor.duty = value / 100;
      break;
    case 'ratio':
      p.flavor.ratio = value / 100;
      break;
    default:
      p.fx[key as FxKey] = value;
  }
}
