// Autosave on the host page, over the fixture studio: debounce, both stores, the conflict check
// between tabs, full and refusing storage, shaping to the size limits, and hand-edited records.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './harness.mjs';
import {
  committed,
  fixturePage,
  markShown,
  nextFixture,
  sameStorage,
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

async function start({ init, options, context } = {}) {
  const own = !context;
  context ??= await browser.newContext();
  if (options && own)
    await context.addInitScript((o) => {
      if (window === window.top) window.fixtureOptions = o;
    }, options);
  if (init && own) await context.addInitScript(init);
  const { address, key } = fixturePage();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  const frame = await shownFixture(page);
  return { context, page, frame, key, address, errors };
}

async function openAgain(context, address) {
  const page = await context.newPage();
  await page.goto(address);
  return { page, frame: await shownFixture(page) };
}

const record = (text) => (text === null ? null : JSON.parse(text));

test('autosave waits 140 ms after the last request and writes one record to both stores', async () => {
  // The page's clock is the test's, so the gaps between requests are exact on a busy machine too.
  const clocked = await browser.newContext();
  await clocked.clock.install();
  const { context, page, frame, key, errors } = await start({ context: clocked });
  try {
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    for (let i = 1; i <= 4; i++) {
      await frame.evaluate((n) => window.fixture.edit({ counter: n }), i);
      await page.clock.runFor(60);
    }
    // 60 ms after the last request the timer is still waiting.
    assert.equal(await frame.evaluate(() => window.fixture.packs), 0);
    await page.clock.runFor(79);
    assert.equal(await frame.evaluate(() => window.fixture.packs), 0);
    await page.clock.runFor(1);
    assert.equal(await frame.evaluate(() => window.fixture.packs), 1);
    await page.clock.resume();
    const { local, session } = await storedRecords(page, key);
    assert.equal(local, session);
    const saved = record(local);
    assert.equal(saved.version, 1);
    assert.equal(saved.backup.state.counter, 4);
    assert.equal(typeof saved.at, 'number');
    assert.equal(saved.returnPoint, null);
    // The starting point of the history, with its checkpoint.
    assert.deepEqual(
      saved.timeline.map((entry) => [entry.id, entry.text]),
      [[1, 'latest ja']],
    );
    assert.equal(saved.timeline[0].point.state.counter, 0);
    // Nothing new: no second write.
    await frame.evaluate(() => window.fixture.edit({}));
    await settle(page);
    assert.equal((await storedRecords(page, key)).local, local);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('nothing worth saving writes nothing; hiding the page saves at once', async () => {
  const { context, page, frame, key } = await start();
  try {
    await frame.evaluate(() => window.fixture.edit({ note: 'nothing yet' }));
    await settle(page);
    assert.deepEqual(await storedRecords(page, key), { local: null, session: null });
    await frame.evaluate(() => window.fixture.edit({ counter: 7 }));
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal(record((await storedRecords(page, key)).local).backup.state.counter, 7);
  } finally {
    await context.close();
  }
});

test("a second tab never overwrites the first tab's record without the conflict warning", async () => {
  const first = await start();
  try {
    const second = await openAgain(first.context, first.address);
    await first.frame.evaluate(() => window.fixture.edit({ counter: 1, note: 'first' }));
    await settle(first.page);
    const saved = (await storedRecords(first.page, first.key)).local;
    assert.equal(record(saved).backup.state.note, 'first');
    await committed(first.page, first.key);
    // Chromium hands a storage write to a page that is already open a little later than to a
    // new one; the check under test reads what the second page sees.
    await second.page.waitForFunction(([key, value]) => localStorage.getItem(key) === value, [first.key, saved], {
      polling: 50,
      timeout: 20000,
    });
    await second.frame.evaluate(() => window.fixture.edit({ counter: 2, note: 'second' }));
    await second.frame.waitForFunction(() => window.fixture.warnings.length > 0, null, { polling: 50 });
    assert.equal((await storedRecords(first.page, first.key)).local, saved);
    assert.deepEqual(await second.frame.evaluate(() => window.fixture.warnings), ['conflict']);
    // The second tab stays stopped; the first goes on saving.
    await second.frame.evaluate(() => window.fixture.edit({ counter: 3 }));
    await first.frame.evaluate(() => window.fixture.edit({ counter: 4 }));
    await settle(first.page);
    assert.equal(record((await storedRecords(first.page, first.key)).local).backup.state.counter, 4);
    assert.deepEqual(await second.frame.evaluate(() => window.fixture.warnings), ['conflict']);
    assert.deepEqual(await first.frame.evaluate(() => window.fixture.warnings), []);
  } finally {
    await first.context.close();
  }
});

test('full storage and refused storage warn once, stop autosave and leave the studio working', async () => {
  // Local storage nearly full: the record no longer fits there.
  const full = await start();
  try {
    await full.page.evaluate(() => {
      const block = 'x'.repeat(512 * 1024);
      for (let i = 0; ; i++) {
        try {
          localStorage.setItem(`filler-${i}`, block);
        } catch {
          break;
        }
      }
      for (let size = 256 * 1024; size >= 1; size = Math.floor(size / 2)) {
        try {
          localStorage.setItem(`filler-tail-${size}`, 'x'.repeat(size));
        } catch {
          /* the next is smaller */
        }
      }
    });
    await full.frame.evaluate(() => window.fixture.edit({ counter: 1, note: 'y'.repeat(20000) }));
    await settle(full.page);
    assert.deepEqual(await full.frame.evaluate(() => window.fixture.warnings), ['unavailable']);
    await full.frame.evaluate(() => window.fixture.edit({ counter: 2 }));
    await settle(full.page);
    assert.equal(await full.frame.evaluate(() => window.fixture.packs), 1, 'autosave goes on after the warning');
    assert.equal(await full.frame.evaluate(() => window.fixture.work.counter), 2);
  } finally {
    await full.context.close();
  }

  const refuse = (which) => {
    for (const name of which) {
      Object.defineProperty(window, name, {
        get() {
          throw new DOMException('refused', 'SecurityError');
        },
        configurable: true,
      });
    }
  };
  // Both stores refused: autosave is blocked from the start and the first document says so.
  const none = await start({ init: `(${refuse})(['localStorage', 'sessionStorage'])` });
  try {
    assert.deepEqual(await none.frame.evaluate(() => window.fixture.warnings), ['unavailable']);
    await none.frame.evaluate(() => window.fixture.edit({ counter: 1 }));
    await settle(none.page);
    assert.equal(await none.frame.evaluate(() => window.fixture.packs), 0);
    assert.deepEqual(none.errors, []);
  } finally {
    await none.context.close();
  }
  // Only local storage refused: the per-tab copy is kept without a warning.
  const tabOnly = await start({ init: `(${refuse})(['localStorage'])` });
  try {
    await tabOnly.frame.evaluate(() => window.fixture.edit({ counter: 5 }));
    await settle(tabOnly.page);
    assert.deepEqual(await tabOnly.frame.evaluate(() => window.fixture.warnings), []);
    const session = await tabOnly.page.evaluate((k) => sessionStorage.getItem(k), tabOnly.key);
    assert.equal(record(session).backup.state.counter, 5);
  } finally {
    await tabOnly.context.close();
  }
});

test("records over the shaping limit lose the oldest checkpoints first, then the work's histories", async () => {
  const { context, page, frame, key } = await start();
  try {
    // Twelve entries, each with a checkpoint of about 100,000 characters.
    await frame.evaluate(async () => {
      window.fixture.work.counter = 1;
      for (let i = 1; i <= 12; i++) {
        window.fixture.work.note = `${i}`.padEnd(100000, '.');
        window.fixture.log(`action ${i}`, true);
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      window.fixture.work.note = 'small';
      window.fixture.edit({});
    });
    await settle(page);
    const saved = record((await storedRecords(page, key)).local);
    const text = JSON.stringify(saved);
    assert.ok(text.length <= 900000, `record of ${text.length} characters`);
    assert.equal(saved.timeline.length, 12);
    const kept = saved.timeline.map((entry) => entry.point !== null);
    // Newest first: the newest keep theirs, the oldest went first.
    assert.deepEqual(kept, [true, true, true, true, true, true, true, true, false, false, false, false]);
    assert.equal(saved.timeline[0].text, 'action 12');
    assert.equal(saved.timeline[11].text, 'action 1');
    // The history in memory keeps every checkpoint.
    assert.equal(await frame.evaluate(() => window.fixture.timeline.rows.filter((row) => row.restorable).length), 12);

    // Work whose histories are too large: saved without them.
    await frame.evaluate(() => window.fixture.edit({ undo: ['u'.repeat(950000)], counter: 2 }));
    await settle(page);
    const lean = record((await storedRecords(page, key)).local);
    assert.deepEqual(lean.backup.state.undo, []);
    assert.equal(lean.backup.state.counter, 2);
    // The checkpoints that fitted before still fit beside the leaner work.
    assert.equal(lean.timeline.filter((entry) => entry.point !== null).length, 8);
  } finally {
    await context.close();
  }
});

test('work too large for any record says so, keeps the earlier record and saves again once it fits', async () => {
  const { context, page, frame, key } = await start();
  try {
    await frame.evaluate(() => window.fixture.edit({ counter: 1, note: 'fits' }));
    await settle(page);
    const earlier = (await storedRecords(page, key)).local;
    await frame.evaluate(() => window.fixture.edit({ counter: 2, note: 'n'.repeat(1250000) }));
    await settle(page);
    assert.deepEqual(await frame.evaluate(() => window.fixture.warnings), ['size']);
    assert.equal((await storedRecords(page, key)).local, earlier);
    await frame.evaluate(() => window.fixture.edit({ counter: 3, note: 'fits again' }));
    await settle(page);
    assert.equal(record((await storedRecords(page, key)).local).backup.state.note, 'fits again');
  } finally {
    await context.close();
  }
});

const goodRecord = (state = {}) => ({
  version: 1,
  backup: {
    state: { version: 1, page: 'make', counter: 9, note: 'stored', studio: { layers: [{}, {}] }, ...state },
    pool: [],
  },
  timeline: [],
  returnPoint: null,
  at: Date.UTC(2026, 0, 2, 3, 4, 5),
});

test('a hand-edited record is offered only when whole, and one that fails to restore stays offered', async () => {
  const cases = [
    ['truncated', JSON.stringify(goodRecord()).slice(0, -20)],
    ['wrong version', JSON.stringify({ ...goodRecord(), version: 2 })],
    ['timeline not a list', JSON.stringify({ ...goodRecord(), timeline: { 0: 'x' } })],
    ['no layer list', JSON.stringify({ ...goodRecord(), backup: { state: { version: 1, studio: {} }, pool: [] } })],
    [
      'pool not a list',
      JSON.stringify({ ...goodRecord(), backup: { state: { version: 1, studio: { layers: [] } }, pool: {} } }),
    ],
    ['1.3 million characters', JSON.stringify(goodRecord({ note: 'z'.repeat(1300000) }))],
  ];
  const context = await browser.newContext();
  try {
    for (const [name, text] of cases) {
      const { address, key } = fixturePage();
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.addInitScript(
        ([k, t]) => {
          if (window === window.top && !sessionStorage.getItem('seeded')) {
            localStorage.setItem(k, t);
            sessionStorage.setItem('seeded', '1');
          }
        },
        [key, text],
      );
      await page.goto(address);
      const frame = await shownFixture(page);
      assert.equal(await page.locator('#recovery-dialog').count(), 0, name);
      assert.ok((await frame.evaluate(() => window.fixture.calls)).includes('robotPatrolReady'), name);
      assert.deepEqual(errors, [], name);
      // The unusable text is this tab's to replace.
      await frame.evaluate(() => window.fixture.edit({ counter: 1 }));
      await settle(page);
      assert.equal(record((await storedRecords(page, key)).local).backup.state.counter, 1, name);
      await page.close();
    }

    // A bad recipe inside: offered, refused by the studio, and still there to choose again.
    const { address, key } = fixturePage();
    const page = await context.newPage();
    const bad = JSON.stringify(goodRecord({ badRecipe: true }));
    await page.addInitScript(
      ([k, t]) => {
        if (window === window.top) localStorage.setItem(k, t);
      },
      [key, bad],
    );
    await page.goto(address);
    await shownFixture(page);
    await page.click('#recovery-restore');
    await page.waitForSelector('#recovery-failure', { state: 'visible' });
    assert.equal(
      await page.locator('#recovery-failure').textContent(),
      'この記録は復元できませんでした。記録はまだ削除していません。',
    );
    assert.equal(await page.locator('#recovery-restore').isEnabled(), true);
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    assert.equal((await storedRecords(page, key)).local, bad);
    await page.click('#recovery-new');
    assert.equal(await page.locator('#recovery-dialog').count(), 0);
    assert.deepEqual(await storedRecords(page, key), { local: null, session: null });
  } finally {
    await context.close();
  }
});

test('start new while another tab has saved keeps that record and warns of the conflict', async () => {
  const context = await browser.newContext();
  try {
    const { address, key } = fixturePage();
    await context.addInitScript(
      ([k, t]) => {
        if (window === window.top && location.pathname.endsWith('/index.html') && !localStorage.getItem(k))
          localStorage.setItem(k, t);
      },
      [key, JSON.stringify(goodRecord())],
    );
    const first = await context.newPage();
    await first.goto(address);
    const firstFrame = await shownFixture(first);
    await first.waitForSelector('#recovery-dialog[open]');
    // The record the first tab's start script stored must reach the browser before the second
    // tab starts: else that late write lands after the second tab's and puts the old record back.
    await committed(first, key);
    const second = await context.newPage();
    await second.goto(address);
    await shownFixture(second);
    await markShown(second);
    await second.click('#recovery-restore');
    const secondFrame = await nextFixture(second);
    await secondFrame.evaluate(() => window.fixture.edit({ counter: 10, note: 'second tab' }));
    await settle(second);
    await committed(second, key);
    await sameStorage([second, first], key);
    const theirs = (await storedRecords(second, key)).local;
    assert.equal(record(theirs).backup.state.note, 'second tab');
    await first.click('#recovery-new');
    assert.deepEqual(await firstFrame.evaluate(() => window.fixture.warnings), ['conflict']);
    assert.equal((await storedRecords(first, key)).local, theirs);
  } finally {
    await context.close();
  }
});

test('a return point too large for the record loses its histories and their sounds, and else is left out', async () => {
  const { context, page, frame, key } = await start();
  try {
    await frame.evaluate(() => {
      window.fixture.work.counter = 1;
      window.fixture.log('small', true);
    });
    await settle(page);
    const id = await frame.evaluate(() => window.fixture.timeline.rows[0].id);
    // The work being left holds a large sound that only its undo history uses.
    await frame.evaluate(() =>
      Object.assign(window.fixture.work, {
        undo: ['u'],
        sounds: [{ history: true, pad: 'h'.repeat(950000) }, { pad: 'kept' }],
        note: 'left',
      }),
    );
    await markShown(page);
    await frame.evaluate((i) => window.fixture.rewind(i), id);
    const older = await nextFixture(page);
    await settle(page);
    const saved = record((await storedRecords(page, key)).local);
    assert.ok(await older.evaluate(() => window.fixture.calls.includes('trim')), 'the document shown trims the packet');
    assert.equal(saved.returnPoint.state.note, 'left');
    assert.deepEqual(saved.returnPoint.state.undo, []);
    assert.deepEqual(saved.returnPoint.pool, [{ pad: 'kept' }]);
    // The return point in memory is whole: returning brings back the work as it was.
    await markShown(page);
    await older.evaluate(() => window.fixture.rewind(null));
    const back = await nextFixture(page);
    assert.equal(await back.evaluate(() => window.fixture.work.sounds[0].pad.length), 950000);
    assert.deepEqual(await back.evaluate(() => window.fixture.work.undo), ['u']);

    // A return point that stays too large for any record once trimmed is left out of it.
    const again = await back.evaluate(() => window.fixture.timeline.rows.find((row) => row.text === 'small').id);
    await back.evaluate(() =>
      Object.assign(window.fixture.work, { sounds: [{ pad: 'k'.repeat(1250000) }], note: 'left again' }),
    );
    await markShown(page);
    await back.evaluate((i) => window.fixture.rewind(i), again);
    const third = await nextFixture(page);
    await settle(page);
    const lean = record((await storedRecords(page, key)).local);
    assert.equal(lean.returnPoint, null);
    assert.equal(lean.backup.state.counter, 1);
    assert.equal(await third.evaluate(() => window.fixture.timeline.canReturn), true);
  } finally {
    await context.close();
  }
});
