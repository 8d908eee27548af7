// The edition this document is (its root element's language decides) and the platform's
// motion preference: facts of the document that state and views both read.
import type { Lang } from '../bindings/records';

/** The edition's language; the assembled document says it on its root element. */
export const lang: Lang = document.documentElement.lang === 'en' ? 'en' : 'ja';

/** Whether the user asked the platform for less motion. */
export function reducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}
