// The host page's recovery dialog, activity history, history moves and language switch, over
// the fixture studio.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './harness.mjs';
import {
  committed,
  fixturePage,
  markShown,
  nextFixture,
  settle,
  shownFixture,
  storedRecords,
} from './host-fixture.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const record = (text) => (text === null ? null : JSON.parse(text));

async function start({ init, options } = {}) {
  const context = await browser.newContext();
  if (options)
    await context.addInitScript((o) => {
      if (window === window.top) window.fixtureOptions = o;
    }, options);
  if (init) await context.addInitScript(init);
  const { address, key } = fixturePage();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  const frame = await shownFixture(page);
  return { context, page, frame, key, address, errors };
}

/** Reloads the tab and answers the first document shown after it. */
async function reload(page) {
  await committed(page);
  // Marked, so that a frame of the page being left is never taken for the new one.
  await markShown(page);
  await page.reload();
  await page.waitForFunction(() => document.readyState === 'complete');
  return nextFixture(page);
}

/** A user action that the studio logs, with a checkpoint, and saves. */
const act = (frame, text, patch) =>
  frame.evaluate(
    ([t, p]) => {
      Object.assign(window.fixture.work, p);
      window.fixture.log(t, true);
      window.fixture.edit({});
    },
    [text, patch],
  );

test('work, reload and restore: the dialog offers the record and restoring brings the work and its history back', async () => {
  const { context, page, frame, key, errors } = await start();
  try {
    await act(frame, 'made three', { counter: 1, studio: { layers: [{ id: 'a' }, { id: 'b' }, { id: 'c' }] } });
    await act(frame, 'kept one', { counter: 2, note: 'kept' });
    await settle(page);
    const saved = record((await storedRecords(page, key)).local);
    const fresh = await reload(page);
    await page.waitForSelector('#recovery-dialog[open]');
    // The fresh document waits: it may not act and the mascot waits too.
    assert.equal(await fresh.evaluate(() => window.fixture.calls.includes('robotPatrolReady')), false);
    assert.equal(await page.locator('#recovery-title').textContent(), '前の作業が残っています');
    const date = new Date(saved.at).toLocaleString('ja-JP');
    assert.equal(await page.locator('#recovery-info').textContent(), `前回の記録：${date}（3レイヤー）`);
    assert.equal(
      await page.locator('#recovery-text').textContent(),
      '復元すると候補やレイヤー、ミックスに戻れます。「新しく始める」を選ぶと、この復元用の記録を削除します。',
    );
    assert.equal(await page.evaluate(() => document.activeElement.id), 'recovery-restore');
    assert.equal(await page.locator('#recovery-new').textContent(), '新しく始める');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#recovery-dialog[open]').count(), 1, 'Escape closes the dialog');
    // Bridge calls of the waiting document are ignored.
    await fresh.evaluate(() => window.fixture.edit({ counter: 99 }));
    await settle(page);
    assert.equal(record((await storedRecords(page, key)).local).at, saved.at);

    await markShown(page);
    await page.click('#recovery-restore');
    const restored = await nextFixture(page);
    assert.equal(await page.locator('#recovery-dialog').count(), 0);
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    assert.equal(await restored.evaluate(() => window.fixture.work.note), 'kept');
    assert.deepEqual(await restored.evaluate(() => window.fixture.calls.slice(0, 2)), ['unpack', 'restore']);
    const timeline = await restored.evaluate(() => window.fixture.timeline);
    assert.deepEqual(
      timeline.rows.map((row) => [row.text, row.restorable]),
      [
        ['kept one', true],
        ['made three', true],
        ['latest ja', true],
      ],
    );
    assert.equal(timeline.canReturn, false);
    assert.ok(await restored.evaluate(() => window.fixture.calls.includes('robotPatrolReady')));
    // The record was not changed by restoring it; the next action continues the ids.
    assert.deepEqual(record((await storedRecords(page, key)).local), saved);
    await act(restored, 'after restore', { counter: 3 });
    await settle(page);
    const ids = record((await storedRecords(page, key)).local).timeline.map((entry) => entry.id);
    assert.deepEqual(ids, [4, 3, 2, 1]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('start new removes the record from both stores and the history stays empty until the next action', async () => {
  const { context, page, frame, key } = await start();
  try {
    await act(frame, 'made three', { counter: 1 });
    await settle(page);
    const fresh = await reload(page);
    await page.click('#recovery-new');
    assert.equal(await page.locator('#recovery-dialog').count(), 0);
    assert.deepEqual(await storedRecords(page, key), { local: null, session: null });
    assert.deepEqual(await fresh.evaluate(() => window.fixture.shown), { scrollY: 0, switching: false });
    assert.equal(await fresh.evaluate(() => window.fixture.timeline.rows.length), 0);
    await act(fresh, 'new work', { counter: 5 });
    await settle(page);
    assert.deepEqual(
      record((await storedRecords(page, key)).local).timeline.map((entry) => entry.text),
      ['new work'],
    );
  } finally {
    await context.close();
  }
});

test('a per-tab copy newer than the persistent record is the one offered; a record of 15 entries keeps the valid of its first 12', async () => {
  const context = await browser.newContext();
  try {
    const { address, key } = fixturePage();
    const base = { version: 1, returnPoint: null, timeline: [] };
    const state = (note) => ({ state: { version: 1, page: 'make', note, studio: { layers: [] } }, pool: [] });
    const entries = Array.from({ length: 15 }, (_, i) => ({
      id: 20 - i,
      text: `entry ${20 - i}`,
      at: 1000 + i,
      point: null,
    }));
    entries[1].id = 'seven';
    entries[2].at = 'later';
    entries[3].point = state('point');
    const older = { ...base, backup: state('older'), at: 1000 };
    const newer = { ...base, backup: state('newer'), at: 2000, timeline: entries };
    await context.addInitScript(
      ([k, a, b]) => {
        if (window !== window.top || !location.pathname.endsWith('/index.html') || sessionStorage.getItem('seeded'))
          return;
        localStorage.setItem(k, a);
        sessionStorage.setItem(k, b);
        sessionStorage.setItem('seeded', '1');
      },
      [key, JSON.stringify(older), JSON.stringify(newer)],
    );
    const page = await context.newPage();
    await page.goto(address);
    await shownFixture(page);
    await markShown(page);
    await page.click('#recovery-restore');
    const restored = await nextFixture(page);
    assert.equal(await restored.evaluate(() => window.fixture.work.note), 'newer');
    const rows = await restored.evaluate(() => window.fixture.timeline.rows);
    assert.deepEqual(
      rows.map((row) => row.id),
      [20, 17, 16, 15, 14, 13, 12, 11, 10, 9],
    );
    assert.deepEqual(
      rows.map((row) => row.restorable),
      [false, true, false, false, false, false, false, false, false, false],
    );
    await restored.evaluate(() => window.fixture.log('next', false));
    await settle(page);
    assert.equal(await restored.evaluate(() => window.fixture.timeline.rows[0].id), 21);
  } finally {
    await context.close();
  }
});

test('ten reports in one turn make one entry with the last text; a 13th entry pushes out the oldest', async () => {
  const { context, page, frame } = await start();
  try {
    await frame.evaluate(() => {
      for (let i = 1; i <= 10; i++) window.fixture.log(`quick ${i}`, i === 3);
    });
    await settle(page);
    let rows = await frame.evaluate(() => window.fixture.timeline.rows);
    assert.deepEqual(
      rows.map((row) => [row.text, row.restorable]),
      [
        ['quick 10', true],
        ['latest ja', true],
      ],
    );
    await frame.evaluate(async () => {
      for (let i = 1; i <= 11; i++) {
        window.fixture.log(`step ${i}`, false);
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
    });
    rows = await frame.evaluate(() => window.fixture.timeline.rows);
    assert.equal(rows.length, 12);
    assert.equal(rows[0].text, 'step 11');
    assert.equal(rows[11].text, 'quick 10');
    assert.equal(rows[0].id, 13);
  } finally {
    await context.close();
  }
});

test('going back twice keeps the first return point; returning brings back the work before the first step', async () => {
  const { context, page, frame, key } = await start();
  try {
    await act(frame, 'one', { counter: 1, note: 'one' });
    await act(frame, 'two', { counter: 2, note: 'two', undo: ['u2'] });
    await act(frame, 'three', { counter: 3, note: 'three' });
    await frame.evaluate(() =>
      Object.assign(window.fixture.work, {
        counter: 4,
        note: 'latest',
        theme: 'paper',
        fields: { volume: 0.9, kind: 'coin' },
        shelf: [{ id: 1, entry: { id: 'aa' } }],
        keepSerial: 1,
      }),
    );
    await frame.evaluate(() => {
      window.fixture.work.favorite = window.fixture.work.shelf[0].entry;
    });
    const ids = await frame.evaluate(() =>
      Object.fromEntries(window.fixture.timeline.rows.map((row) => [row.text, row.id])),
    );

    await markShown(page);
    await frame.evaluate((id) => window.fixture.rewind(id), ids.two);
    const atTwo = await nextFixture(page);
    let work = await atTwo.evaluate(() => window.fixture.work);
    assert.equal(work.note, 'two');
    assert.deepEqual(work.undo, ['u2']);
    // What going back never undoes.
    assert.equal(work.theme, 'paper');
    assert.deepEqual(work.fields, { volume: 0.9, kind: 'jump' });
    assert.deepEqual(work.shelf, [{ id: 1, entry: { id: 'aa' } }]);
    assert.equal(await atTwo.evaluate(() => window.fixture.work.favorite === window.fixture.work.shelf[0].entry), true);
    assert.deepEqual(await atTwo.evaluate(() => window.fixture.calls.filter((call) => call === 'focusTimeline')), [
      'focusTimeline',
    ]);
    let timeline = await atTwo.evaluate(() => window.fixture.timeline);
    assert.equal(timeline.canReturn, true);
    assert.equal(timeline.rows[0].text, 'three', 'the first step adds no branch');
    await settle(page);
    const saved = record((await storedRecords(page, key)).local);
    assert.equal(saved.returnPoint.state.note, 'latest');
    assert.equal(saved.returnPoint.state.shelf, undefined, 'the return point is packed without shelves');
    assert.equal(saved.backup.state.note, 'two');

    await markShown(page);
    await atTwo.evaluate((id) => window.fixture.rewind(id), ids.one);
    const atOne = await nextFixture(page);
    assert.equal(await atOne.evaluate(() => window.fixture.work.note), 'one');
    timeline = await atOne.evaluate(() => window.fixture.timeline);
    assert.equal(timeline.rows[0].text, '別の履歴に移る前の作業');
    assert.equal(timeline.rows[0].restorable, true);

    await markShown(page);
    await atOne.evaluate(() => window.fixture.rewind(null));
    const back = await nextFixture(page);
    work = await back.evaluate(() => window.fixture.work);
    assert.equal(work.note, 'latest');
    assert.equal(work.counter, 4);
    assert.equal(await back.evaluate(() => window.fixture.work.favorite === window.fixture.work.shelf[0].entry), true);
    timeline = await back.evaluate(() => window.fixture.timeline);
    assert.equal(timeline.canReturn, false);
    assert.equal(timeline.rows[0].text, '履歴で開いていた作業（復元前に戻る直前）');
    await settle(page);
    assert.equal(record((await storedRecords(page, key)).local).returnPoint, null);
  } finally {
    await context.close();
  }
});

test('a history move is refused while the studio is busy, and a failed one leaves the current document', async () => {
  const { context, page, frame } = await start({ options: { restoreFails: [] } });
  try {
    await act(frame, 'one', { counter: 1, note: 'one' });
    const id = await frame.evaluate(() => window.fixture.timeline.rows[0].id);
    await frame.evaluate((i) => {
      window.fixture.busy = true;
      window.fixture.rewind(i);
    }, id);
    await settle(page);
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    assert.equal(await frame.evaluate(() => window.fixture.calls.includes('capture')), false);
    // A checkpoint the studio cannot restore.
    await frame.evaluate((i) => {
      window.fixture.busy = false;
      window.fixture.work.version = 2;
      window.fixture.log('broken', true);
    }, id);
    await settle(page);
    const broken = await frame.evaluate(() => window.fixture.timeline.rows[0].id);
    await frame.evaluate((i) => window.fixture.rewind(i), broken);
    await frame.waitForFunction(() => window.fixture.calls.includes('timelineFailed'));
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    assert.equal(await frame.evaluate(() => window.fixture.work.note), 'one');
  } finally {
    await context.close();
  }
});

test('the language switch carries the work, becomes the start language, and the dialog then speaks English', async () => {
  const { context, page, frame, key } = await start();
  try {
    await act(frame, 'one', { counter: 1, note: 'carried', studio: { layers: [{ id: 'a' }] } });
    await markShown(page);
    await frame.evaluate(() => window.fixture.change('en'));
    const english = await nextFixture(page);
    assert.equal(await english.evaluate(() => window.fixture.lang), 'en');
    assert.equal(await english.evaluate(() => window.fixture.work.note), 'carried');
    assert.deepEqual(await english.evaluate(() => window.fixture.shown), { scrollY: 0, switching: true });
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.locator('#studio-host iframe').getAttribute('title'), 'Vantorel Plinkwell English');
    // The switch saved first; the history came along.
    assert.equal(record((await storedRecords(page, key)).local).backup.state.note, 'carried');
    assert.deepEqual(await english.evaluate(() => window.fixture.timeline.rows.map((row) => row.text)), [
      'one',
      'latest ja',
    ]);

    const fresh = await reload(page);
    assert.equal(await fresh.evaluate(() => window.fixture.lang), 'en');
    await page.waitForSelector('#recovery-dialog[open]');
    assert.equal(await page.locator('#recovery-title').textContent(), 'Your previous work is still here');
    assert.match(await page.locator('#recovery-info').textContent(), /^Last record: .+ \(1 layer\)$/);
    assert.equal(await page.locator('#recovery-restore').textContent(), 'Restore previous work');
    assert.equal(await page.locator('#recovery-new').textContent(), 'Start new');
  } finally {
    await context.close();
  }
});

test('the first start follows the system language the desktop host hands over; a remembered edition wins', async () => {
  const system = (edition) => `Object.defineProperty(window, '__vqPlinkwellSystemEdition', { value: '${edition}' })`;
  const english = await start({ init: system('en') });
  try {
    assert.equal(await english.frame.evaluate(() => window.fixture.lang), 'en');
    assert.equal(await english.page.evaluate(() => document.documentElement.lang), 'en');
    // A later start keeps the edition even when the system's language changed meanwhile.
    await english.page.evaluate(() => localStorage.setItem('vq-plinkwell-edition', 'ja'));
    const again = await reload(english.page);
    assert.equal(await again.evaluate(() => window.fixture.lang), 'ja');
  } finally {
    await english.context.close();
  }
  const other = await start({ init: system('fr') });
  try {
    assert.equal(await other.frame.evaluate(() => window.fixture.lang), 'ja');
  } finally {
    await other.context.close();
  }
});

test('a language switch whose document never reports ready is discarded and the shown one says so', async () => {
  const { context, page, frame } = await start({ options: { neverReady: ['en'] } });
  try {
    await frame.evaluate(() => window.fixture.change('en'));
    assert.equal(await page.locator('#studio-host iframe.staged').count(), 1);
    await frame.waitForFunction(() => window.fixture.calls.includes('failed'), null, { timeout: 9500 });
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.evaluate(() => localStorage.getItem('vq-plinkwell-edition')), 'ja');
  } finally {
    await context.close();
  }
});
