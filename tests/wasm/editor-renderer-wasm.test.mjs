// The editor's incremental renderer in the WebAssembly core gives synthSamples()'s bits
// after every kind of edit, for every voice.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();
const tables = JSON.parse(core.tablesJson());

/** A small deterministic generator, so a failure names a reproducible step. */
function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), s | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const bitsOf = (samples) => new Uint32Array(samples.buffer, samples.byteOffset, samples.length);

/** Edits of the kinds the editor makes: one event, every event, an effect, the event list, the voice. */
function edit(recipe, r) {
  const pick = () => recipe.events[Math.floor(r() * recipe.events.length)];
  const voice = () => tables.voices[Math.floor(r() * tables.voices.length)].key;
  switch (Math.floor(r() * 8)) {
    case 0:
      pick().level = Math.round(r() * 100) / 100;
      break;
    case 1:
      pick().from += 1;
      break;
    case 2: {
      const e = pick();
      e.start = r() * 0.5;
      e.end = e.start + 0.1 + r() * 0.5;
      break;
    }
    case 3:
      for (const e of recipe.events) e.to -= 0.5;
      break;
    case 4:
      recipe.fx[['attack', 'release', 'filter', 'drive', 'echo', 'noise', 'bits'][Math.floor(r() * 7)]] = [
        5, 30, 4000, 40, 25, 15, 6,
      ][Math.floor(r() * 7)];
      break;
    case 5:
      if (recipe.events.length < 6) recipe.events.push({ ...pick(), voice: voice() });
      break;
    case 6:
      if (recipe.events.length > 1) recipe.events.splice(0, 1);
      break;
    default:
      recipe.voice = voice();
  }
}

test('after each edit the renderer gives the whole render, bit for bit, for every voice', () => {
  const renderer = new core.EditorRenderer();
  try {
    for (const [index, { key }] of tables.voices.entries()) {
      const r = generator(1000 + index);
      const recipe = JSON.parse(core.patchJson('jump', key, 0, 60, 77 + index));
      for (let step = 0; step < 12; step++) {
        const text = JSON.stringify(recipe);
        const whole = core.synthSamples(text);
        const kept = renderer.render(text);
        assert.ok(kept instanceof Float32Array);
        assert.deepEqual(bitsOf(kept), bitsOf(whole), `${key}, step ${step}`);
        edit(recipe, r);
      }
    }
  } finally {
    renderer.delete();
  }
});

test('a recipe that does not read renders to null and leaves what was kept', () => {
  const renderer = new core.EditorRenderer();
  try {
    const text = core.patchJson('coin', 'modal', 0, 100, 5);
    const first = renderer.render(text);
    assert.equal(renderer.render('{"kind": 3'), null);
    assert.equal(renderer.render(JSON.stringify({ ...JSON.parse(text), kind: 'nope' })), null);
    assert.deepEqual(bitsOf(renderer.render(text)), bitsOf(first));
    renderer.clear();
    assert.deepEqual(bitsOf(renderer.render(text)), bitsOf(core.synthSamples(text)));
  } finally {
    renderer.delete();
  }
});
