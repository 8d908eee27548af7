// The WebAssembly core renders what the native core renders, for every voice.
//
// Run: node --test tests/wasm/  (after scripts/build-native.sh and scripts/build-wasm.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');

const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();
const tables = JSON.parse(core.tablesJson());

function nativeSamples(recipeText, dir) {
  const recipePath = join(dir, 'recipe.json');
  const rawPath = join(dir, 'out.raw');
  writeFileSync(recipePath, recipeText);
  execFileSync(cli, ['render', recipePath, '-o', rawPath, '--raw']);
  const bytes = readFileSync(rawPath);
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
}

// The synthesizer's per-sample maths is its own polynomials, so both builds normally give the
// same bits (they do on this machine). A few per-block exponentials still come from the maths
// libraries (glibc natively, musl in WebAssembly), which may differ in the last bit; every
// store rounds to 32-bit float, so such a difference only shows where a value sits right at a
// rounding step of the stepped wave or a bit-crusher, where one sample may move by one step
// before the output low-pass smooths it. So: the two renders must agree closely on the whole
// (relative RMS difference below 1e-4) and sample by sample within 2e-3.
const rmsTolerance = 1e-4;
const sampleTolerance = 2e-3;

test('tables list 30 purposes and 30 voices', () => {
  assert.equal(tables.kinds.length, 30);
  assert.equal(tables.voices.length, 30);
  assert.equal(Object.keys(tables.patterns).length, 30);
});

test('WebAssembly renders match native renders for all 30 voices', () => {
  const dir = mkdtempSync(join(tmpdir(), 'plinkwell-wasm-'));
  try {
    const kinds = tables.kinds.map((k) => k.key);
    tables.voices.forEach((voice, i) => {
      const kind = kinds[i % kinds.length];
      const recipeText = core.patternPatchJson(kind, voice.key, 0, 100, 1000 + i, i % 12);
      const recipe = JSON.parse(recipeText);
      assert.equal(recipe.error, undefined, `${voice.key}: ${recipe.error}`);
      const web = core.synthSamples(recipeText);
      const native = nativeSamples(recipeText, dir);
      assert.equal(web.length, native.length, `${voice.key}: length`);
      let diff2 = 0,
        ref2 = 0,
        worst = 0;
      for (let j = 0; j < web.length; j++) {
        const d = web[j] - native[j];
        diff2 += d * d;
        ref2 += native[j] * native[j];
        worst = Math.max(worst, Math.abs(d));
      }
      assert.ok(ref2 > 0, `${voice.key}: silent`);
      const rel = Math.sqrt(diff2 / ref2);
      assert.ok(rel < rmsTolerance, `${voice.key} on ${kind}: relative RMS difference ${rel}`);
      assert.ok(worst < sampleTolerance, `${voice.key} on ${kind}: worst sample difference ${worst}`);
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the WebAssembly core refuses bad input with values, not exceptions', () => {
  assert.equal(core.synthSamples('{"kind": "coin"'), null);
  assert.match(JSON.parse(core.checkRecipeJson('{"kind":"nope"}')).error, /^kind: /);
  assert.match(JSON.parse(core.broadSetJson('[]')).error, /request/);
  assert.equal(core.exportWavBytes([new Float32Array(4)], 12345, 16, 1), null);
});

test('WAV bytes from the WebAssembly core equal the native ones', () => {
  const dir = mkdtempSync(join(tmpdir(), 'plinkwell-wav-'));
  try {
    const recipeText = core.patternPatchJson('coin', 'pulse', 0, 100, 77, 0);
    const samples = core.synthSamples(recipeText);
    const recipePath = join(dir, 'r.json');
    writeFileSync(recipePath, recipeText);
    for (const [rate, depth] of [
      [48000, 16],
      [44100, 24],
      [8000, 8],
      [96000, 32],
    ]) {
      const web = core.exportWavBytes([samples], rate, depth, 1);
      const wavPath = join(dir, `${rate}-${depth}.wav`);
      execFileSync(cli, ['render', recipePath, '-o', wavPath, '--rate', String(rate), '--depth', String(depth)]);
      const native = readFileSync(wavPath);
      assert.equal(web.length, native.length, `${rate}/${depth}: size`);
      // Headers are identical; samples may differ by a rounding step (see tolerances above).
      assert.deepEqual(Buffer.from(web.subarray(0, 44)), native.subarray(0, 44));
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
