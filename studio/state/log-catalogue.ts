// The log catalogue: every line that enters the activity log is written from one of these
// pairs, so that either edition can later show a line the other edition wrote (the history
// outlives a language switch). Same data in both editions; order matters, because translation
// tries the pairs with placeholders in this order.
import { tables } from '../bindings/tables';

export type LogLanguage = 'ja' | 'en';

export interface LogPair {
  ja: string;
  en: string;
}

/** Message pairs by catalogue number, 1 to 64. Placeholders in braces: {slot} (A, B or C),
 *  {number} and {limit} (digits), {purpose}, {purpose2}, {purpose3} (purpose labels), {name}
 *  (any text), {layers} (layer names joined by " → "), {db} (a signed decimal), {role} (a role
 *  of the matched interface set). */
export const logPairs: Readonly<Record<number, LogPair>> = {
  1: { en: 'Junkbot Guess: created three sounds.', ja: 'ポンコツ解釈：新しい3案を作りました。' },
  2: { en: 'Edits applied to candidate {slot}.', ja: '候補 {slot} に編集を反映しました。' },
  3: {
    en: 'From the dice (rolled {number}): {purpose} / {purpose2} / {purpose3}',
    ja: 'サイコロで生成（出目 {number}）：{purpose} / {purpose2} / {purpose3}',
  },
  4: { en: 'From the dice: Play A, B, and C in the top bar.', ja: 'サイコロで生成：上の A・B・C で試聴できます。' },
  5: {
    en: 'From sound words: Play A, B, and C in the top bar.',
    ja: '擬音・言葉から生成：上の A・B・C で試聴できます。',
  },
  6: {
    en: 'From a short description: Play A, B, and C in the top bar.',
    ja: '短い文章から生成：上の A・B・C で試聴できます。',
  },
  7: { en: 'From a mood: Play A, B, and C in the top bar.', ja: '雰囲気から生成：上の A・B・C で試聴できます。' },
  8: {
    en: 'From sound traits: Play A, B, and C in the top bar.',
    ja: '特徴から新規合成：上の A・B・C で試聴できます。',
  },
  9: { en: '{purpose}: three new sounds ready.', ja: '{purpose}の3案を用意しました。' },
  10: { en: 'Three new variations of the kept sound.', ja: 'キープ音から新しい3案を用意しました。' },
  11: { en: 'Restored the next three candidates.', ja: '次の3案に進みました。' },
  12: { en: 'Restored the previous three candidates.', ja: '前の3案に戻しました。' },
  13: { en: 'Candidates kept.', ja: '候補を引き継ぎました。' },
  14: { en: 'Candidate {slot} kept.', ja: '候補 {slot} をキープしました。' },
  15: { en: 'Sound kept ({number}/{limit}).', ja: '単音をキープしました（{number}/{limit}）。' },
  16: { en: 'Sound removed from the shelf.', ja: '単音を棚から外しました。' },
  17: { en: 'Selected a different kept sound for variations.', ja: '派生の基準にするキープ音を変更しました。' },
  18: {
    en: 'The sound shelf is full (24). Remove a sound to make room.',
    ja: 'キープ棚は24音でいっぱいです。棚から1音外すと追加できます。',
  },
  19: { en: 'Layer settings updated.', ja: 'レイヤー設定を更新しました。' },
  20: { en: 'Layer edit redone.', ja: 'レイヤー操作をやり直しました。' },
  21: { en: 'Layer edit undone.', ja: 'レイヤー操作を元に戻しました。' },
  22: {
    en: 'Random arrangement · {purpose} · {number} layers: {layers}. Use Undo to restore the previous mix.',
    ja: 'ランダム構成 · {purpose} · {number}層：{layers}。「元に戻す」で前のミックスを復元できます。',
  },
  23: { en: 'Restored the next random mix.', ja: '次のランダム構成を復元しました。' },
  24: { en: 'Restored the previous random mix.', ja: '前のランダム構成を復元しました。' },
  25: {
    en: 'Unlocked patterns, timbres, and timing were randomized. Locked layers are unchanged.',
    ja: '固定したレイヤーはそのまま。ほかの発音パターン・音色・タイミングを組み直しました。',
  },
  26: { en: 'Layers cleared. Undo restores them.', ja: '空にしました。「元に戻す」で復元できます。' },
  27: {
    en: 'Example loaded. Undo restores the previous mix.',
    ja: '作例を読み込みました。前の構成は「元に戻す」で復元できます。',
  },
  28: {
    en: 'Project opened. Undo restores the previous mix.',
    ja: 'プロジェクトを開きました。前の状態は「元に戻す」で復元できます。',
  },
  29: {
    en: 'The maximum is 12 layers. Make space in Layer first.',
    ja: 'レイヤーは最大12個です。重ねる画面で空きを作れます。',
  },
  30: { en: '{name} added ({number} layers)', ja: '{name} を追加（{number}層）' },
  31: { en: '{name} added.', ja: '{name}を追加しました。' },
  32: { en: 'Auto layer “{layers}”: edits applied.', ja: '自動レイヤー「{layers}」に詳細編集を反映しました。' },
  33: { en: '{name}: edits applied.', ja: '{name} に詳細編集を反映しました。' },
  34: {
    en: 'Added a three-layer sound. Use “Play latest 3 layers” to hear it on its own.',
    ja: '3層の効果音を追加しました。「追加した3層だけ試聴」で単独でも聴けます。',
  },
  35: { en: 'Arrangement kept ({number}/{limit}).', ja: '構成をキープしました（{number}/{limit}）。' },
  36: { en: 'Arrangement removed from the shelf.', ja: '構成を棚から外しました。' },
  37: {
    en: 'Kept arrangement loaded. Undo returns to the previous mix.',
    ja: 'キープした構成を開きました。「元に戻す」で直前の構成に戻れます。',
  },
  38: {
    en: 'The arrangement shelf is full (24). Remove one to make room.',
    ja: '構成棚は24個でいっぱいです。棚から1個外すと追加できます。',
  },
  39: { en: 'This arrangement is already on the shelf.', ja: 'この構成はすでにキープ棚にあります。' },
  40: { en: 'M{number} sent to Finish.', ja: 'M{number} を仕上げへ送りました。' },
  41: {
    en: 'Mix M is open for editing. Use Undo to restore the previous mix.',
    ja: 'ミックス Mを再編集できます。直前のスタジオは「元に戻す」で復元できます。',
  },
  42: { en: 'Mix M removed.', ja: 'ミックス M を外しました。' },
  43: {
    en: 'Nothing is audible in this mix. Check mute and solo.',
    ja: '聴こえるミックスがありません。ミュートやソロの設定を確認してください。',
  },
  44: { en: 'Mix M gain: {db} dB', ja: 'Mのゲイン：{db} dB' },
  45: { en: 'Reset mix M gain to 0 dB.', ja: 'Mのゲインを 0 dB に戻しました。' },
  46: { en: 'Normalized the peak to {db} dBFS.', ja: 'ピークを {db} dBFS にそろえました。' },
  47: {
    en: 'Gain limited so the sample peak stays at or below −0.1 dBFS.',
    ja: '0 dBFSを超えないよう、ピークを −0.1 dBFS 以下に抑えました。',
  },
  48: { en: 'Built an eight-sound UI set.', ja: '同じ音色でUI効果音を8種類作りました。' },
  49: { en: 'Built a four-sound UI set.', ja: '同じ音色でUI効果音を4種類作りました。' },
  50: {
    en: '{role}: opened the layers for editing. Use Undo to restore the previous mix.',
    ja: '{role} のレイヤーを開きました。直前のミックスは「元に戻す」で復元できます。',
  },
  51: { en: 'Set the UI set’s highest peak to −1 dBFS.', ja: 'UIセット全体をピーク −1 dBFS にそろえました。' },
  52: { en: 'Restored the UI set’s original levels.', ja: 'UIセットを元の音量に戻しました。' },
  53: { en: 'Shared gain limited to {db} dB.', ja: '上限を超えるため、共通ゲインを {db} dB に抑えました。' },
  54: { en: 'UI set shared gain: {db} dB', ja: 'UIセットの共通ゲイン：{db} dB' },
  55: { en: 'WAV download started.', ja: 'WAVのダウンロードを開始しました。' },
  56: { en: 'Project download started.', ja: 'プロジェクトのダウンロードを開始しました。' },
  57: { en: 'ZIP download started.', ja: 'ZIPのダウンロードを開始しました。' },
  58: { en: 'WAV export: {name}', ja: 'WAV書き出し：{name}' },
  59: {
    en: 'Switch languages after reference analysis finishes.',
    ja: '参照音の解析が終わってから言語を切り替えてください。',
  },
  60: {
    en: 'Wait for reference analysis to finish before restoring a history point.',
    ja: '参照音の解析が終わってから履歴に戻ってください。',
  },
  61: {
    en: 'Unable to restore this point. Your current work is unchanged.',
    ja: '履歴を復元できませんでした。今の作業はそのままです。',
  },
  62: {
    en: 'Unable to switch languages. Your current work is unchanged.',
    ja: '言語を切り替えられませんでした。今の作業はそのままです。',
  },
  63: { en: 'Work before switching history points', ja: '別の履歴に移る前の作業' },
  64: { en: 'Historical branch (before returning)', ja: '履歴で開いていた作業（復元前に戻る直前）' },
};

/** The 30 purpose labels, in the order of the purposes: the core's purpose table. */
export function purposeLabels(): readonly LogPair[] {
  return tables().kinds.map((kind) => kind.label);
}

/** The 8 roles of the matched interface set, in member order: the core's table. */
export function roleLabels(): readonly LogPair[] {
  return tables().roles.map((role) => role.label);
}

/** The 9 layer roles of random compositions, with their role keys: the core's table. */
export function layerRoleLabels(): readonly (LogPair & { key: string })[] {
  return tables().layerRoles.map((role) => ({ key: role.key, ...role.label }));
}

/** The whole catalogue as one record, the same in both editions. */
export const logLanguageCatalog = {
  pairs: logPairs,
  get purpose(): readonly LogPair[] {
    return purposeLabels();
  },
  get role(): readonly LogPair[] {
    return roleLabels();
  },
  get layer(): readonly (LogPair & { key: string })[] {
    return layerRoleLabels();
  },
} as const;

/** The text of pair `number` in `language`, with each {placeholder} replaced by its value
 *  (a placeholder without a value stays as written). Unknown numbers give empty text. */
export function logMessage(
  number: number,
  language: LogLanguage,
  values: Record<string, string | number> = {},
): string {
  const pair = logPairs[number];
  if (!pair) return '';
  return pair[language].replace(/\{(\w+)\}/g, (whole, key: string) => (key in values ? String(values[key]) : whole));
}

/** The label of a random composition's layer role (`pre`, `hit`, …) in `language`; the key
 *  itself when it is not a role. */
export function layerRoleLabel(key: string, language: LogLanguage): string {
  return layerRoleLabels().find((role) => role.key === key)?.[language] ?? key;
}
