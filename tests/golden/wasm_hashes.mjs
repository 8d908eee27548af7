// Prints the pinned list with the hashes the WebAssembly core renders, in the list's own
// format (as build/tests/golden/golden_hashes does natively).
//
//   node tests/golden/wasm_hashes.mjs tests/golden/render_hashes.txt
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const root = resolve(import.meta.dirname, '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

/** FNV-1a, 64 bits, over the samples' little-endian bytes, in two 32-bit halves. */
function fnv1a64(samples) {
  const bytes = new Uint8Array(samples.buffer, samples.byteOffset, samples.byteLength);
  let lo = 0x84222325,
    hi = 0xcbf29ce4;
  for (let i = 0; i < bytes.length; i++) {
    const x = (lo ^ bytes[i]) >>> 0;
    // (hi:x) * (2^40 + 0x1b3) modulo 2^64; x * 0x1b3 < 2^41 is exact in a double.
    const p = x * 0x1b3;
    lo = p >>> 0;
    hi = (Math.imul(hi, 0x1b3) + Math.floor(p / 4294967296) + (x << 8)) >>> 0;
  }
  return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
}

const lines = readFileSync(process.argv[2], 'utf8').split('\n');
// The module is built from the same sources as the list's sound version; only the hashes
// can differ.
const out = [lines[0]];
let status = 0;
for (const line of lines) {
  if (!line || line.startsWith('#')) continue;
  const recipe = line.slice(line.indexOf(' ') + 1);
  const samples = core.synthSamples(recipe);
  if (!samples) {
    console.error(`wasm_hashes: cannot render ${recipe}`);
    status = 1;
    continue;
  }
  out.push(`${fnv1a64(samples)} ${recipe}`);
}
process.stdout.write(`${out.join('\n')}\n`);
process.exit(status);
