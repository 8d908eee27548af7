// "Matched UI sound set" at the end of Finish: eight interface cues from one source (a
// candidate, the selected or any kept sound, mix M, or a reference's traits), their shared
// level, member cards, and the downloads of each WAV and of the ZIP. Building never changes
// the source; of a reference only its labels reach the builder.
import { layerMixer } from '../../bindings/layers';
import {
  familyMixSettings,
  familySet,
  referenceFamilyBase,
  referenceTables,
  storedZip,
  type MessageKey,
} from '../../bindings/reference';
import type { Patch } from '../../bindings/records';
import { tables } from '../../bindings/tables';
import { noteActivity } from '../../state/activity';
import { candidates } from '../../state/candidates';
import { blobSave } from '../../state/downloads';
import { item, type Entry } from '../../state/entry';
import { provider } from '../../state/events';
import { finish } from '../../state/finish';
import { reference, referenceJob } from '../../state/reference';
import { seeds } from '../../state/seeds';
import { commit, type Studio } from '../../state/studio';
import { keptFromKey, shelf } from '../../state/shelf';
import {
  installFamily,
  renameFamilyMembers,
  setFamilyMatch,
  uiSet,
  uiSetMatch,
  type FamilyEntry,
} from '../../state/ui-set';
import { setWorkspace } from '../../state/workspace';
import { label, lang, text } from '../texts';
import { logMessage } from '../../state/log-catalogue';
import { colors, letters } from '../widgets/colours';
import { el, option } from '../widgets/dom';
import { exportShortcut } from '../widgets/export-shortcut';
import { bindField, syncField } from '../widgets/field-binding';
import { activeKey, listen, mark, stop } from '../widgets/player';
import { draw } from '../widgets/wave';
import { changeLevel, exportFamily, familyPreview, levelDisplay, loudnessMatchText } from './level';

const message = (key: MessageKey): string => label(referenceTables().messages[key]);
const accept = 'audio/*,.wav,.mp3,.ogg,.flac,.m4a';

function node<T extends HTMLElement = HTMLElement>(id: string): T | null {
  return document.getElementById(id) as T | null;
}

const sourceMenu = () => node<HTMLSelectElement>('family-source');

/** The section itself moves the source (mix M removed, a reference loaded, "Build UI set
 *  from M"); the work state follows, so a capture carries what the menu shows. */
function chooseSource(menu: HTMLSelectElement, value: string): void {
  menu.value = value;
  syncField(menu);
}

function familyStatus(line: string): void {
  const status = node('family-status');
  if (status) status.textContent = line;
}

function referenceStatusLine(line: string, error = false): void {
  const status = node('family-reference-status');
  if (!status) return;
  status.textContent = line;
  status.hidden = line === '';
  status.classList.toggle('error', error);
}

// ---- Source choices ----

/** Mix M's layer-studio settings and serial, whichever way the snapshot carries them. */
function snapshotSettings(): { settings: Studio; serial: number } | null {
  const snapshot = finish.mixSnapshot as (Entry & { settings?: Studio; serial?: number }) | null;
  if (!snapshot) return null;
  const settings = snapshot.settings ?? (snapshot.studio as Studio | undefined);
  if (!settings || !Array.isArray(settings.layers)) return null;
  return { settings, serial: typeof snapshot.serial === 'number' ? snapshot.serial : finish.mixSerial };
}

/** The mix option follows mix M: enabled only while a snapshot exists. */
export function updateFamilyMixChoice(): void {
  const menu = sourceMenu();
  const mix = menu?.querySelector<HTMLOptionElement>('option[value="mix"]');
  if (!menu || !mix) return;
  const snapshot = finish.mixSnapshot;
  const layers = snapshotSettings()?.settings.layers.length ?? 0;
  mix.disabled = snapshot === null;
  mix.textContent = snapshot ? text.familyMixLayers(layers) : text.familyMixNotSent;
  if (snapshot === null && menu.value === 'mix') chooseSource(menu, '0');
}

/** The reference option follows the profile; its hint lists the traits in use. */
export function syncFamilyReference(): void {
  const menu = sourceMenu();
  const option = menu?.querySelector<HTMLOptionElement>('option[value="reference"]');
  const hint = node('family-reference-hint');
  if (!menu || !option) return;
  const profile = reference.referenceProfile;
  const loading = referenceJob.referenceLoading;
  option.disabled = !profile || loading;
  if (!profile && !loading && menu.value === 'reference') chooseSource(menu, '0');
  if (!hint) return;
  if (menu.value === 'reference' && profile) {
    const fields = referenceTables().traitFields;
    const word = (field: string, value: string) => {
      const o = fields.find((f) => f.field === field)?.options.find((x) => x.value === value);
      return o ? label(o.word ?? o.label) : value;
    };
    const parts = [
      word('character', profile.character),
      word('bright', profile.bright),
      word('attack', profile.attack),
      word('tail', profile.tail),
    ];
    if (reference.referenceEntry?.truncated) parts.push(text.familyFirst8);
    hint.textContent = text.familyTraitsUsed + parts.join(' / ');
    hint.hidden = false;
  } else {
    hint.textContent = '';
    hint.hidden = true;
  }
}

/** The recipe a source key stands for, or null when it has none now. */
function sourceRecipe(key: string): Entry | null {
  if (key === '0' || key === '1' || key === '2') return candidates.all[Number(key)] ?? null;
  if (key === 'favorite') return shelf.favorite;
  if (key.startsWith('keep-')) return keptFromKey(key);
  return null;
}

function voiceLabel(voice: string): string {
  const info = tables().voices.find((v) => v.key === voice);
  return info ? label(info.label) : voice;
}

// ---- Building ----

function membersOf(recipe: Patch): FamilyEntry[] | string {
  const fresh = seeds(8);
  const set = familySet(recipe, fresh);
  if (!set.ok) return set.error;
  const members: FamilyEntry[] = [];
  for (const [i, m] of set.value.entries()) {
    const made = item(m.recipe, fresh[i], label(m.description));
    if (!made) return message('familyNoSource');
    members.push({ ...made, role: m.key });
  }
  return members;
}

/** A mix member: the mix of member i's settings (the snapshot's own gain and format, no
 *  Finish gain), with the settings kept for "Edit in Layer". The seed is only its id. */
function mixMembersOf(settings: Studio, serial: number): FamilyEntry[] | string {
  const fresh = seeds(8);
  const names = referenceTables().familyNames;
  const mixer = layerMixer();
  try {
    const members: FamilyEntry[] = [];
    for (let i = 0; i < names.length; i++) {
      const changed = familyMixSettings(settings, i);
      if (!changed.ok) return changed.error;
      const mix = mixer.render(JSON.stringify(changed.value), false);
      if (!mix.ok) return mix.error;
      const first = changed.value.layers[0] as { patch?: Patch } | undefined;
      members.push({
        ...mix.value,
        p: first?.patch as Patch,
        id: (fresh[i] >>> 0).toString(16),
        description: label(names[i].name),
        role: names[i].key,
        familyMix: changed.value as Studio,
        mixSource: serial,
      });
    }
    return members;
  } finally {
    mixer.release();
  }
}

/** "Edit in Layer": the member's settings replace the layer studio as one undoable change. */
function editInLayer(member: FamilyEntry): void {
  if (!member.familyMix) return;
  const settings = structuredClone(member.familyMix);
  commit(() => settings, logMessage(50, lang, { role: member.description }));
  setWorkspace('studio', true);
}

export function buildFamily(): void {
  const key = sourceMenu()?.value ?? '0';
  let recipe: Patch | null = null;
  if (key === 'reference') {
    if (!reference.referenceProfile || referenceJob.referenceLoading) {
      referenceStatusLine(message('familyReferenceNotReady'), true);
      return;
    }
    const base = referenceFamilyBase(reference.referenceProfile, seeds(1)[0]);
    if (!base.ok) {
      referenceStatusLine(base.error, true);
      return;
    }
    recipe = base.value;
  } else if (key === 'mix') {
    const m = snapshotSettings();
    if (!m) {
      familyStatus(message('familyNoMix'));
      return;
    }
    stop();
    referenceStatusLine('');
    const members = mixMembersOf(m.settings, m.serial);
    if (typeof members === 'string') {
      familyStatus(members);
      return;
    }
    installFamily(members);
    noteActivity(message('familyActivity'));
    familyStatus(text.familyBuiltFromMix(m.settings.layers.length, members[0]?.stereo === true));
    return;
  } else {
    const source = sourceRecipe(key);
    if (!source) {
      familyStatus(message('familyNoSource'));
      return;
    }
    recipe = source.p;
  }
  stop();
  referenceStatusLine('');
  const members = membersOf(recipe);
  if (typeof members === 'string') {
    familyStatus(members);
    return;
  }
  installFamily(members);
  noteActivity(message('familyActivity'));
  familyStatus(
    key === 'reference'
      ? message('familyBuiltFromReference')
      : voiceLabel(recipe.voice) + message('familyBuiltFromRecipeAfter'),
  );
}

/** "Build UI set from M": mix M as the source, a build, and the section in view. */
export function familyFromMix(): void {
  const menu = sourceMenu();
  if (!menu || !finish.mixSnapshot) return;
  updateFamilyMixChoice();
  chooseSource(menu, 'mix');
  buildFamily();
  node('family-title')?.scrollIntoView({ block: 'start' });
  menu.focus({ preventScroll: true });
}

// ---- Level ----

export function syncFamilyLevel(): void {
  const shown = levelDisplay();
  const group = node('family-level');
  if (group) group.hidden = uiSet.familyEntries.length === 0;
  const field = node<HTMLInputElement>('family-gain-db');
  if (field) {
    if (document.activeElement !== field) field.value = shown.gainText;
    field.disabled = !shown.fieldEnabled;
  }
  const normalize = node<HTMLButtonElement>('family-normalize');
  if (normalize) normalize.disabled = !shown.normalizeEnabled;
  const reset = node<HTMLButtonElement>('family-gain-reset');
  if (reset) reset.disabled = !shown.resetEnabled;
  const peak = node('family-peak');
  if (peak) peak.textContent = shown.peakText;
  const match = node<HTMLSelectElement>('family-match');
  if (match) match.value = uiSetMatch.match;
  const matched = node('family-loudness');
  if (matched) matched.textContent = loudnessMatchText();
}

function matchAction(match: 'peak' | 'loudness'): void {
  if (activeKey()?.startsWith('family-')) stop();
  setFamilyMatch(match);
  syncFamilyLevel();
  const line = loudnessMatchText();
  if (line) {
    familyStatus(line);
    noteActivity(line);
  }
}

function levelAction(action: 'normalize' | 'reset' | 'manual', value = 0): void {
  if (uiSet.familyEntries.length === 0) return;
  const playing = activeKey();
  if (playing?.startsWith('family-')) stop();
  const line = changeLevel(action, value);
  if (line) familyStatus(line);
  syncFamilyLevel();
  const field = node<HTMLInputElement>('family-gain-db');
  if (field) field.value = levelDisplay().gainText;
}

// ---- Cards and downloads ----

function memberFile(member: FamilyEntry): string {
  return `vq-ui-${member.role}.wav`;
}

function downloadMember(member: FamilyEntry): void {
  const bytes = exportFamily(member);
  if (!bytes.ok) {
    familyStatus(bytes.error);
    return;
  }
  blobSave(bytes.value, memberFile(member), 'audio/wav');
}

function downloadZip(): void {
  const set = uiSet.familyEntries;
  if (set.length === 0) return;
  const files: { path: string; data: Uint8Array }[] = [];
  for (const member of set) {
    const bytes = exportFamily(member);
    if (!bytes.ok) {
      familyStatus(bytes.error);
      return;
    }
    files.push({ path: memberFile(member), data: bytes.value });
  }
  const zip = storedZip(files);
  if (!zip.ok) {
    familyStatus(zip.error);
    return;
  }
  blobSave(zip.value, 'Vantorel_UI_SFX_Set.zip', 'application/zip');
  familyStatus(text.familyZipStarted(files.length));
}

function memberCard(member: FamilyEntry, i: number): HTMLElement {
  const key = `family-${i}`;
  const colour = colors[i % 3];
  const card = el('article', { class: 'candidate family-card', 'data-key': key });
  card.style.setProperty('--ink', colour);
  const play = el('button', {
    type: 'button',
    class: 'play',
    'data-play': key,
    'aria-label': text.familyPlayName(member.description),
    'aria-pressed': 'false',
    text: text.playIdle,
  });
  play.addEventListener('click', () => void listen(key));
  const wav = el('button', { type: 'button', class: 'family-wav', text: '↓ WAV' });
  wav.addEventListener('click', () => downloadMember(member));
  const isMix = member.familyMix !== undefined;
  const edit = el('button', {
    type: 'button',
    class: 'family-edit',
    text: isMix ? text.familyEditInLayer : text.familyEdit,
    disabled: !isMix && !provider('openEditor'),
  });
  edit.addEventListener('click', () => {
    if (isMix) editInLayer(member);
    else provider('openEditor')?.({ ...member, p: structuredClone(member.p) }, colour, null);
  });
  card.append(
    el('h4', { class: 'card-title', text: member.description }),
    el('canvas', { class: 'wave', 'aria-hidden': 'true' }),
    el('div', { class: 'card-actions' }, play, wav, edit),
  );
  return card;
}

export function drawFamily(): void {
  const holder = node('family-results');
  if (!holder) return;
  holder.querySelectorAll<HTMLCanvasElement>('canvas').forEach((canvas, i) => {
    if (canvas.clientWidth > 0) draw(canvas, familyPreview(i), colors[i % 3]);
  });
}

export function renderFamilyCards(): void {
  const holder = node('family-results');
  if (holder) holder.replaceChildren(...uiSet.familyEntries.map(memberCard));
  const zip = node<HTMLButtonElement>('family-zip');
  if (zip) zip.disabled = uiSet.familyEntries.length === 0;
  syncFamilyLevel();
  drawFamily();
  mark();
}

/** Names the members of a carried set in this edition (each slot's own name). */
export function nameFamilyMembers(): void {
  const names = referenceTables().familyNames;
  renameFamilyMembers((m) => {
    const name = names.find((n) => n.key === m.role);
    return name ? label(name.name) : null;
  });
}

/** Draws a carried set's cards and reports the count. */
export function restoredFamily(): void {
  renderFamilyCards();
  if (uiSet.familyEntries.length > 0) familyStatus(text.familyRestored(uiSet.familyEntries.length));
}

// ---- The section's own reference load ----

let familyReferenceRequest = 0;

async function loadFromSection(input: HTMLInputElement): Promise<void> {
  const file = input.files?.[0];
  input.value = '';
  const load = provider('loadReference');
  if (!file || !load) return;
  const request = ++familyReferenceRequest;
  const remembered = sourceMenu()?.value;
  referenceStatusLine(text.familyAnalyzing);
  const loading = load(file);
  const token = referenceJob.refJob;
  syncFamilyReference();
  const loaded = await loading;
  if (request !== familyReferenceRequest) return;
  if (token !== referenceJob.refJob) {
    referenceStatusLine('');
    return;
  }
  if (!loaded) {
    referenceStatusLine(node('reference-result')?.textContent ?? '', true);
    syncFamilyReference();
    return;
  }
  const menu = sourceMenu();
  if (menu && menu.value === remembered) chooseSource(menu, 'reference');
  syncFamilyReference();
  referenceStatusLine(menu?.value === 'reference' ? text.familyAnalyzed : '');
}

// ---- The section ----

export function buildFamilySection(): HTMLElement {
  const source = el(
    'select',
    { id: 'family-source' },
    ...letters.map((letter, i) => option(String(i), text.familyCandidate(letter))),
    option('favorite', text.favoriteOption),
    option('mix', text.familyMixNotSent),
    option('reference', text.familyReferenceOption),
  );
  for (const value of ['mix', 'reference']) {
    const o = source.querySelector<HTMLOptionElement>(`option[value="${value}"]`);
    if (o) o.disabled = true;
  }
  bindField(source);
  source.addEventListener('change', () => {
    syncFamilyReference();
    referenceStatusLine('');
  });
  const file = el('input', { id: 'family-reference-file', type: 'file', accept, hidden: true });
  file.addEventListener('change', () => void loadFromSection(file));
  const open = el('button', {
    type: 'button',
    id: 'family-reference-open',
    'aria-describedby': 'family-guide',
    text: text.familyReferenceOpen,
  });
  open.addEventListener('click', () => file.click());
  const generate = el('button', { type: 'button', id: 'family-generate', class: 'primary', text: text.familyGenerate });
  generate.addEventListener('click', buildFamily);
  const zip = el('button', { type: 'button', id: 'family-zip', disabled: true, text: text.familyZip });
  zip.addEventListener('click', downloadZip);
  const shortcut = exportShortcut();
  shortcut.id = 'family-export-format';
  const gain = el('input', {
    id: 'family-gain-db',
    type: 'number',
    min: -60,
    max: 120,
    step: 0.01,
    value: 0,
    disabled: true,
  });
  gain.addEventListener('change', () => {
    const raw = gain.value.trim();
    levelAction('manual', raw === '' ? NaN : Number(raw));
  });
  gain.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') gain.blur();
  });
  const normalize = el('button', {
    type: 'button',
    id: 'family-normalize',
    disabled: true,
    text: text.familyNormalize,
  });
  normalize.addEventListener('click', () => levelAction('normalize'));
  const reset = el('button', { type: 'button', id: 'family-gain-reset', disabled: true, text: text.familyGainReset });
  reset.addEventListener('click', () => levelAction('reset'));
  const match = el(
    'select',
    { id: 'family-match' },
    option('peak', text.familyMatchPeak),
    option('loudness', text.familyMatchLoudness),
  );
  match.addEventListener('change', () => matchAction(match.value === 'loudness' ? 'loudness' : 'peak'));
  return el(
    'section',
    { class: 'panel family-panel', 'aria-labelledby': 'family-title' },
    el('p', { class: 'kicker', text: text.familyKicker }),
    el('h3', { id: 'family-title', class: 'panel-title', tabindex: -1, text: text.familyTitle }),
    el('p', { class: 'hint', text: text.familyHint }),
    el(
      'div',
      { class: 'control-row' },
      el('label', { class: 'field' }, el('span', { text: text.familySource }), source),
      open,
      file,
      generate,
      zip,
      shortcut,
    ),
    el('p', { id: 'family-guide', class: 'hint', text: text.familyGuide }),
    el('p', { id: 'family-reference-hint', class: 'hint', hidden: true }),
    el('p', {
      id: 'family-reference-status',
      class: 'status-line',
      role: 'status',
      'aria-live': 'polite',
      hidden: true,
    }),
    el(
      'div',
      { id: 'family-level', class: 'family-level', hidden: true },
      el(
        'label',
        { class: 'field' },
        el('span', { text: text.familyGain }),
        el('span', { class: 'db-control' }, gain, ' dB'),
      ),
      normalize,
      reset,
      el('label', { class: 'field' }, el('span', { text: text.familyMatch }), match),
      el('p', { id: 'family-peak', role: 'status', 'aria-live': 'polite' }),
      el('p', { id: 'family-loudness' }),
      el('p', { class: 'hint', text: text.familyLevelHint }),
    ),
    el('div', { id: 'family-results', class: 'cards family-cards' }),
    el('p', {
      id: 'family-status',
      class: 'status-line',
      role: 'status',
      'aria-live': 'polite',
      text: text.familyStatusInitial,
    }),
  );
}
