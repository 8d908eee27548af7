// The sound editor: a copy of one sound changed parameter by parameter and event by event.
// Its open edit lives in state/editor.ts. It registers the `openEditor`, `guardDraft` and
// `flushDraft` providers and the "edit" playback key; the work state restore uses
// restoreEditor; the layer studio may reuse the dB grip.
export { buildEditor } from './panel';
export { openEditor, restoreEditor } from './editor';
export { attachDbGrip } from './db-grip';
