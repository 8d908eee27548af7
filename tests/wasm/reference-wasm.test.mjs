// The WebAssembly reference exports measure a clip as the native command-line tool does,
// design the same recipes, and pack the interface set into the same archive bytes.
//
// Run: node --test tests/wasm/  (after scripts/build-native.sh and scripts/build-wasm.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { assertClose } from './close.mjs';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = resolve(process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli'));
const wasmModule = resolve(
  process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs'),
);

const { default: createCoreModule } = await import(pathToFileURL(wasmModule).href);
const core = await createCoreModule();

const members = ['confirm', 'cancel', 'move', 'notify', 'menu-open', 'menu-close', 'unavailable', 'complete'];

/** A 16-bit mono 48 kHz WAV file and the float samples the page's decoder would give. */
function pcm16(samples) {
  const bytes = Buffer.alloc(44 + samples.length * 2);
  bytes.write('RIFF', 0);
  bytes.writeUInt32LE(36 + samples.length * 2, 4);
  bytes.write('WAVEfmt ', 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(1, 22);
  bytes.writeUInt32LE(48000, 24);
  bytes.writeUInt32LE(96000, 28);
  bytes.writeUInt16LE(2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36);
  bytes.writeUInt32LE(samples.length * 2, 40);
  const decoded = new Float32Array(samples.length);
  samples.forEach((v, i) => {
    const q = Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
    bytes.writeInt16LE(q, 44 + i * 2);
    decoded[i] = q / 32768;
  });
  return { bytes, decoded };
}

const clips = {
  sweep: Array.from(
    { length: 28800 },
    (_, i) => 0.5 * Math.sin(2 * Math.PI * ((300 * i) / 48000 + 450 * (i / 48000) ** 2)),
  ),
  decay: Array.from(
    { length: 57600 },
    (_, i) => 0.8 * Math.exp((-3 * i) / 48000) * Math.sin((2 * Math.PI * 440 * i) / 48000),
  ),
  clicks: Array.from({ length: 28800 }, (_, i) => {
    const at = [960, 10560, 20160].find((s) => i >= s && i < s + 240);
    return at === undefined ? 0 : Math.sin(i * 1.7) * 0.9 * Math.exp(-(i - at) / 60);
  }),
};

const dir = mkdtempSync(join(tmpdir(), 'plinkwell-reference-'));
process.on('exit', () => rmSync(dir, { recursive: true, force: true }));

test('a WAV measures the same in the module and the command-line tool', () => {
  for (const [name, samples] of Object.entries(clips)) {
    const { bytes, decoded } = pcm16(samples);
    const file = join(dir, `${name}.wav`);
    writeFileSync(file, bytes);
    const run = spawnSync(cli, ['analyse', file], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const clip = core.foldReferenceClip([decoded], decoded.length);
    assert.equal(clip.truncated, false);
    assertClose(JSON.parse(core.measureReferenceJson(clip.data, 'en')), JSON.parse(run.stdout), name);
    const ranged = spawnSync(cli, ['analyse', file, '--from', '100', '--to', '400'], { encoding: 'utf8' });
    assertClose(
      JSON.parse(core.measureReferenceRangeJson(clip.data, 100, 400, 'en')),
      JSON.parse(ranged.stdout),
      `${name} range`,
    );
  }
});

test("measurement failures are values with the edition's message", () => {
  assert.deepEqual(JSON.parse(core.measureReferenceJson(new Float32Array(863), 'en')), {
    error: 'Choose a range of at least 20 ms.',
  });
  assert.deepEqual(JSON.parse(core.measureReferenceJson(new Float32Array(48000), 'ja')), {
    error: '聞き取れる音が見つかりませんでした。',
  });
  assert.match(
    JSON.parse(core.measureReferenceRangeJson(new Float32Array(48000), 100, 110, 'en')).error,
    /^Check the start and end/,
  );
  assert.equal(core.maxRefMs(48001), 1001);
  assert.equal(
    JSON.parse(core.traitDesignJson('{"character":"loud"}', 'high', '[1,2,3]')).error.startsWith('traits.'),
    true,
  );
});

test('trait design and the interface set give the recipes the command-line tool writes', () => {
  const traits = {
    character: 'metal',
    reg: 'high',
    bright: 'mid',
    direction: 'flat',
    rhythm: 'few',
    attack: 'snap',
    tail: 'long',
    size: 'mid',
  };
  const run = spawnSync(
    cli,
    ['design', '--traits', 'character=metal,reg=high,tail=long', '--seed', '7', '--json', '-o', join(dir, 'design')],
    { encoding: 'utf8' },
  );
  assert.equal(run.status, 0, run.stderr);
  const web = JSON.parse(core.traitDesignJson(JSON.stringify(traits), 'high', '[7,8,9]')).candidates;
  assertClose(
    web.map((c) => c.recipe),
    JSON.parse(run.stdout).map((c) => c.recipe),
    'design',
  );
  assert.equal(web[0].description.en, 'Hard FM bell');
  const layers = spawnSync(
    cli,
    [
      'design',
      '--traits',
      'character=metal,reg=high,tail=long',
      '--layers',
      '--seed',
      '7',
      '--json',
      '-o',
      join(dir, 'layers'),
    ],
    { encoding: 'utf8' },
  );
  const webLayers = JSON.parse(core.traitLayersJson(JSON.stringify(traits), 'high', 7));
  // The tool writes them as the project file of a studio holding just those three layers.
  const project = JSON.parse(layers.stdout);
  assert.equal(project.app, 'vq-plinkwell');
  assertClose(
    webLayers.map((l) => l.patch),
    project.layers.map((l) => l.patch),
    'layers',
  );
  assert.deepEqual(
    webLayers.map((l) => [l.offset, l.db, l.pan]),
    project.layers.map((l) => [l.offset, l.db, l.pan]),
  );
});

test("the interface set's ZIP is byte for byte the archive the command-line tool writes", () => {
  const out = join(dir, 'set');
  const run = spawnSync(
    cli,
    ['uiset', '--traits', 'character=grit,size=short', '--seed', '40', '--normalize', '--json', '-o', out, '--zip'],
    { encoding: 'utf8' },
  );
  assert.equal(run.status, 0, run.stderr);
  const native = JSON.parse(run.stdout);
  const traits = { ...JSON.parse(core.validTraitsJson('{}')), character: 'grit', size: 'short' };
  const base = core.referenceFamilyBaseJson(JSON.stringify(traits), 40);
  const set = JSON.parse(core.familySetJson(base, JSON.stringify([41, 42, 43, 44, 45, 46, 47, 48]))).members;
  assert.deepEqual(
    set.map((m) => m.file),
    members.map((k) => `vq-ui-${k}.wav`),
  );
  assertClose(
    set.map((m) => m.recipe),
    native.members.map((m) => m.recipe),
    'members',
  );

  // The same archive from the tool's own single files...
  const files = members.map((k) => ({
    path: `vq-ui-${k}.wav`,
    data: new Uint8Array(readFileSync(join(out, `vq-ui-${k}.wav`))),
  }));
  const zip = readFileSync(join(out, 'Vantorel_UI_SFX_Set.zip'));
  assert.deepEqual(Buffer.from(core.storedZipBytes(files)), zip);

  // ...and from the module's own renders at the normalised shared gain.
  const audio = set.map((m) => core.synthSamples(JSON.stringify(m.recipe)));
  const peak = core.familyPeakOf(audio, 48000);
  const level = JSON.parse(core.familyLevelJson('{"normalized":true,"manualDb":0}', peak, peak, true, 'en'));
  assert.equal(level.peakText, 'Highest peak in set: -1.00 dBFS');
  const scale = 10 ** (level.gainDb / 20);
  const web = set.map((m, i) => ({ path: m.file, data: core.exportWavBytes([audio[i]], 48000, 24, scale) }));
  assert.deepEqual(Buffer.from(core.storedZipBytes(web)), zip);
});

test('the shared level in the module', () => {
  const limited = JSON.parse(core.changeFamilyLevelJson('{}', 'manual', 120, 0.1, 'en'));
  assert.deepEqual(limited, {
    normalized: false,
    manualDb: 19.9,
    changed: true,
    message: 'Shared gain limited to +19.90 dB.',
  });
  assert.equal(core.storedZipBytes([]).length, 22);
  assert.equal(core.storedZipBytes('nope'), null);
  const tables = JSON.parse(core.referenceTablesJson());
  assert.deepEqual(
    tables.traitFields.map((f) => f.field),
    ['character', 'attack', 'tail', 'rhythm', 'direction', 'bright', 'reg', 'size'],
  );
  assert.equal(
    core.traitLabelText(JSON.stringify(tables.initialTraits), 'en'),
    'Tonal / Mid-focused / Multiple events / Sharp attack / Medium tail',
  );
});
