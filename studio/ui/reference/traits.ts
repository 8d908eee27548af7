// The trait selectors of "Design from sound traits", their Variation, and the two designers:
// three single candidates through the one install path, or three layers into the studio.
// The candidates read the selectors, not the reference profile, so hand changes count.
import {
  referenceTables,
  traitDesign,
  traitLayers,
  validTraits,
  type TraitMode,
  type Traits,
} from '../../bindings/reference';
import { installSet } from '../../state/candidates';
import { item, type Entry } from '../../state/entry';
import { provider } from '../../state/events';
import { logMessage } from '../../state/log-catalogue';
import { reference, referenceJob, setTraits } from '../../state/reference';
import { seeds } from '../../state/seeds';
import { setWorkspace } from '../../state/workspace';
import { label, lang, text } from '../texts';
import { el, option } from '../widgets/dom';
import { bindField, syncField } from '../widgets/field-binding';
import { stop } from '../widgets/player';

const layerLimit = 12;

const selector = (field: string) => document.getElementById(`trait-${field}`) as HTMLSelectElement | null;
const variation = () => document.getElementById('reference-weight') as HTMLSelectElement | null;

export function designStatus(message: string): void {
  const line = document.getElementById('trait-status');
  if (line) line.textContent = message;
}

/** The eight selectors, each `trait-` + field, in the table's display order. */
function traitSelectors(): HTMLElement[] {
  return referenceTables().traitFields.map((f) => {
    const menu = el('select', { id: `trait-${f.field}` }, ...f.options.map((o) => option(o.value, label(o.label))));
    menu.addEventListener('change', rememberTraits);
    return el('label', { class: 'field' }, el('span', { text: label(f.caption) }), menu);
  });
}

export function readMode(): TraitMode {
  const value = variation()?.value;
  return value === 'mid' || value === 'low' ? value : 'high';
}

/** A traits record from the selectors, each invalid value replaced by its default. */
export function readTraits(): Traits {
  const raw: Record<string, string> = {};
  for (const f of referenceTables().traitFields) raw[f.field] = selector(f.field)?.value ?? '';
  return validTraits(raw);
}

function rememberTraits(): void {
  setTraits({ ...readTraits(), mode: readMode() });
}

/** With Variation `low` only Type stays open. */
export function modeControls(): void {
  const loose = readMode() === 'low';
  for (const f of referenceTables().traitFields) {
    const menu = selector(f.field);
    if (menu) menu.disabled = loose && f.field !== 'character';
  }
}

/** Sets every selector from a profile (defaults for values that are no option) and names
 *  the reset button after whether a reference profile exists. */
export function applyTraits(profile: unknown): void {
  const t = validTraits(profile);
  for (const f of referenceTables().traitFields) {
    const menu = selector(f.field);
    if (menu) menu.value = t[f.field];
  }
  const reset = document.getElementById('trait-reset');
  if (reset) reset.textContent = reference.referenceProfile ? text.traitResetAnalyzed : text.traitResetDefaults;
  rememberTraits();
}

/** Restores a handed-over or restored set of selector values and the Variation. */
export function restoreTraitControls(values: Partial<Traits> & { mode?: string }): void {
  const weight = variation();
  if (weight) {
    weight.value = values.mode === 'mid' || values.mode === 'low' ? values.mode : 'high';
    syncField(weight);
  }
  applyTraits(values);
  modeControls();
}

function generateSingles(): void {
  if (referenceJob.referenceLoading) return;
  const traits = readTraits();
  const mode = readMode();
  const fresh = seeds(3);
  const design = traitDesign(traits, mode, fresh);
  if (!design.ok) {
    designStatus(design.error);
    return;
  }
  stop();
  const entries: Entry[] = [];
  design.value.candidates.forEach((c, i) => {
    const made = item(c.recipe, fresh[i], label(c.description));
    if (made) entries.push(made);
  });
  installSet(entries, { mode: text.traitModeTitle, message: text.traitSetMessage, logText: logMessage(8, lang) });
}

function addThreeLayers(): void {
  const count = provider('layerCount');
  const addDesign = provider('addDesignLayers');
  const addOne = provider('addToStudio');
  if (!count || (!addDesign && !addOne)) {
    designStatus(text.traitLayersMissing);
    return;
  }
  if (count() > layerLimit - 3) {
    designStatus(text.traitLayersFull);
    return;
  }
  const designed = traitLayers(readTraits(), readMode(), seeds(1)[0]);
  if (!designed.ok) {
    designStatus(designed.error);
    return;
  }
  const message = logMessage(34, lang);
  const layers = designed.value.map((l) => ({ ...l, name: label(l.name) }));
  let added = false;
  if (addDesign) added = addDesign(layers, message);
  else if (addOne) {
    for (const l of layers) {
      const made = item(l.patch, seeds(1)[0], l.name);
      if (made) added = addOne(made, l.name, false) || added;
    }
  }
  if (!added) return;
  designStatus(message);
  setWorkspace('studio', true);
}

function resetTraits(): void {
  const profile = reference.referenceProfile;
  applyTraits(profile ?? referenceTables().initialTraits);
  designStatus(profile ? text.traitRestoredReference : text.traitRestoredDefaults);
}

/** The selectors group, Variation, the two action buttons and the status line. */
export function buildTraitControls(): HTMLElement[] {
  const tables = referenceTables();
  const weight = bindField(
    el('select', { id: 'reference-weight' }, ...tables.variations.map((v) => option(v.value, label(v.label)))),
  );
  weight.addEventListener('change', () => {
    modeControls();
    rememberTraits();
  });
  const reset = el('button', { type: 'button', id: 'trait-reset', text: text.traitResetDefaults });
  reset.addEventListener('click', resetTraits);
  const generate = el('button', {
    type: 'button',
    id: 'reference-generate',
    class: 'primary',
    text: text.traitGenerate,
  });
  generate.addEventListener('click', generateSingles);
  const layers = el('button', { type: 'button', id: 'trait-layers', text: text.traitLayers });
  layers.addEventListener('click', addThreeLayers);
  return [
    el(
      'details',
      { class: 'trait-group', open: true },
      el('summary', { text: text.traitCombine }),
      el('div', { id: 'trait-controls', class: 'trait-grid' }, ...traitSelectors()),
      el(
        'div',
        { class: 'control-row' },
        reset,
        el('label', { class: 'field' }, el('span', { text: text.traitVariation }), weight),
      ),
    ),
    el('div', { class: 'generate-row' }, generate, layers),
    el('p', {
      id: 'trait-status',
      class: 'status-line',
      role: 'status',
      'aria-live': 'polite',
      text: text.traitStatusInitial,
    }),
  ];
}

/** No layer studio, no three-layer button. Checked again whenever a workspace is shown, so
 *  the order in which features start does not matter. */
export function syncLayerButton(): void {
  const layers = document.getElementById('trait-layers') as HTMLButtonElement | null;
  if (layers) layers.disabled = !provider('layerCount') || (!provider('addDesignLayers') && !provider('addToStudio'));
}

/** Start: the defaults and the Variation's effect on the selectors. */
export function initTraitControls(): void {
  applyTraits(referenceTables().initialTraits);
  modeControls();
  syncLayerButton();
}
