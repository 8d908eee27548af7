// The maker panel of Create ("Generate by purpose"): purpose, synthesis, pitch, duration and
// sound pattern, and `broad`, which makes a new set of three from the pattern bank.
import { broadSet } from '../../bindings/sound';
import { tables } from '../../bindings/tables';
import { candidates, countBatch, installSet } from '../../state/candidates';
import { item, type Entry } from '../../state/entry';
import { subscribe } from '../../state/events';
import { workPart } from '../../state/work-record';
import { fieldNumber, fields, setField } from '../../state/fields';
import { logMessage } from '../../state/log-catalogue';
import { say } from '../../state/messages';
import { seeds } from '../../state/seeds';
import { shelf } from '../../state/shelf';
import { label, lang, text } from '../texts';
import { el, optgroup, option } from '../widgets/dom';
import { sliderField } from '../widgets/slider-field';
import { bindField, syncField } from '../widgets/field-binding';
import { stop } from '../widgets/player';
import { engineHint, engineOptions } from '../widgets/voice-menu';

const menu = (id: string) => document.getElementById(id) as HTMLSelectElement;

function kindLabel(key: string): string {
  const kind = tables().kinds.find((k) => k.key === key);
  return kind ? label(kind.label) : key;
}

/** The purpose menu: Auto, then the purposes by group in table order. Keeps its value. */
export function initPatterns(): void {
  const t = tables();
  const kind = menu('kind');
  const kept = fields.kind || 'auto';
  kind.replaceChildren(
    option('auto', text.auto),
    ...t.groups.map((group) =>
      optgroup(
        label(group.label),
        t.kinds.filter((k) => k.group === group.key).map((k) => option(k.key, label(k.label))),
      ),
    ),
  );
  kind.value = kept;
  if (kind.value !== kept) kind.value = 'auto';
  syncField(kind);
  refreshPatterns();
}

/** The pattern menu of the selected purpose; after a rebuild it shows its first option. */
export function refreshPatterns(): void {
  const pattern = menu('pattern-mode');
  const count = document.getElementById('pattern-count') as HTMLElement;
  const kind = fields.kind;
  if (kind === 'auto') {
    pattern.replaceChildren(option('auto', text.auto));
    pattern.disabled = true;
    count.textContent = '';
  } else {
    const names = tables().patterns[kind] ?? [];
    pattern.replaceChildren(
      option('auto', text.patternAutoOption),
      ...text.patternGroups.map((caption, g) =>
        optgroup(
          caption,
          names.slice(g * 4, g * 4 + 4).map((info, i) => option(String(g * 4 + i), label(info.name))),
        ),
      ),
    );
    pattern.disabled = false;
    count.textContent = text.patternCount(names.length);
  }
  pattern.selectedIndex = 0;
  syncField(pattern);
  patternInfo();
}

/** The hint under the pattern menu. */
export function patternInfo(): void {
  const hint = document.getElementById('pattern-info') as HTMLElement;
  const kind = fields.kind;
  const choice = fields['pattern-mode'];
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
  readout('pitch-readout', text.pitchReadout(fieldNumber('pitch', 0)));
  readout('length-readout', text.percent(fieldNumber('length', 100)));
  readout('variation-readout', text.percent(fieldNumber('variation', 65)));
}

/** A new set of three from the pattern bank; run at start-up and by "Generate 3 new sounds". */
export function broad(): void {
  stop();
  const fresh = seeds(3) as [number, number, number];
  const pattern = fields['pattern-mode'];
  const result = broadSet({
    kind: fields.kind || 'auto',
    voice: fields.voice || 'auto',
    pattern: pattern === 'auto' ? 'auto' : Number(pattern),
    pitch: fieldNumber('pitch', 0),
    length: fieldNumber('length', 100),
    seeds: fresh,
    batch: candidates.batch,
    lastAutoPurpose: candidates.lastAutoPurpose,
    deck: candidates.patternDeck,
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
  const purpose = kindLabel(set.kind);
  const batch = candidates.batch + 1;
  installSet(entries, {
    mode: text.modeNew,
    logText: logMessage(9, lang, { purpose }),
    message: text.newSetStatus(String(batch).padStart(2, '0'), purpose) + (shelf.favorite ? text.keptUnchanged : ''),
    patternDeck: set.deck,
    lastAutoPurpose: set.lastAutoPurpose,
  });
  countBatch();
}

function makerSlider(id: string, caption: string, min: number, max: number, step: number, value: number): HTMLElement {
  const input = bindField(el('input', { id, type: 'range', min, max, step, value }));
  input.addEventListener('input', controls);
  return sliderField(input, caption, el('output', { id: `${id}-readout`, for: id }));
}

export function buildMaker(): HTMLElement {
  const kind = bindField(el('select', { id: 'kind' }));
  const voice = el('select', { id: 'voice' });
  voice.append(option('auto', text.auto), ...engineOptions());
  bindField(voice);
  const voiceHint = el('p', { id: 'voice-hint', class: 'hint' });
  const pattern = bindField(el('select', { id: 'pattern-mode' }));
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
  const panel = el(
    'div',
    { class: 'panel maker', 'aria-labelledby': 'maker-title' },
    el('h3', { id: 'maker-title', class: 'panel-title', text: text.makerHeading }),
    el(
      'div',
      { class: 'maker-grid' },
      el('label', { class: 'field' }, el('span', { text: text.kind }), kind),
      el('div', { class: 'field' }, el('label', { for: 'voice', text: text.voice }), voice, voiceHint),
      makerSlider('pitch', text.pitch, -12, 12, 1, 0),
      makerSlider('length', text.length, 50, 200, 5, 100),
      el(
        'div',
        { class: 'field wide' },
        el(
          'label',
          { for: 'pattern-mode', class: 'field-caption' },
          text.patternMode,
          el('span', { id: 'pattern-count', class: 'count' }),
        ),
        pattern,
        el('p', { id: 'pattern-info', class: 'hint' }),
      ),
    ),
    el('div', { class: 'generate-row' }, generate, el('p', { class: 'hint', text: text.generateNote })),
  );
  return panel;
}

/** Start-up: menus, hints and readouts, before the first set. The variation slider lives in
 *  the shelf panel; its readout follows its field. */
export function initMaker(): void {
  initPatterns();
  engineHint(menu('voice'), document.getElementById('voice-hint') as HTMLElement);
  subscribe('fieldChanged', ({ id }) => {
    if (id === 'variation') controls();
  });
  controls();
  // A restored purpose brings its own pattern choices, then the stored pattern among them.
  workPart('maker', {
    restore: {
      controls(s) {
        refreshPatterns();
        const stored = (s.fields as Record<string, unknown> | undefined)?.['pattern-mode'];
        if (typeof stored === 'string') setField('pattern-mode', stored);
        patternInfo();
        engineHint(menu('voice'), document.getElementById('voice-hint') as HTMLElement);
        controls();
      },
    },
  });
}
