// The edit's life: renders coalesced to one per display frame, the saved mark, and the
// guard that asks before unsaved changes are dropped.
import { editorRenderer } from '../../bindings/editor';
import { draftChanged, edit, hasUnsavedChanges, setRendered } from '../../state/editor';
import { hexId, type Entry } from '../../state/entry';
import { subscribe } from '../../state/events';
import { text } from '../texts';
import { activeKey, stop } from '../widgets/player';

let pendingFrame = 0;
/** Keeps each event's part of the last render, so a change renders only what it reaches. */
let renderer: ReturnType<typeof editorRenderer> | null = null;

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
    // item(copy of draft, seed, "Edited sound"), with the samples from the editor's renderer.
    const p = structuredClone(draft);
    renderer ??= editorRenderer();
    const data = renderer.render(p);
    if (data.ok) setRendered({ p, id: hexId(draft.seed), data: data.value, description: text.editedSound });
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
    // A closed editor need not hold its sound's parts (several megabytes for a long sound).
    if (cause === 'closed') renderer?.clear();
  });
}

/** True when the open edit may be dropped: nothing open, nothing unsaved, or the user agrees. */
export function guardDraft(): boolean {
  if (!hasUnsavedChanges()) return true;
  return window.confirm(`${text.editorDiscard}\n${text.editorDiscardDetail}`);
}
