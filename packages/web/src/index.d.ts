// Plinkwell web runtime: renders the studio's sound recipes and layer projects at 48000 Hz.

/** Every call's answer: the value, or the core's one-line message. Nothing throws. */
export type Result<T> = { ok: true; value: T } | { ok: false; error: string };

/** A mix: one channel (`right` null) or two of equal length, at 48000 Hz. */
export interface Audio {
  left: Float32Array;
  right: Float32Array | null;
  stereo: boolean;
}

/** Finish's level: a gain in dB, or normalise the peak to -1 dBFS. */
export type Finish = { gainDb: number; normalize?: false } | { normalize: true };

export interface WavOptions {
  /** 8000, 11025, 22050, 32000, 44100, 48000 (default) or 96000 Hz. */
  rate?: number;
  /** 8, 16, 24 (default) bits PCM, or 32 for float. */
  depth?: number;
}

export interface PlayOptions {
  /** Where the sound goes; the context's destination by default. */
  destination?: AudioNode;
  /** Context time to start at; now by default. */
  when?: number;
}

/** A recipe as saved by the studio or plinkwell-cli: its JSON text or the parsed object. */
export type RecipeInput = string | object;

export declare const sampleRate: 48000;

export declare class Runtime {
  private constructor();
  /** Mono samples of a recipe at 48000 Hz. */
  render(recipe: RecipeInput): Result<Float32Array>;
  /** A layer project's mix (the studio's "vq-retro-project.json"), with Finish's level if given. */
  mix(project: RecipeInput, options?: { finish?: Finish }): Result<Audio>;
  /** The bytes of a WAV file. */
  wav(samples: Float32Array | Audio, options?: WavOptions): Result<Uint8Array>;
  /** Renders if needed and starts the sound once through the context. */
  play(
    sound: RecipeInput | Float32Array | Audio,
    context: BaseAudioContext,
    options?: PlayOptions,
  ): Result<AudioBufferSourceNode>;
}

export interface LoadOptions {
  /** Where the .wasm file is, when a bundler moved it. */
  wasmUrl?: string | URL;
  /** The .wasm file's bytes, instead of fetching it. */
  wasmBinary?: ArrayBuffer | Uint8Array;
}

/** Loads the module once; later calls return the same runtime. Rejects only when the
 *  WebAssembly module cannot be fetched or compiled. */
export declare function load(options?: LoadOptions): Promise<Runtime>;
