// The sound editor's panel in Compare & Edit, and its registration with the rest of the studio.
import { provide, provideSound, subscribe } from '../../state/events';
import { carriedEdit, workPart } from '../../state/work-record';
import { text } from '../texts';
import { el, option } from '../widgets/dom';
import { exportShortcut } from '../widgets/export-shortcut';
import { bindDetails, bindField } from '../widgets/field-binding';
import { engineOptions } from '../widgets/voice-menu';
import { applyEditorToCandidate } from './apply-candidate';
import { attachDbGrip } from './db-grip';
import { flushDraft, guardDraft, renderOnDraftChange } from './draft';
import {
  addEvent,
  applyToLayer,
  changeUnits,
  changeVoice,
  closeEditor,
  drawEditorWave,
  editorAudition,
  keepEdited,
  layerEdited,
  openFrom,
  playEdited,
  restoreEditor,
  restoreOriginal,
  saveEdited,
} from './editor';
import { changeEditorGain } from './gain';
import { buildAutoplayControl } from './play-after-change';

function button(
  id: string,
  caption: string,
  action: () => void,
  extra: Record<string, string> = {},
): HTMLButtonElement {
  const node = el('button', { type: 'button', id, text: caption, ...extra });
  node.addEventListener('click', action);
  return node;
}

function gainControl(): HTMLElement {
  const input = el('input', { id: 'edit-gain-db', type: 'number', min: -60, max: 2.63, step: 0.01, value: 0 });
  input.addEventListener('change', () => changeEditorGain(input.valueAsNumber));
  input.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') input.blur();
  });
  const field = el(
    'label',
    { class: 'field gain-field' },
    el('span', { class: 'field-caption', text: text.editorGain }),
    input,
    el('span', { class: 'unit', text: text.editorGainUnit }),
  );
  const holder = el('div', { class: 'edit-gain' }, field);
  attachDbGrip(input, text.editorGainGrip, field);
  holder.append(
    el('p', { id: 'edit-peak', class: 'peak-readout', 'aria-live': 'polite' }),
    el('p', { id: 'edit-loudness', class: 'peak-readout' }),
    el('p', { id: 'edit-gain-note', class: 'hint gain-note', role: 'status' }),
  );
  return holder;
}

function eventsSection(): HTMLElement {
  const unitsMenu = bindField(
    el('select', { id: 'event-units' }, option('percent', text.editorUnitPercent), option('ms', text.editorUnitMs)),
  );
  unitsMenu.addEventListener('change', changeUnits);
  return bindDetails(
    el(
      'details',
      { id: 'edit-events', class: 'edit-events' },
      el('summary', { text: text.editorEventsSummary }),
      el('p', { class: 'hint', text: text.editorEventsNote }),
      el('label', { class: 'field' }, el('span', { text: text.editorUnits }), unitsMenu),
      el('div', { id: 'edit-event-list', class: 'event-list' }),
      button('edit-add-event', text.editorAddEvent, addEvent, { class: 'quiet' }),
    ),
    'editor-events',
  );
}

function buildPanel(): HTMLElement {
  const voice = el('select', { id: 'edit-voice' }, ...engineOptions());
  voice.addEventListener('change', changeVoice);
  const play = button('edit-play', text.playIdle, playEdited, {
    'data-play': 'edit',
    'aria-pressed': 'false',
    'aria-keyshortcuts': 'P',
    class: 'play',
  });
  return el(
    'article',
    { id: 'sound-editor', class: 'panel editor-panel', hidden: true, 'aria-labelledby': 'edit-title' },
    el(
      'div',
      { class: 'panel-head' },
      el(
        'div',
        {},
        el('p', { class: 'kicker', text: text.editorKicker }),
        el('h3', { id: 'edit-title', class: 'panel-title', tabindex: -1, text: text.editorHeading }),
      ),
      button('edit-close', text.editorClose, closeEditor, { class: 'quiet' }),
    ),
    el('p', { id: 'edit-guide', class: 'hint', text: text.editorGuide }),
    el('p', { id: 'edit-layer-badge', class: 'layer-badge', hidden: true }),
    el('canvas', { id: 'edit-wave', class: 'wave edit-wave', 'aria-hidden': 'true' }),
    el(
      'div',
      { class: 'edit-top' },
      el(
        'div',
        { class: 'field' },
        el('label', { for: 'edit-voice', text: text.editorSynthesis }),
        voice,
        el('p', { id: 'edit-voice-hint', class: 'hint' }),
      ),
      gainControl(),
    ),
    el(
      'div',
      { class: 'card-actions edit-actions' },
      play,
      button('edit-save', text.editorSaveWav, saveEdited),
      exportShortcut(),
      button('edit-add-layer', text.editorAddLayer, layerEdited),
      button('edit-keep', text.editorKeep, keepEdited),
      button('edit-apply-candidate', text.editorApplyCandidate('A'), applyEditorToCandidate, { hidden: '' }),
      button('edit-apply-studio', text.editorApplyLayer, applyToLayer, { hidden: '' }),
      button('edit-restore', text.editorRestore, restoreOriginal, { class: 'quiet' }),
    ),
    buildAutoplayControl(),
    el('div', { id: 'edit-params', class: 'edit-params' }),
    eventsSection(),
  );
}

/** Adds the panel under the candidate cards and registers the editor's providers and its playback key. */
export function buildEditor(review: HTMLElement): void {
  const panel = buildPanel();
  const cards = review.querySelector('.candidates-panel');
  if (cards) cards.after(panel);
  else review.append(panel);
  provide('openEditor', openFrom);
  provide('guardDraft', guardDraft);
  provide('flushDraft', flushDraft);
  provideSound('edit', editorAudition);
  renderOnDraftChange();
  workPart('editorView', {
    restore: {
      editor(s) {
        const saved = carriedEdit(s);
        if (saved) restoreEditor(saved);
      },
    },
  });
  subscribe('editorChanged', ({ cause }) => {
    if (cause === 'rendered') drawEditorWave();
  });
  subscribe('repaint', drawEditorWave);
}
