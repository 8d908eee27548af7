// The sound editor's open edit (`draft`, `editor`, `editing`, `draftBaseline`, `studioEditing`,
// `editCandidateSlot`, `editLayerColor`, `editOriginColor`, `editReturnWorkspace`,
// `editLayerName`). One edit at a time. The editor view changes these only through the
// functions below; each emits one `editorChanged`.
import type { Patch } from '../bindings/records';
import type { Entry } from './entry';
import { emit } from './events';
import type { WorkspaceKey } from './workspace';
import type { ReadonlySlice } from './readonly';

export const defaultInk = '#a3c1ff';

const edit = {
  /** the recipe being edited: a deep copy of editing's recipe with every fx key */
  draft: null as Patch | null,
  /** the entry shown and played: editing itself at first, then the latest render of the draft */
  editor: null as Entry | null,
  /** the entry that was opened (after an apply to candidate, the new candidate); never changed */
  editing: null as Entry | null,
  /** the serialised draft at the last point where the edit counted as saved */
  draftBaseline: '',
  /** the layer being edited, or null */
  studioEditing: null as string | null,
  /** candidate position 0..2 the editor was opened from, or null */
  editCandidateSlot: null as number | null,
  editLayerColor: defaultInk,
  editOriginColor: defaultInk,
  editReturnWorkspace: 'review' as WorkspaceKey,
  /** the description the editor was opened with: the layer's shown name for a layer */
  editLayerName: '',
};
const editView: ReadonlySlice<typeof edit> = edit;
export { editView as edit };

/** What the work state carries of an open edit. */
export type EditRecord = typeof edit;

export const serialise = (value: unknown): string => JSON.stringify(value);

/** Where an edit starts from. `reset` reopens with the remembered colour, slot and return
 *  workspace. */
export interface OpenEdit {
  entry: Entry;
  draft: Patch;
  layer: string | null;
  reset: boolean;
  colour: string;
  slot: number | null;
  returnTo: WorkspaceKey;
  layerColour: string | null;
}

export function openEdit(o: OpenEdit): void {
  if (!o.reset) {
    edit.editOriginColor = o.colour;
    edit.editCandidateSlot = o.slot;
    edit.editReturnWorkspace = o.layer ? 'studio' : o.returnTo;
  }
  edit.studioEditing = o.layer;
  edit.editLayerName = o.entry.description;
  if (o.layer && o.layerColour) edit.editLayerColor = o.layerColour;
  edit.editing = o.entry;
  edit.draft = o.draft;
  edit.draftBaseline = serialise(o.draft);
  edit.editor = o.entry;
  emit('editorChanged', { cause: 'opened' });
}

export function closeEdit(): void {
  edit.editor = null;
  edit.draft = null;
  edit.editing = null;
  edit.studioEditing = null;
  edit.editCandidateSlot = null;
  emit('editorChanged', { cause: 'closed' });
}

/** The one way the editor's fields change the draft: `change` gets the draft itself and
 *  changes it in place; false when nothing is open. No event: the field calls `draftChanged`
 *  when the value really moved. */
export function changeDraft(change: (draft: Patch) => void): boolean {
  if (!edit.draft) return false;
  change(edit.draft);
  return true;
}

/** The draft was changed in place by the editor's fields; a render is due. */
export function draftChanged(): void {
  emit('editorChanged', { cause: 'draft' });
}

/** The latest render of the draft. */
export function setRendered(entry: Entry): void {
  edit.editor = entry;
  emit('editorChanged', { cause: 'rendered' });
}

/** Records the current draft as saved. */
export function markSaved(): void {
  if (!edit.draft) return;
  edit.draftBaseline = serialise(edit.draft);
  emit('editorChanged', { cause: 'saved' });
}

export function hasUnsavedChanges(): boolean {
  return edit.draft !== null && serialise(edit.draft) !== edit.draftBaseline;
}

/** The edit was written over its candidate: the new entry is now the edited sound, saved. */
export function adoptCandidate(entry: Entry): void {
  edit.editing = entry;
  edit.editor = entry;
  if (edit.draft) edit.draftBaseline = serialise(edit.draft);
  emit('editorChanged', { cause: 'applied' });
}

/** The shown name and colour of the edited layer, as the layer studio reports them. */
export function followLayer(name: string, swatch: string): void {
  edit.editLayerName = name;
  edit.editLayerColor = swatch;
}

/** Puts a carried edit back exactly as stored, after the view reopened it, so unsaved edits
 *  stay unsaved. */
export function restoreEdit(saved: EditRecord): void {
  Object.assign(edit, {
    draft: saved.draft,
    editor: saved.editor,
    editing: saved.editing ?? saved.editor,
    draftBaseline: saved.draftBaseline,
    editReturnWorkspace: saved.editReturnWorkspace,
    editOriginColor: saved.editOriginColor,
    editLayerColor: saved.editLayerColor,
    editLayerName: saved.editLayerName,
  });
  emit('editorChanged', { cause: 'opened' });
}

/** Restores the slot, colour and return workspace before a carried edit is reopened. */
export function restoreEditOrigin(saved: EditRecord): void {
  edit.editCandidateSlot = saved.editCandidateSlot;
  edit.editOriginColor = saved.editOriginColor;
  edit.editReturnWorkspace = saved.editReturnWorkspace;
}
