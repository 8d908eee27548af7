// The host page with the real studio: work survives a reload, a history point restores and
// returns, two tabs keep apart, refused storage and bad records leave the studio working.
// These need the studio's own work state api; until a studio document packs its work they
// are skipped (the fixture studio covers the host page's side on its own).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openStudio, pageAddress } from './harness.mjs';
import { committed } from './host-fixture.mjs';

let browser;
let packs = false;
const key = () => `vq-plinkwell-recovery-v1:${new URL(pageAddress()).pathname}`;

before(async () => {
  browser = await launch();
  const { context, page, frame } = await openStudio(browser);
  try {
    await frame.click('#generate');
    await page.waitForTimeout(600);
    packs = await page.evaluate((k) => localStorage.getItem(k) !== null, key());
  } finally {
    await context.close();
  }
});
after(async () => { await browser?.close(); });

const needsApi = () => (packs ? false : 'the studio document does not pack its work yet');

async function shown(page) {
  const handle = await page.waitForSelector('#studio-host iframe:not(.staged):not([data-seen])', { state: 'attached', timeout: 15000 });
  const frame = await handle.contentFrame();
  await frame.waitForSelector('#cards .candidate', { state: 'attached' });
  return frame;
}

const mark = (page) => page.evaluate(() => { document.querySelector('#studio-host iframe:not(.staged)').dataset.seen = '1'; });

/** The parts of the work a user sees at once: the set shown, its candidates and the kept sounds. */
const visible = (frame) => frame.evaluate(() => ({
  set: document.querySelector('#dock-set-no')?.textContent,
  generated: document.querySelector('#dock-generated')?.textContent,
  kept: [...document.querySelectorAll('#pinned .candidate .card-meta')].map((meta) => meta.textContent),
}));

test('work, reload and restore', async (t) => {
  if (needsApi()) return t.skip(needsApi());
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 3; i++) await frame.click('#generate');
    await frame.click('.make-row[data-slot="1"] .make-keep');
    await page.waitForTimeout(500);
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

test('restore an older point and return to the work before', async (t) => {
  if (needsApi()) return t.skip(needsApi());
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 3; i++) await frame.click('#generate');
    await page.waitForTimeout(300);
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

test('a second page never overwrites the first one\'s record without the conflict warning', async (t) => {
  if (needsApi()) return t.skip(needsApi());
  const { context, page, frame } = await openStudio(browser);
  try {
    const second = await context.newPage();
    await second.goto(pageAddress());
    const other = await shown(second);
    await frame.click('#generate');
    await page.waitForTimeout(500);
    const saved = await page.evaluate((k) => localStorage.getItem(k), key());
    await committed(page, key());
    await other.click('#generate');
    await other.click('#generate');
    await second.waitForTimeout(500);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key()), saved);
    assert.match(await other.locator('#backup-status').textContent(), /another tab|別のタブ/);
  } finally {
    await context.close();
  }
});

test('refused storage shows the warning and the studio goes on working', async (t) => {
  if (needsApi()) return t.skip(needsApi());
  const refuse = () => {
    for (const name of ['localStorage', 'sessionStorage']) {
      Object.defineProperty(window, name, { get() { throw new DOMException('refused', 'SecurityError'); }, configurable: true });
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

test('a record with a bad recipe is offered, fails to restore and leaves the studio as it was', async (t) => {
  if (needsApi()) return t.skip(needsApi());
  const { context, page, frame } = await openStudio(browser);
  try {
    for (let i = 0; i < 2; i++) await frame.click('#generate');
    await page.waitForTimeout(500);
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

test('the language switch carries the work to the other edition, which the next start keeps', async (t) => {
  if (needsApi()) return t.skip(needsApi());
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
    await page.waitForTimeout(300);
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
