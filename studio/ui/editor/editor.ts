// Opening, changing and closing the edit, and the actions on the edited sound. Every action
// that uses the edited sound flushes a pending render first, so it never works on a stale one.
import { checkRecipe, type Patch } from '../../bindings/core';
import type { Entry } from '../../state/entry';
import { work } from '../../state/work';
import { engineHint } from '../maker';
import { activeKey, listen, say, stop } from '../player';
import { download } from '../review';
import { seams } from '../seams';
import { text } from '../texts';
import { draw } from '../wave';
import { setWorkspace } from '../workspaces';
import { syncApplyCandidate } from './apply-candidate';
import { cancelPendingRender, flushDraft, guardDraft, keepDraftState, scheduleDraft } from './draft';
import { buildEventRows, maxEvents, newEvent } from './events';
import { setGainNote, syncEditorGain } from './gain';
import { buildSliders } from './sliders';
import { defaultInk, editorState } from './state';

const node = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T | null;

/** A deep copy of the recipe with every fx key (missing ones from the defaults). */
function draftOf(p: Patch): Patch {
  const read = checkRecipe(JSON.stringify(p));
  return read.ok ? read.value : structuredClone(p);
}

function rebuildRows(): void {
  buildEventRows(removeEvent);
}

/** Sliders and rows; the duration slider in millisecond units also moves the rows' maxima. */
function rebuildFields(): void {
  buildSliders(() => {
    if (node<HTMLSelectElement>('event-units')?.value === 'ms') rebuildRows();
  });
  rebuildRows();
}

/** Position units change only how the rows show positions. */
export function changeUnits(): void {
  rebuildRows();
}

function removeEvent(index: number): void {
  const draft = editorState.draft;
  if (!draft || draft.events.length <= 1) return;
  draft.events.splice(index, 1);
  rebuildFields();
  scheduleDraft();
  node('edit-add-event')?.focus();
}

export function addEvent(): void {
  const draft = editorState.draft;
  if (!draft || draft.events.length >= maxEvents) return;
  draft.events.push(newEvent());
  rebuildFields();
  scheduleDraft();
  node('edit-event-list')?.lastElementChild?.querySelector('input')?.focus();
}

export function changeVoice(): void {
  const draft = editorState.draft;
  const menu = node<HTMLSelectElement>('edit-voice');
  if (!draft || !menu) return;
  draft.voice = menu.value;
  engineHint(menu, node('edit-voice-hint') as HTMLElement);
  rebuildFields();
  scheduleDraft();
}

/** Opens `entry` for editing. `layer`: the layer id when a layer is edited; `reset`: reopen
 *  without asking and with the remembered colour, slot and return workspace. */
export function openEditor(entry: Entry, layer: string | null, reset: boolean, swatch?: string, slot?: number | null): void {
  if (!reset && !guardDraft()) return;
  const state = editorState;
  if (!reset) {
    state.editOriginColor = swatch ?? defaultInk;
    state.editCandidateSlot = slot ?? null;
    state.editReturnWorkspace = layer ? 'studio' : work.workspacePage;
  }
  cancelPendingRender();
  setWorkspace('review', false);
  state.studioEditing = layer;
  state.editLayerName = entry.description;
  if (layer) state.editLayerColor = seams.studioLayerInfo?.(layer)?.swatch ?? state.editLayerColor;
  const applyLayer = node('edit-apply-studio');
  if (applyLayer) applyLayer.hidden = !layer;
  const addLayer = node('edit-add-layer');
  if (addLayer) addLayer.hidden = Boolean(layer);
  const guide = node('edit-guide');
  if (guide) guide.textContent = layer ? text.editorGuideLayer : text.editorGuide;

  stop();
  state.editing = entry;
  state.draft = draftOf(entry.p);
  keepDraftState();
  state.editor = entry;
  const panel = node('sound-editor');
  if (panel) panel.hidden = false;
  setGainNote('');

  const menu = node<HTMLSelectElement>('edit-voice');
  if (menu) {
    menu.value = state.draft.voice;
    engineHint(menu, node('edit-voice-hint') as HTMLElement);
  }
  syncActionsAvailable();
  rebuildFields();
  drawEditorWave();
  node('edit-title')?.focus({ preventScroll: true });
  if (panel) {
    // The top bar stays over the page; the panel's heading must come to rest below it.
    const bar = document.getElementById('top-bar')?.offsetHeight ?? 0;
    window.scrollTo({ top: panel.getBoundingClientRect().top + window.scrollY - bar - 12, left: 0, behavior: 'instant' });
  }
  say(text.editorOpened);
}

/** The seam's form, used by cards, kept sounds and layer rows. */
export function openFrom(entry: Entry, colour: string, slot: number | null, layer: string | null = null): void {
  openEditor(entry, layer, false, colour, slot);
}

export function restoreOriginal(): void {
  const { editing, studioEditing, editOriginColor, editCandidateSlot } = editorState;
  if (editing) openEditor(editing, studioEditing, true, editOriginColor, editCandidateSlot);
}

export function closeEditor(): void {
  if (!editorState.draft || !guardDraft()) return;
  if (activeKey() === 'edit') stop();
  cancelPendingRender();
  editorState.editor = null;
  editorState.draft = null;
  editorState.editing = null;
  editorState.studioEditing = null;
  editorState.editCandidateSlot = null;
  const panel = node('sound-editor');
  if (panel) panel.hidden = true;
  setWorkspace(editorState.editReturnWorkspace, true, true);
}

/** The sound the "edit" key plays: the edited sound, or for a layer that layer alone with the
 *  edit, its gain and pan and the mix gain. */
export function editorAudition(): Entry | null {
  const edited = flushDraft();
  if (!edited) return null;
  const layer = editorState.studioEditing;
  if (!layer) return edited;
  return seams.layerAudition?.(layer, edited.p) ?? null;
}

export function playEdited(): void {
  const edited = flushDraft();
  if (!edited) return;
  const layer = editorState.studioEditing;
  if (layer && activeKey() !== 'edit' && !seams.studioLayerInfo?.(layer)) {
    say(text.editorLayerPreviewGone);
    return;
  }
  void listen('edit');
}

export function saveEdited(): void {
  const edited = flushDraft();
  if (!edited) return;
  download(edited);
  keepDraftState();
}

export function keepEdited(): void {
  const edited = flushDraft();
  if (!edited || !seams.keepSound) return;
  if (seams.keepSound(edited)) keepDraftState();
}

export function layerEdited(): void {
  const edited = flushDraft();
  if (!edited || !seams.addToStudio) return;
  const before = seams.layerCount?.() ?? 0;
  seams.addToStudio(edited, text.editedSound, false);
  // The layer limit may refuse it; only an added layer makes the edit count as saved.
  if ((seams.layerCount?.() ?? before) > before) keepDraftState();
}

export function applyToLayer(): void {
  const edited = flushDraft();
  const layer = editorState.studioEditing;
  if (!edited || !layer || !seams.applyToLayer || !seams.studioLayerInfo?.(layer)) {
    say(text.editorLayerGone);
    return;
  }
  if (!seams.applyToLayer(layer, structuredClone(edited.p))) {
    say(text.editorLayerGone);
    return;
  }
  keepDraftState();
  setWorkspace('studio', true);
}

/** Buttons whose part of the studio has not registered yet stay disabled. */
function syncActionsAvailable(): void {
  const set = (id: string, available: boolean) => {
    const button = node<HTMLButtonElement>(id);
    if (button) button.disabled = !available;
  };
  set('edit-keep', Boolean(seams.keepSound));
  set('edit-add-layer', Boolean(seams.addToStudio));
  set('edit-apply-studio', Boolean(seams.applyToLayer));
}

/** Paints the edited sound in its ink, the layer badge, the gain readout and the apply button. */
export function drawEditorWave(): void {
  const entry = editorState.editor;
  const panel = node('sound-editor');
  if (!entry || !panel || panel.hidden) return;
  const badge = node('edit-layer-badge');
  let ink = editorState.editOriginColor;
  const layer = editorState.studioEditing;
  if (layer) {
    const info = seams.studioLayerInfo?.(layer) ?? null;
    if (info) {
      editorState.editLayerColor = info.swatch;
      editorState.editLayerName = info.name;
    }
    ink = editorState.editLayerColor;
    if (badge) badge.textContent = text.editorLayerBadge(editorState.editLayerName, info === null);
  }
  if (badge) badge.hidden = !layer;
  panel.style.setProperty('--ink', ink);
  const canvas = node<HTMLCanvasElement>('edit-wave');
  if (canvas) draw(canvas, entry, ink);
  syncEditorGain();
  syncApplyCandidate();
}

/** What the work state carries of an open edit. */
export type EditorRecord = typeof editorState;

/** Reopens a carried edit (after a language switch or a restart) exactly as it was: the draft,
 *  its rendered sound and its saved mark come back as stored, so unsaved edits stay unsaved. */
export function restoreEditor(saved: EditorRecord): void {
  if (!saved.draft || !saved.editor) return;
  Object.assign(editorState, {
    editCandidateSlot: saved.editCandidateSlot,
    editOriginColor: saved.editOriginColor,
    editReturnWorkspace: saved.editReturnWorkspace,
  });
  openEditor(saved.editor, saved.studioEditing, true, saved.editOriginColor, saved.editCandidateSlot);
  Object.assign(editorState, {
    draft: saved.draft,
    editor: saved.editor,
    editing: saved.editing ?? saved.editor,
    draftBaseline: saved.draftBaseline,
    editReturnWorkspace: saved.editReturnWorkspace,
    editOriginColor: saved.editOriginColor,
    editLayerColor: saved.editLayerColor,
    editLayerName: saved.editLayerName,
  });
  const menu = node<HTMLSelectElement>('edit-voice');
  if (menu) {
    menu.value = saved.draft.voice;
    engineHint(menu, node('edit-voice-hint') as HTMLElement);
  }
  rebuildFields();
  drawEditorWave();
}
