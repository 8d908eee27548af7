// Writing the edit back over the candidate it came from: a new entry in a new candidate list,
// so that the old set stays intact in the history and "Previous 3" brings the original back.
import { candidates, installSet } from '../../state/candidates';
import { adoptCandidate, edit as editorState, serialise } from '../../state/editor';
import type { Entry } from '../../state/entry';
import { logMessage } from '../../state/log-catalogue';
import { lang, text } from '../texts';
import { letters } from '../widgets/colours';
import { stop } from '../widgets/player';
import { flushDraft } from './draft';
import { setGainNote } from './gain';

/** The slot the edit can be written back to: the visible candidate there is still the very
 *  entry that was opened. */
export function currentEditableCandidate(): number | null {
  const slot = editorState.editCandidateSlot;
  if (slot === null || slot < 0 || slot > 2 || !editorState.editing) return null;
  return candidates.all[slot] === editorState.editing ? slot : null;
}

export function syncApplyCandidate(): void {
  const button = document.getElementById('edit-apply-candidate') as HTMLButtonElement | null;
  if (!button) return;
  const slot = currentEditableCandidate();
  button.hidden = slot === null;
  if (slot === null) return;
  button.textContent = text.editorApplyCandidate(letters[slot]);
  const { draft, editing } = editorState;
  button.disabled = !draft || !editing || serialise(draft) === serialise(editing.p);
}

export function applyEditorToCandidate(): void {
  const edited = flushDraft();
  const slot = currentEditableCandidate();
  const { editing } = editorState;
  if (slot === null || !edited || !editing || serialise(edited.p) === serialise(editing.p)) return;
  const button = document.getElementById('edit-apply-candidate');
  const focused = button !== null && document.activeElement === button;
  stop();
  const replaced: Entry = { p: edited.p, id: edited.id, data: edited.data, description: editing.description };
  const list = candidates.all.slice();
  list[slot] = replaced;
  adoptCandidate(replaced);
  const message = logMessage(2, lang, { slot: letters[slot] });
  installSet(list, { mode: candidates.mode, message, logText: message, cause: 'edit' });
  setGainNote(message + text.editorApplyUndo);
  // The applied edit disables the button until the next change; the focus goes to hearing it.
  if (focused) document.getElementById('edit-play')?.focus({ preventScroll: true });
}
