// The layer studio's core (layers_bindings.cpp): mixes, project files, random compositions,
// examples and Finish's level. Records cross as JSON text; the layer studio's views give the
// records their types as they arrive.
import { core } from './core/loader';
import type { MixValue } from './core/module';
import { failed, ok, parseResult, type Result } from './core/result';
import type { Lang } from './records';

export type { MixValue };

type Mixer = InstanceType<ReturnType<typeof core>['LayerMixer']>;

/** A mixer keeps each layer's render between mixes; `release` frees it in the module. */
export function layerMixer(): {
  render(studioJson: string, live: boolean): Result<MixValue>;
  wav(studioJson: string, rate: number, depth: number, gainDb: number): Result<Uint8Array>;
  clear(): void;
  cachedLayers(): number;
  release(): void;
} {
  const mixer: Mixer = new (core().LayerMixer)();
  return {
    render(studioJson, live) {
      const out = mixer.render(studioJson, live);
      return 'error' in out ? failed(out.error) : ok(out);
    },
    wav(studioJson, rate, depth, gainDb) {
      const out = mixer.wav(studioJson, rate, depth, gainDb);
      return out instanceof Uint8Array ? ok(out) : failed(out.error);
    },
    clear: () => mixer.clear(),
    cachedLayers: () => mixer.cachedLayers(),
    release: () => mixer.delete(),
  };
}

/** `words`: at least three fresh words per layer, for the layer ids. */
export function readProject(
  text: string,
  lang: Lang,
  words: number[],
): Result<{ studio: unknown }, { field?: string }> {
  const out = parseResult<{ studio: unknown }>(core().readProjectJson(text, lang, JSON.stringify(words)));
  return out;
}

export function writeProject(studio: unknown): Result<string> {
  const text = core().writeProjectJson(JSON.stringify(studio));
  const refused = parseResult<{ layers?: unknown }>(text);
  return refused.ok ? ok(text) : refused;
}

export function randomComposition(
  kind: string,
  seed: number,
  skip: number,
  fixedCount: number,
  lang: Lang,
  words: number[],
): Result<{ kind: string; style: unknown; layers: unknown[] }> {
  return parseResult(core().randomCompositionJson(kind, seed >>> 0, skip, fixedCount, lang, JSON.stringify(words)));
}

export const randomMixPurpose = (w0: number, lastKind: string): string => core().randomMixPurpose(w0 >>> 0, lastKind);
export const randomMixCount = (w2: number): number => core().randomMixCount(w2 >>> 0);
export const layerShownName = (layer: unknown, lang: Lang): string =>
  core().layerShownName(JSON.stringify(layer), lang);

/** The layer roles of random compositions, in table order. */
export function layerRoles(): { key: string; label: { en: string; ja: string } }[] {
  return JSON.parse(core().layerRolesJson()) as { key: string; label: { en: string; ja: string } }[];
}

export const finishGain = (
  peak: number,
  current: number,
  requested: number,
  action: 'gain' | 'normalize' | 'reset',
  lang: Lang,
) => core().finishGain(peak, current, requested, action, lang);

export function finishedMix(mix: MixValue, gainDb: number): Result<MixValue> {
  const out = core().finishedMix(mix, gainDb);
  return out ? ok(out) : failed('gainDb: expected a finite number');
}

export const mixPeak = (mix: MixValue): number => core().mixPeakOf(mix);
export const dbLabel = (db: number): string => core().dbLabel(db);
export const studioPeakReadout = (frames: number, peak: number, trim: number, layerCount: number, lang: Lang): string =>
  core().studioPeakReadout(frames, peak, trim, layerCount, lang);
export const presets = (): unknown => JSON.parse(core().presetsJson());

export function buildKit(key: string, seed: number, lang: Lang, words: number[]): Result<unknown[]> {
  return parseResult<unknown[]>(core().buildKitJson(key, seed >>> 0, lang, JSON.stringify(words)));
}

export function shuffleLayers(studio: unknown, words: number[]): Result<unknown> {
  return parseResult(core().shuffleLayersJson(JSON.stringify(studio), JSON.stringify(words)));
}
