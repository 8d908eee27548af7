// The host page with the real studio: work survives a reload, a history point restores and
// returns, two tabs keep apart, refused storage and bad records leave the studio working.
// Each waits for autosave to store the work it did, and fails when no record comes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openStudio, pageAddress } from './harness.mjs';
import { committed } from './host-fixture.mjs';

let browser;
const key = () => `vq-plinkwell-recovery-v1:${new URL(pageAddress()).pathname}`;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** Waits until autosave has stored the work of set `set` with `kept` kept sounds; answers the
 *  record's text. */
async function storedWork(page, { set, kept = 0 }) {
  try {
    const found = await page.waitForFunction(
      ([k, wanted, shelf]) => {
        const text = localStorage.getItem(k);
        const state = text && JSON.parse(text).backup?.state;
        return state?.visibleSetNo === wanted && state.shelf?.length === shelf ? text : null;
      },
      [key(), set, kept],
      { timeout: 15000, polling: 50 },
    );
    return await found.jsonValue();
  } catch {
    const text = await page.evaluate((k) => localStorage.getItem(k), key());
    const state = text && JSON.parse(text).backup?.state;
    throw new Error(
      `autosave stored no record of set ${set} with ${kept} kept; stored: ${state ? `set ${state.visibleSetNo}, ${state.shelf?.length} kept` : 'nothing'}`,
    );
  }
}

async function shown(page) {
  const handle = await page.waitForSelector('#studio-host iframe:not(.staged):not([data-seen])', {
    state: 'attached',
    timeout: 15000,
  });
  const frame = await handle.contentFrame();
  await frame.waitForSelector('#cards .candidate', { state: 'attached' });
  return frame;
}

const mark = (page) =>
  page.evaluate(() => {
    document.querySelector('#studio-host iframe:not(.staged)').dataset.seen = '1';
  });

/** The parts of the work a user sees at once: the set shown, its candidates and the kept sounds. */
const visible = (frame) =>
  frame.evaluate(() => ({
    set: document.querySelector('#dock-set-no')?.textContent,
    generated: document.querySelector('#dock-generated')?.textContent,
    kept: [...document.querySelectorAll('#pinned .candidate .card-meta')].map((meta) => meta.textContent),
  }));

test('work, reload and restore', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 3; i++) await frame.click('#generate');
    await frame.click('.make-row[data-slot="1"] .make-keep');
    await storedWork(page, { set: 4, kept: 1 });
    const before = await visible(frame);
    assert.equal(before.set, '#04');
    assert.equal(before.kept.length, 1);
    await committed(page, key());
    await page.reload();
    await page.waitForSelector('#recovery-dialog[open]', { timeout: 15000 });
    await mark(page);
    await page.click('#recovery-restore');
    const restored = await shown(page);
    assert.deepEqual(await visible(restored), before);
  } finally {
    await context.close();
  }
});

test('restore an older point and return to the work before', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 3; i++) await frame.click('#generate');
    await storedWork(page, { set: 4 });
    const latest = await visible(frame);
    await frame.click('.last-action summary');
    await mark(page);
    await frame.locator('button:has-text("この時点に戻る")').last().click();
    const older = await shown(page);
    assert.notEqual((await visible(older)).set, latest.set);
    await older.click('.last-action summary');
    await mark(page);
    await older.click('button:has-text("復元前の作業に戻る")');
    const back = await shown(page);
    assert.deepEqual(await visible(back), latest);
  } finally {
    await context.close();
  }
});

test("a second page never overwrites the first one's record without the conflict warning", async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    const second = await context.newPage();
    await second.goto(pageAddress());
    const other = await shown(second);
    await frame.click('#generate');
    const saved = await storedWork(page, { set: 2 });
    await committed(page, key());
    await other.click('#generate');
    await other.click('#generate');
    // The second page's autosave meets the first one's record and stops with the warning.
    await other.waitForFunction(
      () => /another tab|別のタブ/.test(document.querySelector('#backup-status')?.textContent ?? ''),
      null,
      { timeout: 15000 },
    );
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key()), saved);
  } finally {
    await context.close();
  }
});

test('refused storage shows the warning and the studio goes on working', async () => {
  const refuse = () => {
    for (const name of ['localStorage', 'sessionStorage']) {
      Object.defineProperty(window, name, {
        get() {
          throw new DOMException('refused', 'SecurityError');
        },
        configurable: true,
      });
    }
  };
  const { context, frame } = await openStudio(browser, { init: refuse });
  try {
    assert.equal(await frame.locator('#backup-status').isVisible(), true);
    await frame.click('#generate');
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#02');
  } finally {
    await context.close();
  }
});

test('a record with a bad recipe is offered, fails to restore and leaves the studio as it was', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 2; i++) await frame.click('#generate');
    await storedWork(page, { set: 3 });
    await page.evaluate((k) => {
      const record = JSON.parse(localStorage.getItem(k));
      record.backup.pool[0].p.n = 0;
      localStorage.setItem(k, JSON.stringify(record));
      sessionStorage.removeItem(k);
    }, key());
    await committed(page, key());
    await page.reload();
    await page.waitForSelector('#recovery-dialog[open]', { timeout: 15000 });
    await page.click('#recovery-restore');
    await page.waitForSelector('#recovery-failure', { state: 'visible', timeout: 15000 });
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    await page.click('#recovery-new');
    const fresh = await shown(page);
    assert.equal(await fresh.locator('#dock-set-no').textContent(), '#01');
  } finally {
    await context.close();
  }
});

test('the language switch carries the work to the other edition, which the next start keeps', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    for (let i = 0; i < 2; i++) await frame.click('#generate');
    await frame.click('.make-row[data-slot="2"] .make-keep');
    const before = await visible(frame);
    await mark(page);
    await frame.click('#language-switch');
    const english = await shown(page);
    assert.equal(await english.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    const after = await visible(english);
    assert.equal(after.set, before.set);
    assert.equal(after.kept.length, before.kept.length);
    assert.equal(await english.evaluate(() => document.activeElement?.id), 'language-switch');
    await storedWork(page, { set: Number(before.set.slice(1)), kept: before.kept.length });
    await page.waitForFunction(() => localStorage.getItem('vq-plinkwell-edition') === 'en');
    await committed(page, key());
    await committed(page, 'vq-plinkwell-edition');
    await mark(page);
    await page.reload();
    await page.waitForSelector('#recovery-dialog[open]', { timeout: 15000 });
    assert.equal(await page.locator('#recovery-restore').textContent(), 'Restore previous work');
    const fresh = await shown(page);
    assert.equal(await fresh.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
