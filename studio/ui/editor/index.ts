// The sound editor: a copy of one sound changed parameter by parameter and event by event.
// Other parts reach it through the seams it registers (openEditor, drawEditorWave,
// guardDraft, keepDraftState, flushDraft, editorAudition); the work state uses the record
// and restoreEditor; the layer studio may reuse the dB grip.
export { buildEditor } from './panel';
export { openEditor, restoreEditor, type EditorRecord } from './editor';
export { flushDraft, guardDraft, keepDraftState, scheduleDraft } from './draft';
export { editorState } from './state';
export { attachDbGrip } from './db-grip';
export { changeEditorGain, editorPeak, syncEditorGain } from './gain';
export { applyEditorToCandidate, currentEditableCandidate, syncApplyCandidate } from './apply-candidate';
