// The sound editor's worst recipe in the WebAssembly core (16 events over the whole 3.2 s,
// modal voice): a whole render (synthSamples) against the editor's incremental renderer
// after one event changes, after every event changes and after a change to every voice.
//
// Run: node bench/node/editor-renderer.bench.mjs  (after scripts/build-wasm.sh)
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const rounds = Number(process.env.BENCH_ROUNDS ?? 15);
const core = await (await import(wasmModule)).default();

function worstRecipe() {
  const recipe = JSON.parse(core.patchJson('jump', 'modal', 0, 100, 12345));
  recipe.n = 153600;
  const first = recipe.events[0];
  // Distinct pitches: identical events would share one voice rendering.
  recipe.events = Array.from({ length: 16 }, (_, i) => {
    const { voice: _voice, ...plain } = first;
    return { ...plain, start: 0, end: 1, level: 0.8, from: -8 + i, to: -5 + i };
  });
  return recipe;
}

/** Median milliseconds of `rounds` renders, each after `change(recipe, k)` with k = 0, 1, 0, ... */
function median(render, change) {
  const recipe = worstRecipe();
  render(JSON.stringify(recipe));
  const times = [];
  for (let i = 0; i < rounds; i++) {
    change(recipe, (i + 1) % 2);
    const text = JSON.stringify(recipe);
    const start = performance.now();
    render(text);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const changes = [
  [
    'one event (its pitch)',
    (r, k) => {
      r.events[7].to = -1 + 0.5 * k;
    },
  ],
  [
    'one event (its level)',
    (r, k) => {
      r.events[7].level = 0.5 + 0.1 * k;
    },
  ],
  [
    'every event (levels)',
    (r, k) => {
      for (const e of r.events) e.level = 0.5 + 0.1 * k;
    },
  ],
  [
    'every event (attack)',
    (r, k) => {
      r.fx.attack = 3 + k;
    },
  ],
  [
    'output chain (filter)',
    (r, k) => {
      r.fx.filter = 9000 + 1000 * k;
    },
  ],
  [
    'gain',
    (r, k) => {
      r.editGainDb = -1 - k;
    },
  ],
  [
    'every voice (pitch)',
    (r, k) => {
      r.pitch = k;
    },
  ],
];

const renderer = new core.EditorRenderer();
try {
  console.log(`worst editor recipe (16 x 153600 samples, modal), median of ${rounds} renders, ms`);
  console.log('change                     whole  incremental');
  for (const [name, change] of changes) {
    const whole = median((text) => core.synthSamples(text), change);
    renderer.clear();
    const kept = median((text) => renderer.render(text), change);
    console.log(`${name.padEnd(24)} ${whole.toFixed(1).padStart(7)} ${kept.toFixed(1).padStart(12)}`);
  }
} finally {
  renderer.delete();
}
