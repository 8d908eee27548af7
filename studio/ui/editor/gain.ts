// The edited sound's output gain (stored as the recipe's editGainDb), its peak readout and
// its loudness beside it.
import { editorGainCommit, editorGainMax, peakDbLabel, samplePeak } from '../../bindings/editor';
import { changeDraft, edit as editorState } from '../../state/editor';
import type { Entry } from '../../state/entry';
import { showLoudnessLater } from '../widgets/loudness-readout';
import { text } from '../texts';
import { scrubbing } from './db-grip';
import { scheduleDraft } from './draft';

const gainField = () => document.getElementById('edit-gain-db') as HTMLInputElement | null;

/** The peak of every entry is measured once: a redraw per frame must not rescan 3.2 s. */
const peaks = new WeakMap<Entry, number>();

export function editorPeak(entry: Entry): number {
  let peak = peaks.get(entry);
  if (peak === undefined) {
    peak = samplePeak(entry.data);
    peaks.set(entry, peak);
  }
  return peak;
}

/** The draft's gain as the field shows it: clamped and rounded to 0.01, 0 when unset. */
function draftGain(): number {
  return editorGainCommit(editorState.draft?.editGainDb ?? Number.NaN, 0).db;
}

export function setGainNote(message: string): void {
  const note = document.getElementById('edit-gain-note');
  if (note) note.textContent = message;
}

/** Commits a typed gain: clamped to -60..2.63 dB in steps of 0.01; 0 removes the field. */
export function changeEditorGain(value: number): void {
  const draft = editorState.draft;
  if (!draft) return;
  const before = draft.editGainDb;
  const { db, capped } = editorGainCommit(value, draftGain());
  changeDraft((d) => {
    if (db !== 0) d.editGainDb = db;
    else delete d.editGainDb;
  });
  const field = gainField();
  if (field) field.value = String(db);
  setGainNote(capped ? text.editorGainCapped(editorGainMax()) : '');
  if (draft.editGainDb !== before) scheduleDraft();
}

/** The field (unless the user is in it or dragging its grip) and the peak readout. */
export function syncEditorGain(): void {
  const field = gainField();
  if (field && document.activeElement !== field && !scrubbing(field)) field.value = String(draftGain());
  const readout = document.getElementById('edit-peak');
  const entry = editorState.editor;
  if (readout && entry) readout.textContent = text.editorPeak(peakDbLabel(editorPeak(entry)));
  if (entry)
    showLoudnessLater(
      'edit-loudness',
      () => (editorState.editor ? { sound: editorState.editor, channels: [editorState.editor.data] } : null),
      text.loudnessReadout,
    );
}
