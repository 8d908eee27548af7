// The captions of the generation mode line that a restore translates between the editions,
// and the captions it derives again from the first candidate. Data: the same pairs as the
// text generators' mode titles.
import type { Lang } from '../bindings/records';

export interface CaptionPair {
  en: string;
  ja: string;
}

/** The mode titles a caption may be translated between (words, sentence, mood). */
export const translatedCaptions: readonly CaptionPair[] = [
  { en: 'From sound words', ja: '擬音・言葉から生成' },
  { en: 'From a short description', ja: '短い文章から生成' },
  { en: 'From a mood', ja: '雰囲気から生成' },
];

export const sentenceCaption = translatedCaptions[1];
export const moodCaption = translatedCaptions[2];
export const currentCaption: CaptionPair = { en: 'Current candidates', ja: '現在の候補' };

const other = (lang: Lang): Lang => (lang === 'en' ? 'ja' : 'en');

/** The caption in `lang` when `stored` is one of the table's captions in the other edition's
 *  language; null otherwise (also for a caption already in `lang`). */
export function translateCaption(stored: unknown, lang: Lang): string | null {
  const row = translatedCaptions.find((pair) => pair[other(lang)] === stored);
  return row ? row[lang] : null;
}
