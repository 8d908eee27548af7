// A sound card: a candidate (key "0" to "2") or a kept sound (key "keep-" + id), with its
// wave, play, "↓ WAV", Keep or Remove, Edit and Layer buttons. Kept cards also carry "Use for
// variations". Cards read the state when built; their views rebuild them on change.
import type { Entry } from '../../state/entry';
import { provider } from '../../state/events';
import { isKept, keepSound, removeKeep, selectKeep, shelf } from '../../state/shelf';
import { text } from '../texts';
import { colors, keptColour, letters } from './colours';
import { describe } from './describe';
import { el } from './dom';
import { download } from './download';
import { activeKey, listen, stop } from './player';

function button(caption: string, name: string, action: (() => void) | null): HTMLButtonElement {
  const node = el('button', { type: 'button', 'aria-label': name, text: caption, disabled: action === null });
  if (action) node.addEventListener('click', action);
  return node;
}

function focusShelfHeading(): void {
  document.getElementById('shelf-title')?.focus({ preventScroll: true });
}

/** A kept card's "Use for variations"; on the variation source it reads "Selected", pressed. */
function basisButton(entry: Entry, isBasis: boolean): HTMLButtonElement {
  const caption = isBasis ? text.basisSelected : text.basisUse;
  const node = button(
    caption,
    caption,
    isBasis
      ? null
      : () => {
          selectKeep(entry);
          focusShelfHeading();
        },
  );
  node.classList.add('basis');
  node.setAttribute('aria-pressed', String(isBasis));
  return node;
}

function remove(key: string): void {
  if (activeKey() === key) stop();
  if (removeKeep(key)) focusShelfHeading();
}

export function card(entry: Entry, key: string, position = 0): HTMLElement {
  const kept = key.startsWith('keep-');
  const cardLabel = kept ? text.keepLabel(position) : text.candidateLabel(letters[Number(key)] ?? 'A');
  const isBasis = kept && shelf.favorite === entry;
  const colour = kept ? keptColour : (colors[Number(key)] ?? colors[0]);
  const node = el('article', {
    class: `candidate${kept ? ' kept' : ''}${isBasis ? ' is-basis' : ''}`,
    'data-key': key,
  });
  node.style.setProperty('--ink', colour);
  const canvas = el('canvas', { class: 'wave', 'aria-hidden': 'true' });
  const play = el('button', {
    type: 'button',
    class: 'play',
    'data-play': key,
    'aria-label': text.cardPlayName(cardLabel),
    'aria-pressed': 'false',
    text: text.playIdle,
  });
  play.addEventListener('click', () => void listen(key));
  const already = !kept && isKept(entry);
  // Keeping rebuilds the cards, so the focus goes to the shelf heading rather than into the void.
  const keepAndFocus = () => {
    if (keepSound(entry)) focusShelfHeading();
  };
  const keep = kept
    ? button(text.keptRemove, text.keptRemoveName, () => remove(key))
    : !already
      ? button(text.cardKeep, text.cardKeepName(cardLabel), keepAndFocus)
      : button(text.cardKept, text.keptName(text.cardKeepName(cardLabel)), null);
  const basis = kept ? basisButton(entry, isBasis) : null;
  const slot = kept ? null : Number(key);
  const openEditor = provider('openEditor');
  const addToStudio = provider('addToStudio');
  const actions = el(
    'div',
    { class: 'card-actions' },
    basis,
    play,
    button(text.saveWav, text.cardSaveName(cardLabel), () => download(entry)),
    keep,
    button(text.cardEdit, text.cardEditName(cardLabel), openEditor ? () => openEditor(entry, colour, slot) : null),
    button(
      text.cardAddLayer,
      text.cardAddLayerName(cardLabel),
      addToStudio ? () => void addToStudio(entry, `${cardLabel} · ${entry.description}`.slice(0, 48), false) : null,
    ),
  );
  node.append(
    el('p', { class: 'card-meta', text: cardLabel + (isBasis ? text.variationSourceSuffix : '') }),
    el('h3', { class: 'card-title', text: entry.description }),
    el('p', { class: 'card-detail', text: describe(entry) }),
    canvas,
    actions,
  );
  return node;
}
