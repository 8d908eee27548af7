// Seconds of audio per CPU second of the slow extra engines in the WebAssembly core, on the
// 3.2 s recipe the native benchmark renders, beside jsfxr in the same process. With
// PLINKWELL_CORE_WASM_BEFORE naming another build of the module, that one is measured in
// the same run too, so the two figures share the machine's load. The sine voice is the
// baseline: a render's time above the sine voice's is the engine's own share (the pitch,
// envelope, mix and output chain are the same for every voice), printed as ms per render.
// Then the editor's worst case for each engine: 16 events, each over the whole 3.2 s.
//
// Run: node bench/node/engines.bench.mjs  (after scripts/build-wasm.sh)
import { resolve, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const beforeModule = process.env.PLINKWELL_CORE_WASM_BEFORE;
const minCpuSeconds = Number(process.env.BENCH_SECONDS ?? 1);
const engines = ['modal', 'fm3', 'additive', 'grains', 'formant', 'comb', 'noiseFM'];

const { default: jsfxr } = await import('jsfxr');
const load = async (path) => (await import(path)).default();
const cores = [['now', await load(wasmModule)]];
if (beforeModule) cores.unshift(['before', await load(resolve(beforeModule))]);

function cpuSeconds() {
  const u = process.cpuUsage();
  return (u.user + u.system) / 1e6;
}

function measure(render) {
  render();
  const start = cpuSeconds();
  let audio = 0;
  while (cpuSeconds() - start < minCpuSeconds) audio += render();
  return audio / (cpuSeconds() - start);
}

const presets = ['pickupCoin', 'laserShoot', 'explosion', 'powerUp', 'hitHurt', 'jump', 'blipSelect'];
let p = 0;
const jsfxrRate = measure(() => {
  const params = jsfxr.sfxr.generate(presets[p++ % presets.length]);
  const raw = new jsfxr.SoundEffect(params).getRawBuffer();
  return raw.normalized.length / params.sample_rate;
});

console.log(`jsfxr (its presets): ${jsfxrRate.toFixed(0)} s of audio per CPU second`);
console.log(
  `engine     ${cores.map(([name]) => `${name.padStart(8)} vs jsfxr`).join('  ')}` +
    `  whole render${beforeModule ? ' gain' : ''}   engine share ms${beforeModule ? ' (before, now, gain)' : ''}`,
);
const baseline = [];
for (const voice of ['sine', ...engines]) {
  const rates = cores.map(([, core]) => {
    const recipe = JSON.parse(core.patchJson('alert', voice, 0, 100, 12345));
    recipe.n = 153600;
    recipe.fx.echo = 30;
    recipe.fx.bits = 10;
    const text = JSON.stringify(recipe);
    return measure(() => {
      core.synthSamples(text);
      return 3.2;
    });
  });
  const cells = rates.map((r) => `${r.toFixed(0).padStart(8)} x${(r / jsfxrRate).toFixed(2).padEnd(6)}`);
  const ms = rates.map((r) => 3200 / r);
  if (voice === 'sine') baseline.push(...ms);
  const share = ms.map((m, i) => m - baseline[i]);
  const gain = rates.length === 2 ? `  x${(rates[1] / rates[0]).toFixed(2).padEnd(12)}` : '';
  const shares =
    voice === 'sine'
      ? '(baseline)'
      : share.map((m) => m.toFixed(2)).join(' ') + (share.length === 2 ? ` x${(share[0] / share[1]).toFixed(1)}` : '');
  console.log(`${voice.padEnd(10)} ${cells.join('  ')}${gain}  ${shares}`);
}

console.log(
  '\neditor worst case, 16 full-length events of 3.2 s: ms per render' + (beforeModule ? ' (before, now, gain)' : ''),
);
for (const voice of engines) {
  const ms = cores.map(([, core]) => {
    const recipe = JSON.parse(core.patchJson('jump', voice, 0, 100, 4242));
    recipe.n = 153600;
    recipe.events = Array.from({ length: 16 }, (_, i) => ({ ...recipe.events[0], start: 0, end: 1, from: i % 5 }));
    const text = JSON.stringify(recipe);
    return (
      3200 /
      measure(() => {
        core.synthSamples(text);
        return 3.2;
      })
    );
  });
  const gain = ms.length === 2 ? ` x${(ms[0] / ms[1]).toFixed(2)}` : '';
  console.log(`${voice.padEnd(10)} ${ms.map((m) => m.toFixed(1).padStart(7)).join(' ')}${gain}`);
}
