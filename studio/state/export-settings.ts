// The one WAV export setting of the studio. It lives in the work state and is changed only by
// the export settings dialog.

export interface ExportSettings { rate: number; depth: number }

export const defaultExportSettings: Readonly<ExportSettings> = Object.freeze({ rate: 48000, depth: 24 });

export const exportSettings: ExportSettings = { ...defaultExportSettings };

/** Stores a setting the dialog has already checked against the core's rate and depth lists. */
export function setExportSettings(next: ExportSettings): void {
  exportSettings.rate = next.rate;
  exportSettings.depth = next.depth;
}
