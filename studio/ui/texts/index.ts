// The texts of the edition this document is: its root element's language decides.
import type { Label, Lang } from '../../bindings/core';
import { en } from './en';
import { ja } from './ja';

export type { Texts } from './en';

/** The edition's language; the assembled document says it on its root element. */
export const lang: Lang = document.documentElement.lang === 'en' ? 'en' : 'ja';

export const text = lang === 'en' ? en : ja;

/** The edition's half of a bilingual label from the core's tables. */
export function label(pair: Label): string {
  return pair[lang];
}
