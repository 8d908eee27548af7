// The WebAssembly core as the page carries it: the Emscripten module without its inline
// binary, and the binary gzip-compressed (about a third of its size) as base64 text. Both
// are filled in by scripts/build-page.mjs. Decompressing is the web view's own stream work;
// the binary is then handed over as the module's `wasmBinary`, so it fetches nothing.
import createModule from 'plinkwell-core-stripped';
import packedBinary from 'plinkwell-core-gzip';

async function unpack(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i += 1) bytes[i] = raw.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export default async function createCoreModule(options = {}) {
  return createModule({ ...options, wasmBinary: await unpack(packedBinary) });
}
