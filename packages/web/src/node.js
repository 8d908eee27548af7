// Plinkwell web runtime under Node.js: the same calls, with the .wasm file read from disk,
// since the loader's fetch cannot open file addresses.
import { readFile } from 'node:fs/promises';
import { load as loadWith } from './index.js';

export { sampleRate, Runtime } from './runtime.js';

export async function load(options = {}) {
  const wasmBinary = options.wasmBinary ?? (await readFile(new URL('./plinkwell_runtime.wasm', import.meta.url)));
  return loadWith({ ...options, wasmBinary });
}
