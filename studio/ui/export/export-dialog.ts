// The WAV export settings dialog and the shortcut buttons that open it from every export area.
import { exportLabel, tables } from '../bindings/core';
import { defaultExportSettings, exportSettings, setExportSettings } from '../state/export-settings';
import { logMessage } from '../state/log-catalogue';
import { el, option } from './dom';
import { lang, text } from './texts';
import { workspaceNotice } from './workspaces';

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

/** The label of the current setting, for example "48 kHz / 24-bit". */
export function currentExportLabel(): string {
  return exportLabel(exportSettings.rate, exportSettings.depth);
}

/** Rewrites the caption of every export-settings shortcut. */
export function refreshExportLabel(): void {
  const caption = text.exportShortcut(currentExportLabel());
  for (const button of document.querySelectorAll<HTMLElement>('.export-shortcut')) button.textContent = caption;
}

/** A shortcut button for an export area. */
export function exportShortcut(): HTMLButtonElement {
  const button = el('button', { type: 'button', class: 'export-shortcut', 'aria-haspopup': 'dialog' });
  button.addEventListener('click', () => openExportSettings(button));
  return button;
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
  refreshExportLabel();
  dialog().close();
  // The matched interface set re-measures its level at the new rate when it arrives.
  workspaceNotice(logMessage(58, lang, { name: currentExportLabel() }));
}

export function buildExportDialog(): HTMLDialogElement {
  const t = tables();
  const rate = el('select', { id: 'wav-rate' });
  t.exportRates.forEach((value, i) => rate.append(option(String(value), text.exportRateOptions[i] ?? String(value))));
  const depth = el('select', { id: 'wav-depth' });
  t.exportDepths.forEach((value, i) => depth.append(option(String(value), text.exportDepthOptions[i] ?? String(value))));
  const close = el('button', { type: 'button', class: 'dialog-close', 'aria-label': text.exportClose, text: '×' });
  const reset = el('button', { type: 'button', id: 'wav-reset', text: text.exportReset });
  const applyButton = el('button', { type: 'button', id: 'wav-apply', class: 'primary', text: text.exportApply });
  const d = el('dialog', { id: 'wav-settings', class: 'export-dialog', 'aria-labelledby': 'wav-settings-title' },
    el('div', { class: 'dialog-head' },
      el('div', {},
        el('p', { class: 'kicker', text: text.exportKicker }),
        el('h2', { id: 'wav-settings-title', text: text.exportHeading })),
      close),
    el('div', { class: 'dialog-fields' },
      el('label', { class: 'field' }, el('span', { text: text.exportRate }), rate),
      el('label', { class: 'field' }, el('span', { text: text.exportDepth }), depth)),
    el('p', { class: 'dialog-note', text: text.exportNote }),
    el('div', { class: 'dialog-actions' }, reset, applyButton));
  close.addEventListener('click', () => d.close());
  reset.addEventListener('click', () => showSetting(defaultExportSettings.rate, defaultExportSettings.depth));
  applyButton.addEventListener('click', apply);
  d.addEventListener('close', () => {
    if (opener && opener.isConnected) opener.focus();
    opener = null;
  });
  return d;
}
