// Opening, changing and closing the edit, and the actions on the edited sound. Every action
// that uses the edited sound flushes a pending render first, so it never works on a stale one.
import type { Patch } from '../../bindings/records';
import { checkRecipe } from '../../bindings/sound';
import {
  changeDraft,
  closeEdit,
  defaultInk,
  edit as editorState,
  followLayer,
  markSaved,
  openEdit,
  restoreEdit,
  restoreEditOrigin,
  type EditRecord,
} from '../../state/editor';
import type { Entry } from '../../state/entry';
import { provider } from '../../state/events';
import { fields } from '../../state/fields';
import { say } from '../../state/messages';
import { keepSound } from '../../state/shelf';
import { setWorkspace, workspace } from '../../state/workspace';
import { text } from '../texts';
import { download } from '../widgets/download';
import { activeKey, listen, stop } from '../widgets/player';
import { engineHint } from '../widgets/voice-menu';
import { draw } from '../widgets/wave';
import { syncApplyCandidate } from './apply-candidate';
import { cancelPendingRender, flushDraft, guardDraft, scheduleDraft } from './draft';
import { buildEventRows, maxEvents, newEvent } from './events';
import { setGainNote, syncEditorGain } from './gain';
import { buildSliders } from './sliders';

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
    if (fields['event-units'] === 'ms') rebuildRows();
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
  changeDraft((d) => {
    d.events.splice(index, 1);
  });
  rebuildFields();
  scheduleDraft();
  node('edit-add-event')?.focus();
}

export function addEvent(): void {
  const draft = editorState.draft;
  if (!draft || draft.events.length >= maxEvents) return;
  changeDraft((d) => {
    d.events.push(newEvent());
  });
  rebuildFields();
  scheduleDraft();
  node('edit-event-list')?.lastElementChild?.querySelector('input')?.focus();
}

export function changeVoice(): void {
  const draft = editorState.draft;
  const menu = node<HTMLSelectElement>('edit-voice');
  if (!draft || !menu) return;
  changeDraft((d) => {
    d.voice = menu.value;
  });
  engineHint(menu, node('edit-voice-hint') as HTMLElement);
  rebuildFields();
  scheduleDraft();
}

/** Opens `entry` for editing. `layer`: the layer id when a layer is edited; `reset`: reopen
 *  without asking and with the remembered colour, slot and return workspace. */
export function openEditor(
  entry: Entry,
  layer: string | null,
  reset: boolean,
  swatch?: string,
  slot?: number | null,
): void {
  if (!reset && !guardDraft()) return;
  const state = editorState;
  const returnTo = workspace.page;
  cancelPendingRender();
  setWorkspace('review', false);
  const applyLayer = node('edit-apply-studio');
  if (applyLayer) applyLayer.hidden = !layer;
  const addLayer = node('edit-add-layer');
  if (addLayer) addLayer.hidden = Boolean(layer);
  const guide = node('edit-guide');
  if (guide) guide.textContent = layer ? text.editorGuideLayer : text.editorGuide;

  stop();
  openEdit({
    entry,
    draft: draftOf(entry.p),
    layer,
    reset,
    colour: swatch ?? defaultInk,
    slot: slot ?? null,
    returnTo,
    layerColour: layer ? (provider('studioLayerInfo')?.(layer)?.swatch ?? null) : null,
  });
  const panel = node('sound-editor');
  if (panel) panel.hidden = false;
  setGainNote('');

  const menu = node<HTMLSelectElement>('edit-voice');
  if (menu) {
    menu.value = state.draft?.voice ?? menu.value;
    engineHint(menu, node('edit-voice-hint') as HTMLElement);
  }
  syncActionsAvailable();
  rebuildFields();
  drawEditorWave();
  node('edit-title')?.focus({ preventScroll: true });
  if (panel) {
    // The top bar stays over the page; the panel's heading must come to rest below it.
    const bar = document.getElementById('top-bar')?.offsetHeight ?? 0;
    window.scrollTo({
      top: panel.getBoundingClientRect().top + window.scrollY - bar - 12,
      left: 0,
      behavior: 'instant',
    });
  }
  say(text.editorOpened);
}

/** The `openEditor` provider's form, used by cards, kept sounds and layer rows. */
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
  closeEdit();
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
  return provider('layerAudition')?.(layer, edited.p) ?? null;
}

export function playEdited(): void {
  const edited = flushDraft();
  if (!edited) return;
  const layer = editorState.studioEditing;
  if (layer && activeKey() !== 'edit' && !provider('studioLayerInfo')?.(layer)) {
    say(text.editorLayerPreviewGone);
    return;
  }
  void listen('edit');
}

export function saveEdited(): void {
  const edited = flushDraft();
  if (!edited) return;
  if (download(edited)) markSaved();
}

export function keepEdited(): void {
  const edited = flushDraft();
  if (!edited) return;
  if (keepSound(edited)) markSaved();
}

export function layerEdited(): void {
  const edited = flushDraft();
  const addToStudio = provider('addToStudio');
  if (!edited || !addToStudio) return;
  // The layer limit may refuse it; only an added layer makes the edit count as saved.
  if (addToStudio(edited, text.editedSound, false)) markSaved();
}

export function applyToLayer(): void {
  const edited = flushDraft();
  const layer = editorState.studioEditing;
  const apply = provider('applyToLayer');
  if (!edited || !layer || !apply || !provider('studioLayerInfo')?.(layer)) {
    say(text.editorLayerGone);
    return;
  }
  if (!apply(layer, structuredClone(edited.p))) {
    say(text.editorLayerGone);
    return;
  }
  markSaved();
  setWorkspace('studio', true);
}

/** Buttons whose part of the studio has not registered yet stay disabled. */
function syncActionsAvailable(): void {
  const set = (id: string, available: boolean) => {
    const button = node<HTMLButtonElement>(id);
    if (button) button.disabled = !available;
  };
  set('edit-keep', true);
  set('edit-add-layer', Boolean(provider('addToStudio')));
  set('edit-apply-studio', Boolean(provider('applyToLayer')));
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
    const info = provider('studioLayerInfo')?.(layer) ?? null;
    if (info) followLayer(info.name, info.swatch);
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

/** Reopens a carried edit (after a language switch or a restart) exactly as it was: the draft,
 *  its rendered sound and its saved mark come back as stored, so unsaved edits stay unsaved. */
export function restoreEditor(saved: EditRecord): void {
  if (!saved.draft || !saved.editor) return;
  restoreEditOrigin(saved);
  openEditor(saved.editor, saved.studioEditing, true, saved.editOriginColor, saved.editCandidateSlot);
  restoreEdit(saved);
  const menu = node<HTMLSelectElement>('edit-voice');
  if (menu) {
    menu.value = saved.draft.voice;
    engineHint(menu, node('edit-voice-hint') as HTMLElement);
  }
  rebuildFields();
  drawEditorWave();
}
