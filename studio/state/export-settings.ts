// The one WAV export setting of the studio (`exportSettings`). It is changed only by the
// export settings dialog, through `setExportSettings`.
import { tables } from '../bindings/tables';
import { emit } from './events';
import type { ReadonlySlice } from './readonly';

export interface ExportSettings {
  rate: number;
  depth: number;
}

/** The core's default setting (its sample rate at its default depth); known once the core is
 *  loaded. */
export function defaultExportSettings(): ExportSettings {
  return { ...tables().exportDefaults };
}

const exportSettings: ExportSettings = { rate: 0, depth: 0 };
const exportSettingsView: ReadonlySlice<typeof exportSettings> = exportSettings;
export { exportSettingsView as exportSettings };

/** Takes the core's default; start-up runs this once the core is loaded. */
export function initExportSettings(): void {
  Object.assign(exportSettings, defaultExportSettings());
}

/** Stores a setting the dialog has already checked against the core's rate and depth lists. */
export function setExportSettings(next: ExportSettings): void {
  exportSettings.rate = next.rate;
  exportSettings.depth = next.depth;
  emit('exportSettingsChanged', { ...exportSettings });
}

/** Takes a carried setting when the core offers both its rate and its depth; answers whether
 *  it did. */
export function restoreExportSettings(carried: unknown): boolean {
  const t = tables();
  const s = carried as Partial<ExportSettings> | null;
  if (!s || !t.exportRates.includes(Number(s.rate)) || !t.exportDepths.includes(Number(s.depth))) return false;
  setExportSettings({ rate: Number(s.rate), depth: Number(s.depth) });
  return true;
}
