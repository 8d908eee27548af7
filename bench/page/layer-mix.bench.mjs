#!/usr/bin/env node
// Time from one layer's gain or start change to the redrawn mix, in a 12-layer studio of
// 3.2 s layers, in Chromium (and a gain change with the layout of the rebuilt lanes).
//
//   PLINKWELL_DIST=dist node bench/page/layer-mix.bench.mjs [--rounds 30]
//
// The studio is opened from a project file (every layer rendered once from nothing, timed
// too). A change goes through the commit path synchronously: the core re-sums its kept
// renders, the rows are rebuilt and the waveform repainted before the change event returns,
// so the time around the dispatch is the whole work.
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { launch, pageAddress } from '../../tests/page/harness.mjs';

const { values: options } = parseArgs({ options: { rounds: { type: 'string', default: '30' } } });
const rounds = Math.max(5, Number(options.rounds) || 30);

function stats(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: +at(0.5).toFixed(2), p90: +at(0.9).toFixed(2), max: +sorted[sorted.length - 1].toFixed(2) };
}

const voices = [
  'pulse',
  'sine',
  'noise',
  'fm',
  'metal',
  'steps',
  'triangle',
  'modal',
  'grains',
  'pluck',
  'morph',
  'additive',
];
const project = {
  app: 'vq-plinkwell',
  version: 1,
  gain: 0,
  format: 'stereo',
  layers: voices.map((voice, i) => ({
    name: `L${i + 1}`,
    offset: i * 40,
    db: -12,
    pan: (i % 5) * 20 - 40,
    patch: {
      kind: 'boom',
      voice,
      pitch: 0,
      fx: {},
      n: 153600,
      events: [{ start: 0, end: 1, from: 0, to: -6 }],
      seed: 1000 + i,
      flavor: {},
    },
  })),
};
const file = join(mkdtempSync(join(tmpdir(), 'plinkwell-bench-')), 'twelve.json');
writeFileSync(file, JSON.stringify(project));

const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(pageAddress('studio.en.html'));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  await page.click('[data-workspace="studio"]');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#project-open')]);
  const opened = page.waitForFunction(() => document.querySelectorAll('#studio-layers .layer').length === 12);
  const t0 = Date.now();
  await chooser.setFiles(file);
  await opened;
  const fromNothing = Date.now() - t0;
  // `laidOut` also reads the layout back at the end, so the figure holds the browser's layout of
  // the rebuilt lanes as well, which the next display frame would otherwise do.
  const measure = (selector, laidOut = false) =>
    page.evaluate(
      ({ sel, n, layout }) => {
        const times = [];
        for (let i = 0; i < n; i++) {
          const input = document.querySelectorAll(sel)[5];
          input.value = String(i % 2 === 0 ? Number(input.value) + 1 : Number(input.value) - 1);
          const start = performance.now();
          input.dispatchEvent(new Event('change', { bubbles: true }));
          if (layout) void document.body.offsetHeight;
          times.push(performance.now() - start);
        }
        return times;
      },
      { sel: selector, n: rounds, layout: laidOut },
    );
  const gain = stats(await measure('.layer-gain'));
  const offset = stats(await measure('.layer-start'));
  const gainLaidOut = stats(await measure('.layer-gain', true));
  console.log(
    JSON.stringify({
      layers: 12,
      seconds: 3.2,
      openFromNothingMs: fromNothing,
      gainChangeMs: gain,
      offsetChangeMs: offset,
      gainChangeWithLayoutMs: gainLaidOut,
      rounds,
    }),
  );
} finally {
  await browser.close();
}
