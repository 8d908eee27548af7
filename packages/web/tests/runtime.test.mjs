// The packed web runtime, installed as a game would install it, renders what plinkwell-cli
// renders, bit for bit, and answers bad input with the core's messages.
//
// Run: node --test packages/web/tests/  (after scripts/build-native.sh, scripts/build-wasm.sh
// and node scripts/build-web-package.mjs)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const cli = process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli');
const work = mkdtempSync(join(tmpdir(), 'plinkwell-web-'));

/** Unpacks the npm tarball into a game's node_modules and imports it by its package name. */
async function installPackage() {
  const tarball = readdirSync(join(root, 'build-web')).find((name) => name.endsWith('.tgz'));
  assert.ok(tarball, 'build-web holds no packed tarball: run node scripts/build-web-package.mjs');
  const target = join(work, 'game/node_modules/@vantorel/plinkwell-web');
  mkdirSync(target, { recursive: true });
  execFileSync('tar', ['-xzf', join(root, 'build-web', tarball), '-C', target, '--strip-components=1']);
  const entry = join(work, 'game/entry.mjs');
  writeFileSync(entry, "export * from '@vantorel/plinkwell-web';\n");
  return import(pathToFileURL(entry).href);
}

const runtimePackage = await installPackage();
const runtime = await runtimePackage.load();

function cliRaw(args, input) {
  const out = join(work, `out-${Math.random().toString(36).slice(2)}.raw`);
  execFileSync(cli, [...args, '-o', out, '--raw'], { input });
  const bytes = readFileSync(out);
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
}

function cliRecipe(kind, voice, seed) {
  return execFileSync(cli, ['recipe', kind, '--voice', voice, '--seed', String(seed)], { encoding: 'utf8' });
}

function assertSameBits(actual, expected, what) {
  assert.equal(actual.length, expected.length, `${what}: length`);
  const a = new Uint32Array(actual.buffer, actual.byteOffset, actual.length);
  const b = new Uint32Array(expected.buffer, expected.byteOffset, expected.length);
  const first = a.findIndex((bits, i) => bits !== b[i]);
  assert.equal(first, -1, `${what}: sample ${first} differs (${actual[first]} vs ${expected[first]})`);
}

const voiceKeys = [
  'pulse',
  'fm',
  'sine',
  'metal',
  'steps',
  'noise',
  'triangle',
  'saw',
  'pluck',
  'modal',
  'additive',
  'morph',
  'hardSync',
  'pd',
  'lfsr',
  'grains',
  'pwm',
  'delta',
  'divider',
  'xor',
  'bitseq',
  'impulse',
  'duo',
  'fold',
  'gate',
  'fm3',
  'formant',
  'comb',
  'reed',
  'noiseFM',
];

test('the type declarations describe the calls a game makes', () => {
  const example = join(work, 'game/example.ts');
  writeFileSync(
    example,
    `import { load, sampleRate, type Result } from '@vantorel/plinkwell-web';
const runtime = await load();
const samples: Result<Float32Array> = runtime.render('{}');
if (samples.ok) {
  const wav: Result<Uint8Array> = runtime.wav(samples.value, { rate: 44100, depth: 16 });
  console.log(sampleRate, wav.ok ? wav.value.length : wav.error);
}
const mixed = runtime.mix('{}', { finish: { normalize: true } });
if (mixed.ok && mixed.value.right) console.log(mixed.value.right.length);
// @ts-expect-error a recipe is text or an object
runtime.render(42);
`,
  );
  writeFileSync(join(work, 'game/package.json'), '{"type": "module"}');
  const tsc = join(root, 'node_modules/typescript/bin/tsc');
  const checked = spawnSync(
    process.execPath,
    [
      tsc,
      '--noEmit',
      '--strict',
      '--target',
      'es2022',
      '--module',
      'nodenext',
      '--moduleResolution',
      'nodenext',
      '--lib',
      'es2022,dom',
      example,
    ],
    { encoding: 'utf8' },
  );
  assert.equal(checked.status, 0, checked.stdout + checked.stderr);
});

test('load answers the same runtime every time', async () => {
  assert.equal(await runtimePackage.load(), runtime);
  assert.equal(runtimePackage.sampleRate, 48000);
});

test('every voice renders the bits plinkwell-cli renders', () => {
  const kinds = ['jump', 'boom', 'coin', 'hit', 'select', 'alert', 'glitch', 'power'];
  voiceKeys.forEach((voice, i) => {
    const recipe = cliRecipe(kinds[i % kinds.length], voice, 1000 + i);
    const rendered = runtime.render(recipe);
    assert.ok(rendered.ok, rendered.error);
    assertSameBits(rendered.value, cliRaw(['render', '-'], recipe), voice);
  });
});

test('a recipe object renders as its JSON text does', () => {
  const recipe = cliRecipe('coin', 'pluck', 42);
  const fromText = runtime.render(recipe);
  const fromObject = runtime.render(JSON.parse(recipe));
  assert.ok(fromText.ok && fromObject.ok);
  assertSameBits(fromObject.value, fromText.value, 'object');
});

test('a layer project mixes as plinkwell-cli mixes it, with and without Finish', () => {
  const dir = join(work, 'design');
  execFileSync(cli, ['design', '--traits', 'character=impact,tail=long', '--layers', '--seed', '7', '-o', dir], {
    stdio: 'ignore',
  });
  const project = readFileSync(join(dir, 'vq-retro-project.json'), 'utf8');
  const cases = [
    { finish: undefined, args: [] },
    { finish: { normalize: true }, args: ['--finish', '--normalize'] },
    { finish: { gainDb: -6 }, args: ['--finish', '--level', '-6'] },
  ];
  for (const { finish, args } of cases) {
    const mixed = runtime.mix(project, { finish });
    assert.ok(mixed.ok, mixed.error);
    const interleaved = cliRaw(['mix', '-', ...args], project);
    const { left, right, stereo } = mixed.value;
    const frames = stereo ? interleaved.length / 2 : interleaved.length;
    assert.equal(left.length, frames, `${args}: frames`);
    const ours = new Float32Array(interleaved.length);
    for (let i = 0; i < frames; i++) {
      if (stereo) {
        ours[2 * i] = left[i];
        ours[2 * i + 1] = right[i];
      } else ours[i] = left[i];
    }
    assertSameBits(ours, interleaved, `mix ${args.join(' ') || 'plain'}`);
  }
});

test('WAV bytes equal plinkwell-cli render at every depth, and a real reader opens them', () => {
  const recipe = cliRecipe('jump', 'pulse', 3);
  const samples = runtime.render(recipe).value;
  for (const [rate, depth] of [
    [48000, 24],
    [44100, 16],
    [22050, 8],
    [96000, 32],
  ]) {
    const wav = runtime.wav(samples, { rate, depth });
    assert.ok(wav.ok, wav.error);
    const out = join(work, `cli-${rate}-${depth}.wav`);
    execFileSync(cli, ['render', '-', '-o', out, '--rate', String(rate), '--depth', String(depth)], { input: recipe });
    assert.deepEqual(Buffer.from(wav.value), readFileSync(out), `${rate} Hz ${depth}-bit`);
  }
  const path = join(work, 'ours.wav');
  writeFileSync(path, runtime.wav(samples, { rate: 44100, depth: 16 }).value);
  const read = spawnSync(
    'python3',
    [
      '-c',
      'import wave,sys; w=wave.open(sys.argv[1]); print(w.getframerate(), w.getsampwidth(), w.getnchannels())',
      path,
    ],
    { encoding: 'utf8' },
  );
  assert.equal(read.stdout.trim(), '44100 2 1', read.stderr);
});

test('bad input is a value with the core message, and the runtime goes on working', () => {
  const badRecipe = JSON.parse(cliRecipe('jump', 'pulse', 1));
  badRecipe.voice = 'kazoo';
  const cliMessage = (input, args) => spawnSync(cli, args, { input, encoding: 'utf8' }).stderr.trim();
  const cases = [
    {
      call: () => runtime.render('{not json'),
      cli: cliMessage('{not json', ['render', '-', '-o', join(work, 'x.wav')]),
    },
    {
      call: () => runtime.render(JSON.stringify(badRecipe)),
      cli: cliMessage(JSON.stringify(badRecipe), ['render', '-', '-o', join(work, 'x.wav')]),
    },
    {
      call: () => runtime.mix('{"app":"other"}'),
      cli: cliMessage('{"app":"other"}', ['mix', '-', '--lang', 'en', '-o', join(work, 'x.wav')]),
    },
  ];
  for (const { call, cli: line } of cases) {
    const result = call();
    assert.equal(result.ok, false);
    assert.ok(result.error.length > 0);
    assert.ok(line.includes(result.error), `the CLI says "${line}", the runtime "${result.error}"`);
  }
  const refusals = [
    runtime.render(42),
    runtime.wav(new Float32Array(10), { rate: 12345 }),
    runtime.wav(new Float32Array(10), { depth: 12 }),
    runtime.wav([0, 1]),
    runtime.wav({ left: new Float32Array(4), right: new Float32Array(3) }),
    runtime.play(cliRecipe('jump', 'pulse', 1), {}),
  ];
  for (const refusal of refusals) assert.equal(refusal.ok, false, JSON.stringify(refusal));
  assert.ok(runtime.render(cliRecipe('jump', 'pulse', 1)).ok);
});
