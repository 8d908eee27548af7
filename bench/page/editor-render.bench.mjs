#!/usr/bin/env node
// Time per editor render + redraw of a 3.2 s recipe, per voice, in Chromium.
//
//   PLINKWELL_DIST=dist node bench/page/editor-render.bench.mjs [--rounds 15] [--voices modal,fm3]
//
// The editor renders in a display-frame callback. Each sample moves the Pitch slider during
// frame k; in frame k + 1 three callbacks run in the order they were asked for: a start mark,
// the editor's render and redraw, an end mark. The difference is the editor's work alone,
// without the wait for the frame. Two recipes per voice, both 3.2 s long and made from the
// same Jump candidate: one event over the whole length, and the worst the editor allows, 16
// such events (at distinct pitches, so no two events render alike). The Pitch slider changes
// every event's voice; for the heaviest voice, the 16 events are also timed after a change to
// one event (its end pitch, or its level), to every event (every level, or the Attack slider)
// and to the output chain alone (Low-pass).
import { parseArgs } from 'node:util';
import { launch, openStudio } from '../../tests/page/harness.mjs';

const { values: options } = parseArgs({
  options: {
    rounds: { type: 'string', default: '15' },
    voices: { type: 'string', default: '' },
  },
});
const rounds = Math.max(3, Number(options.rounds) || 15);

function stats(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

/** Editor milliseconds per render + redraw, `rounds` samples. */
function measure(frame, count) {
  return frame.evaluate(async (n) => {
    const slider = document.getElementById('edit-pitch');
    const times = [];
    for (let i = 0; i < n; i++) {
      times.push(
        await new Promise((done) =>
          requestAnimationFrame(() => {
            let start = 0;
            requestAnimationFrame(() => {
              start = performance.now();
            });
            slider.value = String(i % 2);
            slider.dispatchEvent(new Event('input', { bubbles: true }));
            requestAnimationFrame(() => done(performance.now() - start));
          }),
        ),
      );
    }
    return times;
  }, count);
}

// The edits timed on the 16 events of the heaviest voice, by name.
const edits = [
  'one event: end pitch',
  'one event: level',
  'every event: levels',
  'every event: Attack',
  'output chain: Low-pass',
];

/** Like `measure`, with the named edit made during frame k (the page's policy allows no
 *  code made from text, so the edits are spelled out here). */
function measureChange(frame, count, name) {
  return frame.evaluate(
    async ([n, edit]) => {
      const fire = (input, value, type) => {
        input.value = String(value);
        input.dispatchEvent(new Event(type, { bubbles: true }));
      };
      const rows = () => [...document.querySelectorAll('#edit-event-list .event-row')];
      const change = (i) => {
        if (edit === 'one event: end pitch') fire(rows()[7].querySelector('[data-field="to"]'), i % 2, 'change');
        if (edit === 'one event: level') fire(rows()[7].querySelector('[data-field="level"]'), 60 + (i % 2), 'change');
        if (edit === 'every event: levels')
          for (const row of rows()) fire(row.querySelector('[data-field="level"]'), 60 + (i % 2), 'change');
        if (edit === 'every event: Attack') fire(document.getElementById('edit-attack'), 3 + (i % 2), 'input');
        if (edit === 'output chain: Low-pass')
          fire(document.getElementById('edit-filter'), 9000 + 1000 * (i % 2), 'input');
      };
      const times = [];
      for (let i = 0; i < n; i++) {
        times.push(
          await new Promise((done) =>
            requestAnimationFrame(() => {
              let start = 0;
              requestAnimationFrame(() => {
                start = performance.now();
              });
              change(i);
              requestAnimationFrame(() => done(performance.now() - start));
            }),
          ),
        );
      }
      return times;
    },
    [count, name],
  );
}

/** A window resize: the coalesced redraw of every wave (editor, cards, shelf) without a render. */
function redrawOnly(frame, count) {
  return frame.evaluate(async (n) => {
    const times = [];
    for (let i = 0; i < n; i++) {
      times.push(
        await new Promise((done) =>
          requestAnimationFrame(() => {
            let start = 0;
            requestAnimationFrame(() => {
              start = performance.now();
            });
            window.dispatchEvent(new Event('resize'));
            requestAnimationFrame(() => done(performance.now() - start));
          }),
        ),
      );
    }
    return times;
  }, count);
}

/** Many slider moves within one frame: the editor's time in the next frame. */
function burst(frame, moves, round) {
  return frame.evaluate(
    ([m, r]) =>
      new Promise((done) =>
        requestAnimationFrame(() => {
          const slider = document.getElementById('edit-pitch');
          let start = 0;
          requestAnimationFrame(() => {
            start = performance.now();
          });
          for (let i = 0; i < m; i++) {
            // The last move differs from round to round, so each round has a new sound to render.
            slider.value = String((i + r) % 5);
            slider.dispatchEvent(new Event('input', { bubbles: true }));
          }
          requestAnimationFrame(() => done(performance.now() - start));
        }),
      ),
    [moves, round],
  );
}

async function setLength(frame) {
  await frame.evaluate(() => {
    const slider = document.getElementById('edit-ms');
    slider.value = '3200';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/** `count` events in the main voice, each over the whole 3.2 s. */
async function fullLength(frame, voice, count) {
  await frame.selectOption('#edit-voice', voice);
  await setLength(frame);
  await frame.evaluate((wanted) => {
    const rows = () => [...document.querySelectorAll('#edit-event-list .event-row')];
    while (rows().length > 1) rows()[0].querySelector('.event-delete').click();
    while (rows().length < wanted) document.getElementById('edit-add-event').click();
    for (const row of rows()) {
      const set = (field, value) => {
        const input = row.querySelector(`[data-field="${field}"]`);
        input.value = value;
        input.dispatchEvent(new Event('change', { bubbles: true }));
      };
      set('end', '100');
      set('start', '0');
      set('level', '80');
      set('from', String(rows().indexOf(row) - 8));
      set('to', String(rows().indexOf(row) - 5));
      const menu = row.querySelector('select.event-voice');
      menu.value = '';
      menu.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }, count);
}

const browser = await launch();
try {
  const { context, frame } = await openStudio(browser, { viewport: { width: 1280, height: 900 } });
  await frame.selectOption('#kind', 'jump');
  await frame.click('#generate');
  await frame.click('[data-workspace="review"]');
  await frame.locator('#cards .candidate >> nth=0 >> .card-actions button:has-text("編集")').click();
  await frame.waitForSelector('#sound-editor:not([hidden])');
  const all = await frame.evaluate(() => [...document.querySelectorAll('#edit-voice option')].map((o) => o.value));
  const voices = options.voices ? options.voices.split(',') : all;
  const width = await frame.evaluate(() => document.getElementById('edit-wave').clientWidth);
  console.log(
    `editor render + redraw of a 3.2 s recipe (153600 samples), wave ${width} px wide, ${rounds} samples each`,
  );
  console.log('voice         one event:  median   p90   max  | 16 events:             median   p90   max   (ms)');
  const rows = [];
  for (const voice of voices) {
    // A fresh copy of the same candidate for each voice: Restore original settings.
    await frame.click('#edit-restore');
    await fullLength(frame, voice, 1);
    await measure(frame, 2); // warm-up
    const own = stats(await measure(frame, rounds));
    await fullLength(frame, voice, 16);
    await measure(frame, 2);
    const worst = stats(await measure(frame, rounds));
    rows.push({ voice, own, worst });
    const f = (v) => v.toFixed(1).padStart(6);
    console.log(
      `${voice.padEnd(12)}            ${f(own.median)} ${f(own.p90)} ${f(own.max)}  |                       ${f(worst.median)} ${f(worst.p90)} ${f(worst.max)}`,
    );
  }
  rows.sort((a, b) => b.own.median - a.own.median);
  console.log(
    `heaviest with one event: ${rows
      .slice(0, 4)
      .map((r) => `${r.voice} ${r.own.median.toFixed(1)} ms`)
      .join(', ')}`,
  );
  await frame.click('#edit-restore');
  await fullLength(frame, rows[0].voice, 1);
  await measure(frame, 2);
  const one = stats(await measure(frame, rounds)).median;
  const twenty = [];
  for (let i = 0; i < rounds; i++) twenty.push(await burst(frame, 20, i));
  await fullLength(frame, rows[0].voice, 16);
  await measure(frame, 2);
  console.log(
    `16 events, ${rows[0].voice}: Pitch slider (every voice) ${stats(await measure(frame, rounds)).median.toFixed(1)} ms`,
  );
  for (const name of edits) {
    await measureChange(frame, 2, name);
    const { median, p90, max } = stats(await measureChange(frame, rounds, name));
    console.log(
      `16 events, ${rows[0].voice}: ${name.padEnd(22)} median ${median.toFixed(1)}  p90 ${p90.toFixed(1)}  max ${max.toFixed(1)} ms`,
    );
  }
  await fullLength(frame, rows[0].voice, 1);
  console.log(
    `redraw alone (editor wave, three cards, shelf): ${stats(await redrawOnly(frame, rounds)).median.toFixed(1)} ms`,
  );
  console.log(
    `coalescing (${rows[0].voice}): one move ${one.toFixed(1)} ms, twenty moves in one frame ${stats(twenty).median.toFixed(1)} ms`,
  );
  await context.close();
} finally {
  await browser.close();
}
