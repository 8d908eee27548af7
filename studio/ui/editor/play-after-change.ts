// Hearing a tweak without reaching for Play: "Play after each change" (off unless the user
// turned it on here before) plays the edited sound once the changes pause, and the P key
// plays the sound the editor shows. A change still stops the sound first, as ever; this only
// starts it again once the new render is there.
import { edit } from '../../state/editor';
import { subscribe } from '../../state/events';
import { workspace } from '../../state/workspace';
import { text } from '../texts';
import { el } from '../widgets/dom';
import { activeKey, stop } from '../widgets/player';
import { playEdited } from './editor';

/** Web Storage (local storage) key: "1" while the option is on. */
export const autoplayStorageKey = 'vq-plinkwell-editor-autoplay';

/** Quiet time after the last change before the sound plays: a slider dragged on keeps
 *  changing, and restarting the sound on every frame of the drag would only stutter. */
export const autoplayDelayMs = 220;

let autoplayTimer = 0;

function storedAutoplay(): boolean {
  try {
    return localStorage.getItem(autoplayStorageKey) === '1';
  } catch {
    return false;
  }
}

function storeAutoplay(on: boolean): void {
  try {
    localStorage.setItem(autoplayStorageKey, on ? '1' : '0');
  } catch {
    // Storage unavailable: the choice holds for this page only.
  }
}

function editorShown(): boolean {
  return edit.draft !== null && workspace.page === 'review';
}

/** Plays the edited sound from its start (the Play button would stop a sound that plays). */
function playFromStart(): void {
  if (activeKey() === 'edit') stop();
  playEdited();
}

/** Keys typed into a field or a menu belong to it (a menu jumps to "pulse" on P). */
function typingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement)
    return true;
  return target instanceof HTMLInputElement && !['range', 'checkbox', 'radio', 'button'].includes(target.type);
}

/** The option's check box and the key hint, for the editor's action row. */
export function buildAutoplayControl(): HTMLElement {
  const box = el('input', { id: 'edit-autoplay', type: 'checkbox' });
  box.checked = storedAutoplay();
  box.addEventListener('change', () => {
    storeAutoplay(box.checked);
    if (!box.checked) clearTimeout(autoplayTimer);
  });
  subscribe('editorChanged', ({ cause }) => {
    if (cause === 'closed' || cause === 'opened') clearTimeout(autoplayTimer);
    if (cause !== 'draft' || !box.checked) return;
    clearTimeout(autoplayTimer);
    autoplayTimer = window.setTimeout(() => {
      if (editorShown()) playFromStart();
    }, autoplayDelayMs);
  });
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'p' && e.key !== 'P') return;
    if (e.ctrlKey || e.metaKey || e.altKey || e.repeat || e.defaultPrevented) return;
    if (!editorShown() || typingTarget(e.target)) return;
    e.preventDefault();
    playFromStart();
  });
  return el(
    'div',
    { class: 'edit-autoplay' },
    el('label', { class: 'check-field' }, box, ` ${text.editorAutoplay}`),
    el('p', { class: 'hint', text: text.editorPlayKeyHint }),
  );
}
