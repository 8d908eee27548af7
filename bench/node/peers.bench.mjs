// Seconds of audio rendered per CPU second: the WebAssembly core beside jsfxr and zzfx, in
// one process, on the sounds each makes by itself. Prints each figure and our ratios.
//
// Run: node bench/node/peers.bench.mjs  (after scripts/build-wasm.sh)
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const nativeBench = process.env.PLINKWELL_ENGINE_BENCH ?? join(root, 'build/bench/engine_bench');
const minCpuSeconds = Number(process.env.BENCH_SECONDS ?? 1.5);

// zzfx makes an AudioContext when it loads; rendering needs none.
globalThis.AudioContext ??= class {};
const { ZZFX } = await import('zzfx');
const { default: jsfxr } = await import('jsfxr');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();
const tables = JSON.parse(core.tablesJson());

function cpuSeconds() {
  const u = process.cpuUsage();
  return (u.user + u.system) / 1e6;
}

/** Runs `render` (returning seconds of audio made) until minCpuSeconds of CPU have passed. */
function measure(render) {
  render(); // warm-up: compile paths before timing
  const start = cpuSeconds();
  let audio = 0;
  while (cpuSeconds() - start < minCpuSeconds) audio += render();
  return audio / (cpuSeconds() - start);
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

// Our core: for each voice, the recipes of a typical generated set (all twelve patterns of a
// purpose, rotating through the purposes), rendered from their JSON text as the page does.
const perVoice = tables.voices.map((voice, v) => {
  const kind = tables.kinds[v % tables.kinds.length].key;
  const recipes = Array.from({ length: 12 }, (_, i) => core.patternPatchJson(kind, voice.key, 0, 100, 4242 + i, i));
  const lengths = recipes.map((r) => JSON.parse(r).n / 48000);
  let i = 0;
  const rate = measure(() => {
    const k = i++ % recipes.length;
    core.synthSamples(recipes[k]);
    return lengths[k];
  });
  return { voice: voice.key, rate };
});

// The same 3.2 s recipe per voice that the native benchmark renders (bench/synth_bench.cpp).
const longPerVoice = tables.voices.map((voice) => {
  const recipe = JSON.parse(core.patchJson('alert', voice.key, 0, 100, 12345));
  recipe.n = 153600;
  recipe.fx.echo = 30;
  recipe.fx.bits = 10;
  const text = JSON.stringify(recipe);
  return measure(() => {
    core.synthSamples(text);
    return 3.2;
  });
});

// The native core on the same two workloads, in a child process of this run.
function nativeMedians() {
  if (!existsSync(nativeBench)) return null;
  const out = JSON.parse(
    execFileSync(nativeBench, ['--benchmark_filter=MedianVoice|GenerateSet', '--benchmark_format=json'], {
      encoding: 'utf8',
      maxBuffer: 1 << 24,
    }),
  );
  const find = (name) => out.benchmarks.find((b) => b.name.startsWith(name));
  const pick = (name) => find(name)?.median_audio_s_per_cpu_s;
  return {
    typical: pick('BM_TypicalMedianVoice'),
    long: pick('BM_SynthMedianVoice'),
    generate: find('BM_GenerateSet')?.audio_s_per_cpu_s,
  };
}
const native = nativeMedians();

// jsfxr: its own presets, each a fresh random sound.
const presets = ['pickupCoin', 'laserShoot', 'explosion', 'powerUp', 'hitHurt', 'jump', 'blipSelect'];
let p = 0;
const jsfxrRate = measure(() => {
  const params = jsfxr.sfxr.generate(presets[p++ % presets.length]);
  const raw = new jsfxr.SoundEffect(params).getRawBuffer();
  return raw.normalized.length / params.sample_rate;
});

// zzfx: random sounds of its twenty parameters, in the ranges its own designer offers.
let z = 1;
const zrand = () => (z = (z * 16807) % 2147483647) / 2147483647;
const zzfxRate = measure(() => {
  const samples = ZZFX.buildSamples(
    1,
    0.05,
    100 + 900 * zrand(),
    0.02 * zrand(),
    0.3 * zrand(),
    0.1 + 0.3 * zrand(),
    Math.floor(5 * zrand()),
    1 + zrand(),
    10 * (zrand() - 0.5),
    0,
    0,
    0,
    0,
    zrand(),
    0,
    0,
    0,
    1,
    0.1 * zrand(),
  );
  return samples.length / ZZFX.sampleRate;
});

const ours = median(perVoice.map((v) => v.rate));
const oursLong = median(longPerVoice);
const row = (name, rate) =>
  console.log(
    `${name.padEnd(44)} ${rate.toFixed(0).padStart(7)}   x${(rate / jsfxrRate).toFixed(2).padEnd(6)} x${(rate / zzfxRate).toFixed(2)}`,
  );
console.log('seconds of audio rendered per CPU second        rate   vs jsfxr vs zzfx');
for (const v of perVoice) console.log(`  wasm, typical sets, ${v.voice.padEnd(22)} ${v.rate.toFixed(0).padStart(7)}`);
row('jsfxr (its presets)', jsfxrRate);
row('zzfx (random sounds)', zzfxRate);
row('plinkwell wasm, typical sets, median voice', ours);
row('plinkwell wasm, 3.2 s recipe, median voice', oursLong);
if (native) {
  row('plinkwell native, typical sets, median voice', native.typical);
  row('plinkwell native, 3.2 s recipe, median voice', native.long);
  if (native.generate) row('plinkwell native, Generate (recipes + renders)', native.generate);
  console.log(
    `native / wasm: typical sets x${(native.typical / ours).toFixed(2)}, 3.2 s recipe x${(native.long / oursLong).toFixed(2)}`,
  );
} else {
  console.log(`(native figures skipped: ${nativeBench} not built)`);
}
