// The WAV export settings dialog.
export { buildExportDialog } from './export-dialog';
