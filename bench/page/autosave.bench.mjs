#!/usr/bin/env node
// One whole autosave with heavy work, in Chromium: the studio packs its work, the host page
// shapes the record and writes both stores. The work: 24 kept sounds, random compositions in
// the layer studio, and a history of 12 entries with checkpoints.
//
//   PLINKWELL_DIST=dist node bench/page/autosave.bench.mjs [--rounds 15]
//
// The host page's 140 ms autosave timer is timed from inside: its callback's run time is one
// autosave. Each round is one undo or redo in the layer studio, then a wait for the save.
import { parseArgs } from 'node:util';
import { launch, openStudio } from '../../tests/page/harness.mjs';

const { values: options } = parseArgs({ options: { rounds: { type: 'string', default: '15' } } });
const rounds = Math.max(3, Number(options.rounds) || 15);

// In the host page only: time every callback of a 140 ms timer.
const timeSaves = () => {
  if (window !== window.top) return;
  window.saveTimes = [];
  const plain = window.setTimeout.bind(window);
  window.setTimeout = (callback, delay, ...rest) => {
    if (delay !== 140 || typeof callback !== 'function') return plain(callback, delay, ...rest);
    return plain(() => {
      const start = performance.now();
      callback();
      window.saveTimes.push(performance.now() - start);
    }, delay);
  };
};

const browser = await launch();
try {
  const { context, page, frame } = await openStudio(browser, { init: timeSaves });
  for (let set = 0; set < 8; set++) {
    if (set > 0) await frame.click('#generate');
    for (let slot = 0; slot < 3; slot++) await frame.click(`.make-row[data-slot="${slot}"] .make-keep`);
  }
  await frame.click('[data-workspace="studio"]');
  for (let i = 0; i < 12; i++) {
    await frame.click('#studio-random');
    await page.waitForTimeout(250);
  }
  await page.evaluate(() => {
    window.saveTimes.length = 0;
  });
  for (let i = 0; i < rounds; i++) {
    await frame.click(i % 2 === 0 ? '#studio-undo' : '#studio-redo');
    await page.waitForFunction((n) => window.saveTimes.length > n, i, { polling: 20 });
  }
  const times = (await page.evaluate(() => window.saveTimes)).sort((a, b) => a - b);
  const stored = await page.evaluate(() => {
    const key = Object.keys(localStorage).find((name) => name.startsWith('vq-plinkwell-recovery-v1:'));
    const record = JSON.parse(localStorage.getItem(key));
    return {
      length: localStorage.getItem(key).length,
      checkpoints: record.timeline.filter((entry) => entry.point).length,
      layers: record.backup.state.studio.layers.length,
      kept: record.backup.state.shelf?.length ?? 0,
    };
  });
  console.log(
    `record: ${stored.length} characters, ${stored.checkpoints} checkpoints, ${stored.layers} layers, ${stored.kept} kept sounds`,
  );
  console.log(
    `autosave: median ${times[Math.floor(times.length / 2)].toFixed(1)} ms, max ${times[times.length - 1].toFixed(1)} ms over ${times.length}`,
  );
  await context.close();
} finally {
  await browser.close();
}
