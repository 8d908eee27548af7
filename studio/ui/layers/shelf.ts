// The arrangement shelf: up to 24 kept copies of the studio, auditioned without touching the
// live mix and loaded back through the commit path.
import { tables } from '../../bindings/tables';
import { lang } from '../../state/edition';
import { noteActivity } from '../../state/activity';
import { logMessage } from '../../state/log-catalogue';
import { studioSay, workspaceNotice } from '../../state/messages';
import {
  arrangementLimit,
  commit,
  keepArrangement,
  removeArrangement,
  setDesignGroup,
  studio,
  type Arrangement,
} from '../../state/studio';
import { el } from '../widgets/dom';
import { activeKey, listen, mark, stop } from '../widgets/player';
import { label } from '../texts';
import { mixOf } from './mixer';
import { lt } from './texts';

let painted: Arrangement[] = [];

export const arrangementKey = (a: Arrangement): string => `mix-keep-${a.id}`;

export function arrangementAudition(key: string): ReturnType<typeof mixOf> {
  const entry = studio.savedArrangements.find((a) => arrangementKey(a) === key);
  return entry ? mixOf(entry.settings, key) : null;
}

export function keepCurrentArrangement(): void {
  const s = studio.studio;
  if (!s.layers.length) return;
  if (studio.savedArrangements.length >= arrangementLimit) {
    workspaceNotice(logMessage(38, lang));
    return;
  }
  const text = JSON.stringify(s);
  if (studio.savedArrangements.some((a) => JSON.stringify(a.settings) === text)) {
    workspaceNotice(logMessage(39, lang));
    return;
  }
  const current = studio.randomCurrent?.settings.layers;
  const same = current && current.length === s.layers.length && current.every((l, i) => l.id === s.layers[i].id);
  keepArrangement(same ? (studio.lastRandomCue?.kind ?? null) : null);
  renderArrangementShelf();
  const message = logMessage(35, lang, { number: studio.savedArrangements.length, limit: arrangementLimit });
  studioSay(message);
  noteActivity(message);
}

function title(a: Arrangement): string {
  const kind = a.purpose ? tables().kinds.find((k) => k.key === a.purpose) : null;
  return lt.arrangementTitle(a.id) + (kind ? ` · ${label(kind.label)}` : '');
}

function shelfRow(a: Arrangement): HTMLElement {
  const name = title(a);
  const play = el('button', {
    type: 'button',
    'data-play': arrangementKey(a),
    'data-idle-label': lt.shelfPlay,
    text: lt.shelfPlay,
    'aria-label': `${name} · ${lt.shelfPlay}`,
  });
  play.addEventListener('click', () => void listen(arrangementKey(a)));
  const load = el('button', { type: 'button', class: 'quiet', text: lt.load, 'aria-label': `${name} · ${lt.load}` });
  load.addEventListener('click', () =>
    commit(
      () => {
        setDesignGroup(a.group);
        return structuredClone(a.settings);
      },
      logMessage(37, lang),
    ),
  );
  const remove = el('button', {
    type: 'button',
    class: 'quiet',
    text: lt.remove,
    'aria-label': `${name} · ${lt.remove}`,
  });
  remove.addEventListener('click', () => {
    if (activeKey() === arrangementKey(a)) stop();
    removeArrangement(a.id);
    renderArrangementShelf();
    document.getElementById('arrangement-title')?.focus();
    noteActivity(logMessage(36, lang));
  });
  return el(
    'article',
    { class: 'arrangement', 'data-arrangement': a.id },
    el('h4', { class: 'arrangement-title', text: name }),
    el('p', { class: 'arrangement-count', text: lt.layersLine(a.settings.layers.length) }),
    el('div', { class: 'arrangement-actions' }, play, load, remove),
  );
}

export function renderArrangementShelf(): void {
  const keep = document.getElementById('keep-mix') as HTMLButtonElement | null;
  if (keep) keep.disabled = studio.studio.layers.length === 0;
  const list = studio.savedArrangements;
  if (list.length === painted.length && list.every((a, i) => a === painted[i])) return;
  painted = [...list];
  const count = `${list.length} / ${arrangementLimit}`;
  const counter = document.getElementById('arrangement-count');
  if (counter) counter.textContent = count;
  const empty = document.getElementById('arrangement-empty');
  if (empty) empty.hidden = list.length > 0;
  document.getElementById('arrangement-list')?.replaceChildren(...list.map(shelfRow));
  mark();
}

export function buildArrangementShelf(): HTMLElement {
  return el(
    'details',
    { class: 'arrangement-shelf', id: 'arrangement-shelf' },
    el(
      'summary',
      { id: 'arrangement-title', tabindex: -1 },
      `${lt.shelfHeading} `,
      el('span', { id: 'arrangement-count', text: `0 / ${arrangementLimit}` }),
    ),
    el('p', { class: 'hint', text: lt.shelfHint }),
    el('p', { id: 'arrangement-empty', class: 'hint', text: lt.shelfEmpty }),
    el('div', { id: 'arrangement-list', class: 'arrangement-list' }),
  );
}
