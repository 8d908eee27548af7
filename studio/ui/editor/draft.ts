// The edit's life: renders coalesced to one per display frame, the saved mark, and the
// guard that asks before unsaved changes are dropped.
import { draftChanged, edit, hasUnsavedChanges, setRendered } from '../../state/editor';
import { item, type Entry } from '../../state/entry';
import { subscribe } from '../../state/events';
import { text } from '../texts';
import { activeKey, stop } from '../widgets/player';

let pendingFrame = 0;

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
  const { draft } = edit;
  if (!draft) return null;
  if (pendingFrame) {
    cancelPendingRender();
    const made = item(structuredClone(draft), draft.seed, text.editedSound);
    if (made) setRendered(made);
  }
  return edit.editor;
}

/** The fields changed the draft in place: a render is due. */
export function scheduleDraft(): void {
  draftChanged();
}

/** Asks for a render on the next display frame; many changes within one frame make one render. */
function renderNextFrame(): void {
  if (activeKey() === 'edit') stop();
  cancelPendingRender();
  pendingFrame = requestAnimationFrame(() => flushDraft());
}

/** Every draft change asks for a render. */
export function renderOnDraftChange(): void {
  subscribe('editorChanged', ({ cause }) => {
    if (cause === 'draft') renderNextFrame();
  });
}

/** True when the open edit may be dropped: nothing open, nothing unsaved, or the user agrees. */
export function guardDraft(): boolean {
  if (!hasUnsavedChanges()) return true;
  return window.confirm(`${text.editorDiscard}\n${text.editorDiscardDetail}`);
}
