// What changes the studio from its buttons and from the other workspaces: adding layers,
// duplicating, examples, "Randomize unlocked layers", random compositions and their history,
// the downloads and "Apply to layer".
import { buildKit, randomComposition, randomMixCount, randomMixPurpose, shuffleLayers } from '../../bindings/layers';
import type { Patch } from '../../bindings/records';
import { patch } from '../../bindings/sound';
import { tables } from '../../bindings/tables';
import { candidates, currentPurpose } from '../../state/candidates';
import { noteActivity } from '../../state/activity';
import { blobSave } from '../../state/downloads';
import { lang } from '../../state/edition';
import type { Entry } from '../../state/entry';
import { emit } from '../../state/events';
import { exportSettings } from '../../state/export-settings';
import { sendMix } from '../../state/finish';
import { fields } from '../../state/fields';
import { logMessage } from '../../state/log-catalogue';
import { studioSay, workspaceNotice } from '../../state/messages';
import { seeds } from '../../state/seeds';
import { keptFromKey, sameKept, shelf } from '../../state/shelf';
import {
  commit,
  maxLayers,
  pushRandom,
  setDesignGroup,
  stepRandom,
  studio,
  type Layer,
  type Studio,
} from '../../state/studio';
import { setWorkspace, workspace } from '../../state/workspace';
import { stop } from '../widgets/player';
import { label, text } from '../texts';
import { liveMix, mixValueOf, mixWav, shownName } from './mixer';
import { lt } from './texts';

export const layerId = (): string =>
  seeds(3)
    .map((w) => w.toString(16))
    .join('-');

export function makeLayer(recipe: Patch, name: string, offset = 0, db = -6, pan = 0): Layer {
  return {
    id: layerId(),
    name: name.slice(0, 48),
    patch: structuredClone(recipe),
    offset,
    db,
    pan,
    mute: false,
    solo: false,
    lock: false,
  };
}

/** Adds `entry`'s recipe as a layer named `name`; false at the layer limit. */
export function addToStudio(entry: Entry, name: string, jump: boolean): boolean {
  const shown = workspace.page === 'studio';
  if (studio.studio.layers.length >= maxLayers) {
    studioSay(lt.maxLayers);
    if (jump) setWorkspace('studio');
    else if (!shown) workspaceNotice(logMessage(29, lang), 'studio');
    return false;
  }
  commit(
    (s) => {
      s.layers.push(makeLayer(entry.p, name));
    },
    logMessage(31, lang, { name }),
  );
  if (jump) setWorkspace('studio');
  else if (!shown) workspaceNotice(logMessage(30, lang, { name, number: studio.studio.layers.length }), 'studio');
  return true;
}

function sourceEntry(key: string): Entry | null {
  if (key === '0' || key === '1' || key === '2') return candidates.all[Number(key)] ?? null;
  if (key === 'favorite') return shelf.favorite;
  return keptFromKey(key);
}

/** A layer from "Add a candidate" is named like its source: "Candidate A · …" or, for a kept
 *  sound, its place on the shelf, "Keep 3 · …", so lanes and saved projects tell them apart. */
function sourceName(key: string, entry: Entry): string {
  const at = shelf.shelf.findIndex((item) => sameKept(item.entry, entry));
  const source =
    key === '0' || key === '1' || key === '2'
      ? text.candidateLabel('ABC'[Number(key)])
      : at >= 0
        ? text.keepLabel(at + 1)
        : lt.keptSound;
  return `${source} · ${entry.description}`.slice(0, 48);
}

/** "＋ Add" of "Add a candidate". */
export function importStudioCandidate(): void {
  const key = fields['studio-source'];
  const entry = sourceEntry(key);
  if (!entry) {
    studioSay(lt.noSource);
    return;
  }
  addToStudio(entry, sourceName(key, entry), false);
}

/** "＋ Add layer": a fresh pulse recipe of the current purpose. */
export function addFreshLayer(): void {
  const recipe = patch(currentPurpose(), 'pulse', 0, 100, seeds(1)[0]);
  addToStudio({ p: recipe, id: '', data: new Float32Array(0), description: '' }, lt.newLayer, false);
}

export function duplicateLayer(i: number): void {
  if (studio.studio.layers.length >= maxLayers) return;
  commit((s) => {
    const source = s.layers[i];
    if (!source) return;
    const copy: Layer = {
      ...structuredClone(source),
      id: layerId(),
      name: (shownName(source) + lt.copySuffix).slice(0, 48),
    };
    delete copy.autoRole;
    s.layers.splice(i + 1, 0, copy);
  });
}

export function loadExample(): void {
  const key = fields.kit;
  const layers = buildKit(key, seeds(1)[0], lang, seeds(3 * maxLayers));
  if (!layers.ok) {
    studioSay(layers.error);
    return;
  }
  commit(
    (s) => {
      s.layers = layers.value as Layer[];
    },
    logMessage(27, lang),
  );
}

export function shuffleUnlocked(): void {
  if (!studio.studio.layers.some((l) => !l.lock)) return;
  const out = shuffleLayers(studio.studio, seeds(studio.studio.layers.length));
  if (!out.ok) {
    studioSay(out.error);
    return;
  }
  commit(
    (s) => {
      s.layers = out.value as Layer[];
    },
    logMessage(25, lang),
  );
}

export function clearLayers(): void {
  commit(
    (s) => {
      s.layers = [];
    },
    logMessage(26, lang),
  );
}

const purposeLabel = (kind: string): string => {
  const info = tables().kinds.find((k) => k.key === kind);
  return info ? label(info.label) : kind;
};

/** "Build random mix" / "Replace with random mix". */
export function buildRandomMix(): void {
  const outgoing = studio.studio.layers.length;
  const [w0, w1, w2] = seeds(3);
  const last = studio.lastRandomCue;
  const kind = fields['studio-random-scope'] === 'use' ? currentPurpose() : randomMixPurpose(w0, last?.kind ?? '');
  const chosen = fields['studio-random-count'];
  const count = chosen === 'random' ? randomMixCount(w2) : Math.min(12, Math.max(1, Number(chosen) || 1));
  const skip = last && last.kind === kind ? last.style : -1;
  const made = randomComposition(kind, w1, skip, count, lang, seeds(3 * maxLayers));
  if (!made.ok) {
    studioSay(made.error);
    return;
  }
  const layers = made.value.layers as Layer[];
  const names = layers.map(shownName).join(' → ');
  const cue = { kind, style: Number(made.value.style) };
  commit(
    (s) => {
      s.layers = layers;
    },
    logMessage(22, lang, { purpose: purposeLabel(kind), number: layers.length, layers: names }),
  );
  pushRandom({ settings: structuredClone(studio.studio), cue, group: [...studio.designGroupIds] });
  emit('layerDeal', { count: layers.length, outgoing });
}

/** True when a composition was restored. */
export function stepRandomMix(forward: boolean): boolean {
  const entry = stepRandom(forward);
  if (!entry) return false;
  commit(
    () => {
      setDesignGroup(entry.group);
      return structuredClone(entry.settings);
    },
    logMessage(forward ? 23 : 24, lang),
  );
  return true;
}

function wavName(prefix: string, s: Studio): string {
  return `${prefix}${s.format === 'mono' ? 'mono' : 'stereo'}.wav`;
}

export function saveMixWav(group: boolean): void {
  const settings: Studio = group
    ? {
        ...studio.studio,
        layers: studio.studio.layers
          .filter((l) => studio.designGroupIds.includes(l.id))
          .map((l) => ({ ...l, solo: false, mute: false })),
      }
    : studio.studio;
  if (!settings.layers.length) return;
  const bytes = mixWav(settings, exportSettings.rate, exportSettings.depth);
  if (!bytes.ok) {
    studioSay(bytes.error);
    return;
  }
  blobSave(bytes.value, wavName(group ? 'vq-retro-three-layer-' : 'vq-retro-mix-', settings), 'audio/wav');
}

/** "Apply to layer" of the editor: the edited recipe replaces the layer's. */
export function applyToLayer(id: string, recipe: Patch): boolean {
  const at = studio.studio.layers.findIndex((l) => l.id === id);
  if (at < 0) return false;
  const layer = studio.studio.layers[at];
  const name = shownName(layer);
  const message = layer.autoRole ? logMessage(32, lang, { layers: name }) : logMessage(33, lang, { name });
  commit((s) => {
    s.layers[at].patch = structuredClone(recipe);
  }, message);
  return true;
}

/** "Send to Finish (M)": a frozen copy of the live mix becomes M. */
export function publish(): void {
  const m = studio.studio.layers.length ? liveMix() : null;
  if (!m || mixValueOf(m).peak === 0) {
    const message = logMessage(43, lang);
    studioSay(message);
    workspaceNotice(message);
    return;
  }
  stop();
  const audio = { ...m, id: 'mix-review', data: m.data.slice(), left: m.left?.slice(), right: m.right?.slice() };
  const sent = sendMix(audio, studio.studio);
  setWorkspace('finish');
  noteActivity(logMessage(40, lang, { number: String(sent.serial).padStart(2, '0') }));
}

/** Trait design's three layers (name, recipe, start ms, level dB, pan): one commit that appends
 *  them and makes them the design group, with `message` as its line; false at the layer limit. */
export function addDesignLayers(
  designed: { name: string; patch: Patch; offset: number; db: number; pan: number }[],
  message: string,
): boolean {
  if (studio.studio.layers.length + designed.length > maxLayers) return false;
  const added = designed.map((l) => makeLayer(l.patch, l.name, l.offset, l.db, l.pan));
  commit((s) => {
    s.layers.push(...added);
    setDesignGroup(added.map((l) => l.id));
  }, message);
  return true;
}
