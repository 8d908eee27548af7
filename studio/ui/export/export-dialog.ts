// The WAV export settings dialog. The shortcut buttons of every export area open it through
// the `openExportSettings` provider and follow the setting themselves.
import { tables } from '../../bindings/tables';
import { provide } from '../../state/events';
import { defaultExportSettings, exportSettings, setExportSettings } from '../../state/export-settings';
import { logMessage } from '../../state/log-catalogue';
import { workspaceNotice } from '../../state/messages';
import { lang, text } from '../texts';
import { el, option } from '../widgets/dom';
import { currentExportLabel } from '../widgets/export-shortcut';

let opener: HTMLElement | null = null;

function rateMenu(): HTMLSelectElement {
  return document.getElementById('wav-rate') as HTMLSelectElement;
}
function depthMenu(): HTMLSelectElement {
  return document.getElementById('wav-depth') as HTMLSelectElement;
}
function dialog(): HTMLDialogElement {
  return document.getElementById('wav-settings') as HTMLDialogElement;
}

function showSetting(rate: number, depth: number): void {
  rateMenu().value = String(rate);
  depthMenu().value = String(depth);
}

export function openExportSettings(from: HTMLElement): void {
  opener = from;
  showSetting(exportSettings.rate, exportSettings.depth);
  const d = dialog();
  if (!d.open) d.showModal();
}

function apply(): void {
  const t = tables();
  const rate = Number(rateMenu().value);
  const depth = Number(depthMenu().value);
  if (!t.exportRates.includes(rate) || !t.exportDepths.includes(depth)) return;
  setExportSettings({ rate, depth });
  dialog().close();
  // The matched interface set re-measures its level at the new rate when it arrives.
  workspaceNotice(logMessage(58, lang, { name: currentExportLabel() }));
}

export function buildExportDialog(): HTMLDialogElement {
  const t = tables();
  const rate = el('select', { id: 'wav-rate' });
  t.exportRates.forEach((value, i) => rate.append(option(String(value), text.exportRateOptions[i] ?? String(value))));
  const depth = el('select', { id: 'wav-depth' });
  t.exportDepths.forEach((value, i) =>
    depth.append(option(String(value), text.exportDepthOptions[i] ?? String(value))),
  );
  const close = el('button', { type: 'button', class: 'dialog-close', 'aria-label': text.exportClose, text: '×' });
  const reset = el('button', { type: 'button', id: 'wav-reset', text: text.exportReset });
  const applyButton = el('button', { type: 'button', id: 'wav-apply', class: 'primary', text: text.exportApply });
  const d = el(
    'dialog',
    { id: 'wav-settings', class: 'export-dialog', 'aria-labelledby': 'wav-settings-title' },
    el(
      'div',
      { class: 'dialog-head' },
      el(
        'div',
        {},
        el('p', { class: 'kicker', text: text.exportKicker }),
        el('h2', { id: 'wav-settings-title', text: text.exportHeading }),
      ),
      close,
    ),
    el(
      'div',
      { class: 'dialog-fields' },
      el('label', { class: 'field' }, el('span', { text: text.exportRate }), rate),
      el('label', { class: 'field' }, el('span', { text: text.exportDepth }), depth),
    ),
    el('p', { class: 'dialog-note', text: text.exportNote }),
    el('div', { class: 'dialog-actions' }, reset, applyButton),
  );
  close.addEventListener('click', () => d.close());
  reset.addEventListener('click', () => {
    const start = defaultExportSettings();
    showSetting(start.rate, start.depth);
  });
  applyButton.addEventListener('click', apply);
  d.addEventListener('close', () => {
    if (opener && opener.isConnected) opener.focus();
    opener = null;
  });
  provide('openExportSettings', openExportSettings);
  return d;
}
