// The texts of the edition this document is: its root element's language decides.
import type { Label } from '../../bindings/records';
import { lang } from '../../state/edition';
import { en } from './en';
import { ja } from './ja';

export type { Texts } from './en';

export { lang };

export const text = lang === 'en' ? en : ja;

/** The edition's half of a bilingual label from the core's tables. */
export function label(pair: Label): string {
  return pair[lang];
}
