// The open edit: one editor at a time. Field names are those the work state carries.
import type { Patch } from '../../bindings/core';
import type { Entry } from '../../state/entry';
import type { WorkspaceKey } from '../../state/work';

export const defaultInk = '#a3c1ff';

export const editorState = {
  /** the entry that was opened (after an apply to candidate, the new candidate); never changed */
  editing: null as Entry | null,
  /** the recipe being edited: a deep copy of editing's recipe with every fx key */
  draft: null as Patch | null,
  /** the entry shown and played: editing itself at first, then the latest render of the draft */
  editor: null as Entry | null,
  /** the serialised draft at the last point where the edit counted as saved */
  draftBaseline: '',
  /** candidate position 0..2 the editor was opened from, or null */
  editCandidateSlot: null as number | null,
  /** the layer being edited, or null */
  studioEditing: null as string | null,
  editReturnWorkspace: 'review' as WorkspaceKey,
  editOriginColor: defaultInk,
  editLayerColor: defaultInk,
  /** the description the editor was opened with: the layer's shown name for a layer */
  editLayerName: '',
};

/** Start and End fields in percent of the length or in milliseconds. */
export type PositionUnits = 'percent' | 'ms';
