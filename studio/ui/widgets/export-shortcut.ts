// The shortcut button that opens the export settings from an export area. The dialog
// registers itself as the `openExportSettings` provider; its caption follows the setting.
import { exportLabel } from '../../bindings/sound';
import { provider, subscribe } from '../../state/events';
import { exportSettings } from '../../state/export-settings';
import { text } from '../texts';
import { el } from './dom';

/** The label of the current setting, for example "48 kHz / 24-bit". */
export function currentExportLabel(): string {
  return exportLabel(exportSettings.rate, exportSettings.depth);
}

function caption(button: HTMLElement): void {
  button.textContent = text.exportShortcut(currentExportLabel());
}

export function exportShortcut(): HTMLButtonElement {
  const button = el('button', { type: 'button', class: 'export-shortcut', 'aria-haspopup': 'dialog' });
  button.addEventListener('click', () => provider('openExportSettings')?.(button));
  caption(button);
  subscribe('exportSettingsChanged', () => caption(button));
  return button;
}
