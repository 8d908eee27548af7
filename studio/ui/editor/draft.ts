// The edit's life: renders coalesced to one per display frame, the saved mark, and the
// guard that asks before unsaved changes are dropped.
import { item, type Entry } from '../../state/entry';
import { activeKey, stop } from '../player';
import { seams } from '../seams';
import { text } from '../texts';
import { editorState } from './state';

let pendingFrame = 0;

export function serialise(value: unknown): string {
  return JSON.stringify(value);
}

/** Drops a render that was asked for and has not run. */
export function cancelPendingRender(): void {
  if (pendingFrame) cancelAnimationFrame(pendingFrame);
  pendingFrame = 0;
}

export function renderPending(): boolean {
  return pendingFrame !== 0;
}

/** Brings the edited sound up to date now if a render is pending; null with no open edit. */
export function flushDraft(): Entry | null {
  const { draft } = editorState;
  if (!draft) return null;
  if (pendingFrame) {
    cancelPendingRender();
    const made = item(structuredClone(draft), draft.seed, text.editedSound);
    if (made) editorState.editor = made;
  }
  return editorState.editor;
}

/** Asks for a render on the next display frame; many changes within one frame make one render. */
export function scheduleDraft(): void {
  if (activeKey() === 'edit') stop();
  cancelPendingRender();
  pendingFrame = requestAnimationFrame(() => {
    flushDraft();
    seams.drawEditorWave?.();
  });
}

/** Records the current draft as saved. */
export function keepDraftState(): void {
  if (editorState.draft) editorState.draftBaseline = serialise(editorState.draft);
}

export function hasUnsavedChanges(): boolean {
  return editorState.draft !== null && serialise(editorState.draft) !== editorState.draftBaseline;
}

/** True when the open edit may be dropped: nothing open, nothing unsaved, or the user agrees. */
export function guardDraft(): boolean {
  if (!hasUnsavedChanges()) return true;
  return window.confirm(`${text.editorDiscard}\n${text.editorDiscardDetail}`);
}
