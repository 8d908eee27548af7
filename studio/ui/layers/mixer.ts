// The live studio's mix and the auditions that render parts of it. One LayerMixer per
// document keeps each layer's render in the core (keyed by layer id and recipe text), so a
// change of gain, pan, start, mute, solo, mix gain or format re-sums kept samples; only the
// live render renews those renders. The whole live mix is kept here until the next change.
import { layerMixer, layerShownName, type MixValue } from '../../bindings/layers';
import type { Entry } from '../../state/entry';
import { lang } from '../../state/edition';
import { studio, type Layer, type Studio } from '../../state/studio';
import { activeKey, stop } from '../widgets/player';

let mixer: ReturnType<typeof layerMixer> | null = null;
let mixCache: Entry | null = null;

function theMixer(): ReturnType<typeof layerMixer> {
  if (!mixer) mixer = layerMixer();
  return mixer;
}

/** A mix value as a playable entry; `p` is the first layer's recipe (describe() reads `studio`). */
function mixEntry(mix: MixValue, settings: Studio, id: string): Entry {
  const p = settings.layers[0]?.patch ?? studio.studio.layers[0]?.patch;
  return {
    p: p as Entry['p'],
    id,
    data: mix.data,
    left: mix.left,
    right: mix.right,
    stereo: mix.stereo,
    studio: mix,
    description: '',
  };
}

function render(settings: Studio, live: boolean): MixValue | null {
  const out = theMixer().render(JSON.stringify(settings), live);
  return out.ok ? out.value : null;
}

/** The mix of the live studio (kept until the next change); with no layers a silent sample. */
export function liveMix(): Entry | null {
  if (mixCache) return mixCache;
  const mix = render(studio.studio, true);
  if (!mix) return null;
  mixCache = mixEntry(mix, studio.studio, 'studio');
  return mixCache;
}

export function mixValueOf(entry: Entry): MixValue {
  return entry.studio as MixValue;
}

/** The mix of other settings (a kept arrangement, M's settings): reads the kept renders only. */
export function mixOf(settings: Studio, id: string): Entry | null {
  const mix = render(settings, false);
  return mix ? mixEntry(mix, settings, id) : null;
}

export function studioEntry(): Entry | null {
  return studio.studio.layers.length ? liveMix() : null;
}

export function designGroupEntry(): Entry | null {
  const group = studio.studio.layers
    .filter((l) => studio.designGroupIds.includes(l.id))
    .map((l) => ({ ...l, solo: false, mute: false }));
  if (!group.length) return null;
  return mixOf({ ...studio.studio, layers: group }, 'design-group');
}

export const shownName = (layer: Layer): string => layerShownName(layer, lang);

/** The layer alone, at start 0, unmuted and unsoloed, with the mix gain and format;
 *  `recipe` stands in for its own (the editor's working copy). */
export function layerAudition(id: string, recipe: Layer['patch'] | null = null): Entry | null {
  const layer = studio.studio.layers.find((l) => l.id === id);
  if (!layer) return null;
  const alone: Layer = { ...layer, patch: recipe ?? layer.patch, offset: 0, mute: false, solo: false };
  const entry = mixOf({ ...studio.studio, layers: [alone] }, `layer-only-${id}`);
  if (entry) entry.description = shownName(layer);
  return entry;
}

/** Studio WAV bytes of `settings` at the export setting and a final gain. */
export function mixWav(settings: Studio, rate: number, depth: number, gainDb = 0) {
  return theMixer().wav(JSON.stringify(settings), rate, depth, gainDb);
}

function isStudioKey(key: string | null): boolean {
  return (
    key !== null &&
    (key === 'studio' || key === 'design-group' || key.startsWith('layer-only-') || key.startsWith('mix-keep-'))
  );
}

/** After every change: the live mix is stale, and a studio sound that plays stops. */
export function invalidate(): void {
  mixCache = null;
  if (isStudioKey(activeKey())) stop();
}

/** A restored work state starts with no kept renders. */
export function forgetRenders(): void {
  mixCache = null;
  theMixer().clear();
}

export const cachedLayers = (): number => theMixer().cachedLayers();
