// The maker panel of Create ("Generate by purpose"): purpose, synthesis, pitch, duration and
// sound pattern, and `broad`, which makes a new set of three from the pattern bank.
import { broadSet, tables } from '../bindings/core';
import { item, type Entry } from '../state/entry';
import { seeds } from '../state/seeds';
import { rememberCandidates, work } from '../state/work';
import { logMessage } from '../state/log-catalogue';
import { dockResult } from './dock';
import { el, optgroup, option } from './dom';
import { say, stop } from './player';
import { render } from './review';
import { label, lang, text } from './texts';

const menu = (id: string) => document.getElementById(id) as HTMLSelectElement;
const slider = (id: string) => document.getElementById(id) as HTMLInputElement;

function kindLabel(key: string): string {
  const kind = tables().kinds.find((k) => k.key === key);
  return kind ? label(kind.label) : key;
}

/** The chosen purpose, else the purpose of the last Auto set, else jump. */
export function currentPurpose(): string {
  const chosen = menu('kind').value;
  if (chosen && chosen !== 'auto') return chosen;
  return work.lastAutoPurpose ?? 'jump';
}

/** The grouped voice menu's option groups. */
export function engineOptions(): HTMLOptGroupElement[] {
  const t = tables();
  return t.engineGroups.map((group) =>
    optgroup(label(group.label), group.members.map((key) => {
      const voice = t.voices.find((v) => v.key === key);
      return option(key, voice ? label(voice.label) : key);
    })));
}

/** Shows under a voice menu the hint of the chosen voice. */
export function engineHint(voiceMenu: HTMLSelectElement, hint: HTMLElement): void {
  if (voiceMenu.value === 'auto') {
    hint.textContent = text.voiceAutoHint;
    return;
  }
  const voice = tables().voices.find((v) => v.key === voiceMenu.value);
  hint.textContent = voice ? label(voice.hint) : '';
}

/** The purpose menu: Auto, then the purposes by group in table order. Keeps its value. */
export function initPatterns(): void {
  const t = tables();
  const kind = menu('kind');
  const kept = kind.value || 'auto';
  kind.replaceChildren(option('auto', text.auto),
    ...t.groups.map((group) => optgroup(label(group.label),
      t.kinds.filter((k) => k.group === group.key).map((k) => option(k.key, label(k.label))))));
  kind.value = kept;
  if (kind.value !== kept) kind.value = 'auto';
  refreshPatterns();
}

/** The pattern menu of the selected purpose; after a rebuild it shows its first option. */
export function refreshPatterns(): void {
  const pattern = menu('pattern-mode');
  const count = document.getElementById('pattern-count') as HTMLElement;
  const kind = menu('kind').value;
  if (kind === 'auto') {
    pattern.replaceChildren(option('auto', text.auto));
    pattern.disabled = true;
    count.textContent = '';
  } else {
    const names = tables().patterns[kind] ?? [];
    pattern.replaceChildren(option('auto', text.patternAutoOption),
      ...text.patternGroups.map((caption, g) => optgroup(caption,
        names.slice(g * 4, g * 4 + 4).map((info, i) => option(String(g * 4 + i), label(info.name))))));
    pattern.disabled = false;
    count.textContent = text.patternCount(names.length);
  }
  pattern.selectedIndex = 0;
  patternInfo();
}

/** The hint under the pattern menu. */
export function patternInfo(): void {
  const hint = document.getElementById('pattern-info') as HTMLElement;
  const kind = menu('kind').value;
  const choice = menu('pattern-mode').value;
  if (kind === 'auto') hint.textContent = text.patternInfoAutoPurpose;
  else if (choice === 'auto') hint.textContent = text.patternInfoAuto;
  else {
    const info = tables().patterns[kind]?.[Number(choice)];
    if (!info) {
      hint.textContent = '';
      return;
    }
    const parts = [text.patternEvents(info.events)];
    if (info.overlapping) parts.push(text.patternOverlap);
    if (info.longPause) parts.push(text.patternLongPause);
    hint.textContent = parts.join(text.patternJoin);
  }
}

/** Refreshes the slider readouts. */
export function controls(): void {
  const readout = (id: string, value: string) => {
    const node = document.getElementById(id);
    if (node) node.textContent = value;
  };
  readout('pitch-readout', text.pitchReadout(Number(slider('pitch').value)));
  readout('length-readout', text.percent(Number(slider('length').value)));
  readout('variation-readout', text.percent(Number(slider('variation').value)));
}

/** A new set of three from the pattern bank; run at start-up and by "Generate 3 new sounds". */
export function broad(): void {
  stop();
  const fresh = seeds(3) as [number, number, number];
  const pattern = menu('pattern-mode').value;
  const result = broadSet({
    kind: menu('kind').value || 'auto',
    voice: menu('voice').value || 'auto',
    pattern: pattern === 'auto' ? 'auto' : Number(pattern),
    pitch: Number(slider('pitch').value),
    length: Number(slider('length').value),
    seeds: fresh,
    batch: work.batch,
    lastAutoPurpose: work.lastAutoPurpose,
    deck: work.patternDeck,
  });
  if (!result.ok) {
    say(result.error);
    return;
  }
  const set = result.value;
  const names = tables().patterns[set.kind] ?? [];
  const entries: Entry[] = [];
  set.recipes.forEach((recipe, i) => {
    const made = item(recipe, fresh[i], names[set.patterns[i]] ? label(names[set.patterns[i]].name) : '');
    if (made) entries.push(made);
  });
  rememberCandidates();
  work.all = entries;
  work.patternDeck = set.deck;
  work.lastAutoPurpose = set.lastAutoPurpose;
  render();
  work.mode = text.modeNew;
  const mode = document.getElementById('mode');
  if (mode) mode.textContent = work.mode;
  const purpose = kindLabel(set.kind);
  dockResult(logMessage(9, lang, { purpose }));
  work.batch += 1;
  say(text.newSetStatus(String(work.batch).padStart(2, '0'), purpose) + (work.favorite ? text.keptUnchanged : ''));
}

function sliderField(id: string, caption: string, min: number, max: number, step: number, value: number): HTMLElement {
  const input = el('input', { id, type: 'range', min, max, step, value });
  input.addEventListener('input', controls);
  return el('label', { class: 'field slider' },
    el('span', { class: 'field-caption' }, caption, el('output', { id: `${id}-readout`, for: id })),
    input);
}

export function buildMaker(): HTMLElement {
  const kind = el('select', { id: 'kind' });
  const voice = el('select', { id: 'voice' });
  voice.append(option('auto', text.auto), ...engineOptions());
  const voiceHint = el('p', { id: 'voice-hint', class: 'hint' });
  const pattern = el('select', { id: 'pattern-mode' });
  const generate = el('button', { type: 'button', id: 'generate', class: 'primary generate', text: text.generate });
  kind.addEventListener('change', () => {
    refreshPatterns();
    say(text.settingsChanged);
  });
  voice.addEventListener('change', () => {
    engineHint(voice, voiceHint);
    say(text.settingsChanged);
  });
  pattern.addEventListener('change', patternInfo);
  generate.addEventListener('click', broad);
  const panel = el('div', { class: 'panel maker', 'aria-labelledby': 'maker-title' },
    el('h3', { id: 'maker-title', class: 'panel-title', text: text.makerHeading }),
    el('div', { class: 'maker-grid' },
      el('label', { class: 'field' }, el('span', { text: text.kind }), kind),
      el('div', { class: 'field' },
        el('label', { for: 'voice', text: text.voice }), voice, voiceHint),
      sliderField('pitch', text.pitch, -12, 12, 1, 0),
      sliderField('length', text.length, 50, 200, 5, 100),
      el('div', { class: 'field wide' },
        el('label', { for: 'pattern-mode', class: 'field-caption' }, text.patternMode, el('span', { id: 'pattern-count', class: 'count' })),
        pattern,
        el('p', { id: 'pattern-info', class: 'hint' }))),
    el('div', { class: 'generate-row' }, generate, el('p', { class: 'hint', text: text.generateNote })));
  return panel;
}

/** Start-up: menus, hints and readouts, before the first set. */
export function initMaker(): void {
  initPatterns();
  engineHint(menu('voice'), document.getElementById('voice-hint') as HTMLElement);
  slider('variation').addEventListener('input', controls);
  controls();
}
