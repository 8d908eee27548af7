// WAV export in the WebAssembly core: encoding alone at 48 kHz (16- and 24-bit, as output
// bytes per second) and resampled export at 44.1 kHz 24-bit (seconds of audio per CPU
// second), on a 3.2 s sound. With PLINKWELL_CORE_WASM_BEFORE naming another build of the
// module, that one is measured in the same run too.
//
// Run: node bench/node/wav.bench.mjs  (after scripts/build-wasm.sh)
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const beforeModule = process.env.PLINKWELL_CORE_WASM_BEFORE;
const minCpuSeconds = Number(process.env.BENCH_SECONDS ?? 1);

const load = async (path) => (await import(path)).default();
const cores = [['now', await load(wasmModule)]];
if (beforeModule) cores.unshift(['before', await load(resolve(beforeModule))]);

function cpuSeconds() {
  const u = process.cpuUsage();
  return (u.user + u.system) / 1e6;
}

/** Runs `once` until minCpuSeconds of CPU have passed; returns the calls per CPU second. */
function perSecond(once) {
  once();
  const start = cpuSeconds();
  let calls = 0;
  while (cpuSeconds() - start < minCpuSeconds) {
    once();
    calls++;
  }
  return calls / (cpuSeconds() - start);
}

console.log(`setting          ${cores.map(([name]) => name.padStart(22)).join('')}`);
for (const [rate, depth] of [
  [48000, 16],
  [48000, 24],
  [44100, 24],
]) {
  const cells = cores.map(([, core]) => {
    const recipe = JSON.parse(core.patchJson('alert', 'saw', 0, 100, 2024));
    recipe.n = 153600;
    const samples = core.synthSamples(JSON.stringify(recipe));
    const bytes = core.exportWavBytes([samples], rate, depth, 1).length;
    const calls = perSecond(() => core.exportWavBytes([samples], rate, depth, 1));
    const ms = (1000 / calls).toFixed(2);
    return rate === 48000
      ? `${((calls * bytes) / 1e9).toFixed(2)} GB/s ${ms} ms`.padStart(22)
      : `${(calls * 3.2).toFixed(0)} s/s ${ms} ms`.padStart(22);
  });
  console.log(`${`${rate / 1000} kHz ${depth}-bit`.padEnd(17)}${cells.join('')}`);
}
