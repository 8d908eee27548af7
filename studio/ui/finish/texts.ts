// Finish's own texts, in both editions.
import { lang } from '../../state/edition';

const en = {
  mixTitle: 'Mix M',
  emptyTitle: 'No mix yet',
  emptyHint:
    'Build a mix in Layer and choose “Send to Finish (M)”. You can also build a UI set below from a single sound.',
  goLayer: '03 Go to Layer',
  info: (serial: string, n: number, ms: number, stereo: boolean) =>
    `M${serial} · ${n} ${n === 1 ? 'layer' : 'layers'} · ${ms} ms · ${stereo ? 'STEREO' : 'MONO'}`,
  hint: 'This is the mix as sent from Layer. Editing the original layers does not change it.',
  play: '\u25B6\uFE0E Play',
  save: '↓ Save mix WAV',
  uiSet: 'Build UI set from M',
  editInLayer: '03 Edit in Layer',
  remove: 'Remove M',
  gain: 'Gain',
  grip: 'Finishing gain',
  normalize: 'Normalize peak to −1 dBFS',
  reset: 'Restore original level',
  levelHelp: 'Applies to mix M preview and WAV only. Original layers and UI sound sets are unchanged.',
  peak: (db: string) => `Peak ${db} dBFS`,
  loudness: (lufs: string, truePeak: string) => `Loudness ${lufs} LUFS · true peak ${truePeak} dBTP`,
  loudnessTarget: 'Loudness target',
  normalizeLoudness: 'Normalize loudness',
  wave: 'Mix M waveform',
};

const ja: typeof en = {
  mixTitle: 'ミックス M',
  emptyTitle: 'まだミックスがありません',
  emptyHint: '「重ねる」でミックスを作り、「仕上げへ送る（M）」を押してください。下のUIセットは単音からも作れます。',
  goLayer: '03 重ねるへ',
  info: (serial: string, n: number, ms: number, stereo: boolean) =>
    `M${serial} · ${n}層 · ${ms} ms · ${stereo ? 'STEREO' : 'MONO'}`,
  hint: '「重ねる」から送ったときのミックスです。元のレイヤーを編集しても変わりません。',
  play: '▶ 試聴',
  save: '↓ ミックスWAV保存',
  uiSet: 'MからUIセットを作る',
  editInLayer: '03 重ねるで再編集',
  remove: 'Mを外す',
  gain: 'ゲイン',
  grip: '仕上げのゲイン',
  normalize: 'ピークを −1 dBFS にそろえる',
  reset: '元の音量に戻す',
  levelHelp: 'ミックス Mの試聴とWAVだけに効きます。元のレイヤーやUI効果音セットは変わりません。',
  // A meter readout, like the studio's and the editor's: "Peak" and the unit read the same in both editions.
  peak: (db: string) => `Peak ${db} dBFS`,
  loudness: (lufs: string, truePeak: string) => `Loudness ${lufs} LUFS · true peak ${truePeak} dBTP`,
  loudnessTarget: 'ラウドネスの目標',
  normalizeLoudness: 'ラウドネスをそろえる',
  wave: 'ミックス Mの波形',
};

export const ft = lang === 'en' ? en : ja;
