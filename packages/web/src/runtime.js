// The runtime's calls over a loaded WebAssembly module. Every call returns a result value,
// `{ ok: true, value }` or `{ ok: false, error }` with the core's own message; nothing throws
// for bad input.
export const sampleRate = 48000;

const rates = [8000, 11025, 22050, 32000, 44100, 48000, 96000];
const depths = [8, 16, 24, 32];
const encoder = new TextEncoder();

const ok = (value) => ({ ok: true, value });
const failed = (error) => ({ ok: false, error });

function recipeText(recipe) {
  if (typeof recipe === 'string') return recipe;
  if (recipe !== null && typeof recipe === 'object') return JSON.stringify(recipe);
  return null;
}

export class Runtime {
  #m;

  constructor(module) {
    this.#m = module;
  }

  /** A recipe (JSON text, or the parsed object) rendered to mono samples at 48000 Hz. */
  render(recipe) {
    const text = recipeText(recipe);
    if (text === null) return failed('render: expected recipe JSON text');
    const rendered = this.#withText(text, (p, n) => this.#audio(this.#m._pw_render(p, n)));
    return rendered.ok ? ok(rendered.value.left) : rendered;
  }

  /**
   * A layer project's mix: `{ left, right, stereo }` at 48000 Hz (`right` is null for a mono
   * project). `finish`: `{ gainDb }` applies Finish's level, `{ normalize: true }` its
   * normalise to -1 dBFS; without it the plain layer mix.
   */
  mix(project, { finish } = {}) {
    const text = recipeText(project);
    if (text === null) return failed('mix: expected project JSON text');
    let mode = 0;
    let gainDb = 0;
    if (finish) {
      mode = finish.normalize ? 2 : 1;
      gainDb = Number(finish.gainDb ?? 0);
    }
    return this.#withText(text, (p, n) => this.#audio(this.#m._pw_mix(p, n, mode, gainDb)));
  }

  /** The bytes of a WAV file of `samples` (a Float32Array, or a mix's `{ left, right }`). */
  wav(samples, { rate = 48000, depth = 24 } = {}) {
    const left = samples instanceof Float32Array ? samples : samples?.left;
    const right = samples instanceof Float32Array ? null : (samples?.right ?? null);
    if (!(left instanceof Float32Array)) return failed('wav: expected a Float32Array of samples');
    if (right !== null && (!(right instanceof Float32Array) || right.length !== left.length)) {
      return failed('wav: the right channel must be a Float32Array as long as the left one');
    }
    if (!rates.includes(rate)) return failed(`wav: rate must be one of ${rates.join(', ')}`);
    if (!depths.includes(depth)) return failed(`wav: depth must be one of ${depths.join(', ')}`);
    const m = this.#m;
    const frames = left.length;
    const l = m._pw_alloc(Math.max(1, frames * 4));
    const r = right ? m._pw_alloc(Math.max(1, frames * 4)) : 0;
    if (!l || (right && !r)) {
      m._pw_release(l);
      m._pw_release(r);
      return failed('wav: out of memory');
    }
    m.HEAPF32.set(left, l >> 2);
    if (right) m.HEAPF32.set(right, r >> 2);
    const result = m._pw_wav(l, r, frames, rate, depth);
    m._pw_release(l);
    m._pw_release(r);
    return this.#take(result, () => m.HEAPU8.slice(m._pw_bytes(result), m._pw_bytes(result) + m._pw_size(result)));
  }

  /**
   * Plays a recipe (or rendered samples, or a mix) once through `context` (an AudioContext)
   * and returns the started AudioBufferSourceNode. `destination` defaults to the context's;
   * `when` is the context time to start at (default: now).
   */
  play(sound, context, { destination = context?.destination, when = 0 } = {}) {
    if (!context || typeof context.createBuffer !== 'function') return failed('play: expected an AudioContext');
    let audio;
    if (sound instanceof Float32Array) audio = { left: sound, right: null, stereo: false };
    else if (sound?.left instanceof Float32Array) audio = sound;
    else {
      const rendered = this.render(sound);
      if (!rendered.ok) return rendered;
      audio = { left: rendered.value, right: null, stereo: false };
    }
    const channels = audio.right ? 2 : 1;
    const buffer = context.createBuffer(channels, Math.max(1, audio.left.length), sampleRate);
    buffer.copyToChannel(audio.left, 0);
    if (audio.right) buffer.copyToChannel(audio.right, 1);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(destination);
    source.start(when);
    return ok(source);
  }

  #withText(text, call) {
    const m = this.#m;
    const bytes = encoder.encode(text);
    const p = m._pw_alloc(Math.max(1, bytes.length));
    if (!p) return failed('out of memory');
    m.HEAPU8.set(bytes, p);
    const result = call(p, bytes.length);
    m._pw_release(p);
    return result;
  }

  #audio(result) {
    const m = this.#m;
    return this.#take(result, () => {
      const frames = m._pw_frames(result);
      const left = m.HEAPF32.slice(m._pw_left(result) >> 2, (m._pw_left(result) >> 2) + frames);
      const stereo = m._pw_stereo(result) === 1;
      const right = stereo ? m.HEAPF32.slice(m._pw_right(result) >> 2, (m._pw_right(result) >> 2) + frames) : null;
      return { left, right, stereo };
    });
  }

  // Reads a result object out of the module's memory and frees it; the views are taken anew
  // each time because the memory may have grown during the call.
  #take(result, read) {
    const m = this.#m;
    if (!result) return failed('out of memory');
    try {
      if (m._pw_ok(result) !== 1) return failed(m.UTF8ToString(m._pw_error(result)));
      return ok(read());
    } finally {
      m._pw_free(result);
    }
  }
}
