// The WebAssembly layer studio reads, writes and mixes project files as plinkwell-cli does.
//
// Run: node --test tests/wasm/  (after scripts/build-native.sh and scripts/build-wasm.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const projectPath = join(root, 'cli/tests/projects/arrangement.json');

const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

// The words plinkwell-cli draws for layer ids with --seed: Mulberry32, each draw × 2^32.
function seededWords(seed, count) {
  let s = seed >>> 0;
  const out = [];
  for (let i = 0; i < count; i++) {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), s | 1) >>> 0;
    t = (t ^ (t + Math.imul(t ^ (t >>> 7), t | 61))) >>> 0;
    out.push((t ^ (t >>> 14)) >>> 0);
  }
  return out;
}

function openedStudio(text, lang = 'en') {
  const result = JSON.parse(core.readProjectJson(text, lang, JSON.stringify(seededWords(5, 36))));
  assert.equal(result.error, undefined, result.error);
  return result.studio;
}

test('reading and writing a project gives the text plinkwell-cli prints', () => {
  const text = readFileSync(projectPath, 'utf8');
  const studio = openedStudio(text);
  const written = core.writeProjectJson(JSON.stringify(studio));
  const native = execFileSync(cli, ['project-check', projectPath, '--seed', '5']).toString();
  assert.equal(written, native);
  assert.equal(JSON.stringify(JSON.parse(written), null, 2), written);
});

test("refused files give the edition's reason", () => {
  const refused = JSON.parse(
    core.readProjectJson('{"app":"vq-plinkwell","version":1,"layers":[{"patch":{}}]}', 'ja', '[]'),
  );
  assert.equal(refused.error, 'レイヤーのデータが不正です。');
  assert.equal(refused.field, 'layers[0].patch.kind');
  const deep = JSON.parse(core.readProjectJson('['.repeat(100000), 'en', '[]'));
  assert.equal(deep.error, 'The JSON text is nested too deeply.');
});

test('the mix matches the native mix, and re-mixing reuses the kept layer renders', () => {
  const studio = openedStudio(readFileSync(projectPath, 'utf8'));
  const dir = mkdtempSync(join(tmpdir(), 'plinkwell-layers-'));
  try {
    const rawPath = join(dir, 'mix.raw');
    execFileSync(cli, ['mix', projectPath, '-o', rawPath, '--raw']);
    const bytes = readFileSync(rawPath);
    const native = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);

    const mixer = new core.LayerMixer();
    const mix = mixer.render(JSON.stringify(studio), true);
    assert.equal(mix.error, undefined, mix.error);
    assert.equal(mix.stereo, true);
    assert.equal(mix.left.length * 2, native.length);
    // Renders agree closely rather than bit for bit (see core-wasm.test.mjs).
    let worst = 0;
    for (let i = 0; i < mix.left.length; i++) {
      worst = Math.max(worst, Math.abs(mix.left[i] - native[2 * i]), Math.abs(mix.right[i] - native[2 * i + 1]));
    }
    assert.ok(worst < 2e-3, `largest difference ${worst}`);
    assert.equal(mixer.cachedLayers(), studio.layers.length);

    // A gain change re-sums the kept renders: the same as a fresh mixer's full render.
    studio.layers[0].db = 2;
    studio.layers[2].offset = 400;
    const again = mixer.render(JSON.stringify(studio), true);
    const fresh = new core.LayerMixer().render(JSON.stringify(studio), false);
    assert.deepEqual(again.left, fresh.left);
    assert.deepEqual(again.data, fresh.data);
    mixer.delete();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("random compositions and Finish's level", () => {
  const c = JSON.parse(core.randomCompositionJson('coin', 7, -1, 1, 'ja', JSON.stringify(seededWords(1, 3))));
  assert.equal(c.layers.length, 1);
  assert.equal(c.layers[0].name, '主音');
  assert.equal(core.layerShownName(JSON.stringify(c.layers[0]), 'en'), 'Main tone');
  const level = core.finishGain(0.5, 0, 10, 'gain', 'en');
  assert.equal(level.note, 'limited');
  assert.ok(Math.abs(level.gainDb - 5.9206) < 1e-4);
  assert.equal(core.dbLabel(-Infinity), '−∞');
  assert.equal(core.dbLabel(1.125), '+' + (1.125).toFixed(2));
  assert.equal(
    core.studioPeakReadout(24000, 1.5, 0.98 / 1.5, 2, 'en'),
    '500 ms · Peak -0.2 dBFS (anti-clipping trim: -3.7 dB)',
  );
});

test('examples and Randomize unlocked layers keep locked layers as given', () => {
  const kit = JSON.parse(core.buildKitJson('pickup', 3, 'en', JSON.stringify(seededWords(2, 9))));
  assert.equal(kit.length, 3);
  assert.equal(kit[0].name, 'Arpeggio');
  assert.equal(kit[0].offset, 0);
  kit[1].lock = true;
  const studio = { layers: kit, gain: 0, format: 'stereo' };
  const shuffled = JSON.parse(core.shuffleLayersJson(JSON.stringify(studio), JSON.stringify([5, 6, 7])));
  assert.equal(JSON.stringify(shuffled[1]), JSON.stringify(kit[1]));
  assert.notEqual(shuffled[0].patch.voice, kit[0].patch.voice);
  assert.equal(shuffled[2].patch.seed, 7);
  assert.equal(JSON.parse(core.presetsJson()).length, 6);
});

test('records the page hands over are checked before use', () => {
  assert.match(JSON.parse(core.writeProjectJson('['.repeat(100000) + ']'.repeat(100000))).error, /nested deeper/);
  const mixer = new core.LayerMixer();
  assert.match(mixer.render('{"layers":[{"id":"a","name":"x","patch":{"kind":"laser"}}]}', true).error, /kind/);
  mixer.delete();
});

test('numbers are written as JSON.stringify writes them', () => {
  const values = [0, -0, 0.1, 1e21, 1e-7, 123e-20, 5e-324, Number.MAX_VALUE, 2 ** 53 + 2, -33.3, 1 / 3];
  let s = 12345;
  for (let i = 0; i < 3000; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    const mantissa = (s / 4294967296) * 2 - 1;
    values.push(mantissa * 10 ** ((i % 80) - 40), Math.round(mantissa * 10 ** (i % 25)));
  }
  for (const gain of values) {
    const text = core.writeProjectJson(JSON.stringify({ layers: [], gain, format: 'mono' }));
    assert.equal(text, JSON.stringify({ app: 'vq-plinkwell', version: 1, layers: [], gain, format: 'mono' }, null, 2));
  }
});

test('the mix WAV has the form plinkwell-cli writes', () => {
  const studio = openedStudio(readFileSync(projectPath, 'utf8'));
  const dir = mkdtempSync(join(tmpdir(), 'plinkwell-layers-'));
  try {
    for (const [format, args] of [
      ['stereo', []],
      ['mono', ['--depth', '16', '--rate', '44100']],
    ]) {
      studio.format = format;
      const path = join(dir, `${format}.json`);
      writeFileSync(path, core.writeProjectJson(JSON.stringify(studio)));
      execFileSync(cli, ['mix', path, '-o', join(dir, 'mix.wav'), ...args]);
      const native = readFileSync(join(dir, 'mix.wav'));
      const rate = format === 'mono' ? 44100 : 48000;
      const depth = format === 'mono' ? 16 : 24;
      const mixer = new core.LayerMixer();
      const web = mixer.wav(JSON.stringify(studio), rate, depth, 0);
      mixer.delete();
      assert.ok(web instanceof Uint8Array, JSON.stringify(web));
      assert.equal(web.length, native.length);
      assert.deepEqual(Buffer.from(web.subarray(0, 44)), native.subarray(0, 44));
    }
    const mixer = new core.LayerMixer();
    assert.match(mixer.wav(JSON.stringify(studio), 44000, 16, 0).error, /rate/);
    mixer.delete();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
