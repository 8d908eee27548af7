// The host page's own texts in both start languages: the page usually starts in Japanese, and
// in English when English was the edition last used or the system asks for it.
import type { Edition } from '../studio/state/bridge';

export interface HostTexts {
  loading: string;
  loadError: string;
  dialogHeading: string;
  dialogBody: string;
  restore: string;
  startNew: string;
  restoreFailed: string;
  /** the dialog's information line for a record of `at` (empty date when unknown) */
  lastRecord(date: string, layers: number): string;
  /** the history entry of the work the user left by going to another point */
  beforeSwitch: string;
  /** the history entry of the point the user was on when returning to the work before */
  beforeReturn: string;
}

export const hostTexts: Record<Edition, HostTexts> = {
  ja: {
    loading: '読み込み中…',
    loadError: 'ページを開けませんでした。Chrome または Edge で開き直してください。',
    dialogHeading: '前の作業が残っています',
    dialogBody:
      '復元すると候補やレイヤー、ミックスに戻れます。「新しく始める」を選ぶと、この復元用の記録を削除します。',
    restore: '前の作業を復元',
    startNew: '新しく始める',
    restoreFailed: 'この記録は復元できませんでした。記録はまだ削除していません。',
    lastRecord: (date, layers) => `前回の記録：${date}（${layers}レイヤー）`,
    beforeSwitch: '別の履歴に移る前の作業',
    beforeReturn: '履歴で開いていた作業（復元前に戻る直前）',
  },
  en: {
    loading: 'Loading…',
    loadError: 'The page could not be opened. Open it again in Chrome or Edge.',
    dialogHeading: 'Your previous work is still here',
    dialogBody:
      'Restore it to return to your candidates, layers and mix. Choosing “Start new” deletes this recovery record.',
    restore: 'Restore previous work',
    startNew: 'Start new',
    restoreFailed: 'This record could not be restored. It has not been deleted.',
    lastRecord: (date, layers) => `Last record: ${date} (${layers} ${layers === 1 ? 'layer' : 'layers'})`,
    beforeSwitch: 'Work before switching history points',
    beforeReturn: 'Historical branch (before returning)',
  },
};

/** The record's local date and time in the page's language; empty when the time is unknown. */
export function recordDate(at: number, edition: Edition): string {
  if (!Number.isFinite(at)) return '';
  const date = new Date(at);
  if (Number.isNaN(date.getTime())) return '';
  return date.toLocaleString(edition === 'ja' ? 'ja-JP' : 'en-US');
}
