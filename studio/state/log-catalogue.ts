// The log catalogue's message pairs, numbered as in the catalogue so that the rest of it can
// be added in place. Lines that enter the activity log are written from these pairs, so that
// either edition can later show a line the other edition wrote.

export interface LogPair { en: string; ja: string }

/** Message pairs by catalogue number; placeholders in braces are filled by `logMessage`. */
export const logPairs: Record<number, LogPair> = {
  9: { en: '{purpose}: three new sounds ready.', ja: '{purpose}の3案を用意しました。' },
  55: { en: 'WAV download started.', ja: 'WAVのダウンロードを開始しました。' },
  56: { en: 'Project download started.', ja: 'プロジェクトのダウンロードを開始しました。' },
  57: { en: 'ZIP download started.', ja: 'ZIPのダウンロードを開始しました。' },
  58: { en: 'WAV export: {name}', ja: 'WAV書き出し：{name}' },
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
};

/** The text of pair `number` in `language`, with each {placeholder} replaced by its value. */
export function logMessage(number: number, language: 'en' | 'ja', values: Record<string, string> = {}): string {
  const pair = logPairs[number];
  if (!pair) return '';
  return pair[language].replace(/\{(\w+)\}/g, (whole, key: string) => values[key] ?? whole);
}
