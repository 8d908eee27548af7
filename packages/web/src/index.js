// Plinkwell web runtime for browsers: `await load()` once, then render, mix, wav and play.
import createRuntimeModule from './plinkwell_runtime.mjs';
import { Runtime } from './runtime.js';

export { sampleRate, Runtime } from './runtime.js';

let loading = null;

/**
 * Loads the WebAssembly module once; later calls return the same runtime. `options.wasmUrl`
 * (or `options.wasmBinary`, the bytes) says where the .wasm file is when a bundler moved it.
 * Rejects with the reason when the module cannot be fetched or compiled, and a later call
 * tries again.
 */
export function load(options = {}) {
  if (!loading) {
    const settings = {};
    if (options.wasmBinary) settings.wasmBinary = options.wasmBinary;
    if (options.wasmUrl) settings.locateFile = () => String(options.wasmUrl);
    loading = createRuntimeModule(settings).then(
      (module) => new Runtime(module),
      (error) => {
        loading = null;
        throw new Error(`plinkwell: could not load the WebAssembly module: ${error?.message ?? error}`);
      },
    );
  }
  return loading;
}
