#!/usr/bin/env node
// The host page's share of one autosave for heavy work: shaping the record to the size limits
// and adding its time. Beside it, the same shaping done by serialising the whole record again
// after each step, which is what keeping the checkpoints as objects costs.
//
//   node bench/node/autosave.bench.mjs [--rounds 20]
//
// The packets are made up, but shaped like real ones (a pool of designs whose recipes carry
// up to 40 events, studio records with 12 layers) and sized like the heaviest legal work: the
// work packs to about 1.25 million characters with its histories and about 600,000 without;
// each of the 12 checkpoints is about 600,000; the return point about 700,000.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import * as esbuild from 'esbuild';

const { values: options } = parseArgs({ options: { rounds: { type: 'string', default: '20' } } });
const rounds = Math.max(3, Number(options.rounds) || 20);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

async function loadShaping() {
  const folder = mkdtempSync(join(tmpdir(), 'plinkwell-bench-'));
  const out = join(folder, 'shape.mjs');
  await esbuild.build({
    entryPoints: [join(root, 'page/autosave/shape.ts')],
    bundle: true,
    format: 'esm',
    outfile: out,
    logLevel: 'warning',
  });
  const module = await import(pathToFileURL(out).href);
  rmSync(folder, { recursive: true, force: true });
  return module;
}

const { shapeRecord, withTime } = await loadShaping();
const { shapingLimit } = { shapingLimit: 900000 - 128 };

let seed = 1;
const random = () => (seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32;
const recipe = () => ({
  kind: 'jump',
  voice: 'square',
  pitch: Math.round(random() * 24 - 12),
  n: 48000,
  fx: { echo: random(), crush: random(), vibrato: random(), drive: random() },
  seed: (random() * 2 ** 32) >>> 0,
  flavor: 2,
  events: Array.from({ length: 40 }, () => ({
    start: random(),
    end: random(),
    from: random() * 12,
    to: random() * -12,
    level: random(),
    curve: random(),
  })),
});
const design = () => ({
  p: recipe(),
  id: Math.floor(random() * 2 ** 32)
    .toString(16)
    .padStart(8, '0'),
  description: 'Jump · square · bright',
});
const studio = () => ({
  layers: Array.from({ length: 12 }, (_, i) => ({
    id: `l${i}`,
    name: `Layer ${i}`,
    offset: 0,
    db: -6,
    pan: 0,
    p: recipe(),
  })),
  gain: 0,
  format: 'stereo',
});

/** A packet of about `size` characters, of which about `historyShare` is histories. */
function packet(size, historyShare = 0) {
  const state = {
    version: 1,
    page: 'studio',
    studio: studio(),
    undo: [],
    redo: [],
    candidatePast: [],
    candidateFuture: [],
    randomPast: [],
    randomFuture: [],
  };
  const pool = [];
  const length = () => JSON.stringify({ state, pool }).length;
  while (state.undo.length < 10 && length() < size * historyShare) state.undo.push(studio());
  while (state.redo.length < 10 && length() < size * historyShare) state.redo.push(studio());
  while (pool.length < 96 && length() < size) pool.push(design());
  return { state, pool };
}

const heavyWork = packet(1250000, 0.5);
const leanWork = { state: { ...heavyWork.state, undo: [], redo: [] }, pool: heavyWork.pool };
const points = Array.from({ length: 12 }, () => packet(600000));
const returnPoint = packet(700000, 0.55);
const trimmedReturnPoint = { state: { ...returnPoint.state, undo: [], redo: [] }, pool: returnPoint.pool.slice(0, 40) };
const entries = points.map((point, i) => ({
  id: 12 - i,
  text: `Generated set #${12 - i}`,
  at: Date.now() - i * 1000,
  point,
}));

// The texts as the host page keeps them: each packed once, when it was made.
const texts = {
  heavy: JSON.stringify(heavyWork),
  lean: JSON.stringify(leanWork),
  returnPoint: JSON.stringify(returnPoint),
  trimmed: JSON.stringify(trimmedReturnPoint),
};
const keptEntries = entries.map((entry) => ({ ...entry, point: JSON.stringify(entry.point) }));

function keptTexts() {
  // The work's own packing is over the shaping limit with its histories, so it is packed again.
  const backup = texts.heavy.length > shapingLimit ? texts.lean : texts.heavy;
  const shaped = shapeRecord({
    backup,
    backupHasHistories: backup === texts.heavy,
    packWithoutHistories: () => texts.lean,
    entries: keptEntries,
    returnPoint: texts.returnPoint,
    trimReturnPoint: () => texts.trimmed,
  });
  return withTime(shaped.payload, Date.now());
}

function objectsSerialisedEachStep() {
  const backup = JSON.stringify(heavyWork).length > shapingLimit ? leanWork : heavyWork;
  const record = { version: 1, backup, timeline: entries.map((entry) => ({ ...entry })), returnPoint };
  let text = JSON.stringify(record);
  for (let i = record.timeline.length - 1; i >= 0 && text.length > shapingLimit; i--) {
    record.timeline[i].point = null;
    text = JSON.stringify(record);
  }
  if (text.length > shapingLimit) {
    record.returnPoint = trimmedReturnPoint;
    text = JSON.stringify(record);
  }
  return JSON.stringify({ ...record, at: Date.now() });
}

function time(run) {
  const samples = [];
  let length = 0;
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    length = run().length;
    samples.push(performance.now() - start);
  }
  samples.sort((a, b) => a - b);
  return { median: samples[Math.floor(rounds / 2)], max: samples[rounds - 1], length };
}

console.log(
  `packets: work ${texts.heavy.length} (without histories ${texts.lean.length}), checkpoints ${keptEntries[0].point.length} x 12, return point ${texts.returnPoint.length}`,
);
for (const [name, run] of [
  ['kept texts', keptTexts],
  ['objects serialised each step', objectsSerialisedEachStep],
]) {
  const { median, max, length } = time(run);
  console.log(
    `${name.padEnd(30)} median ${median.toFixed(1)} ms, max ${max.toFixed(1)} ms, record ${length} characters`,
  );
}
