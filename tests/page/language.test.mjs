// The language switch carries the whole work into the other edition and back: with an open
// editor holding unsaved edits and several kept sounds, nothing changes (sounds
// sample-identical, no render), the edit still counts as unsaved, the focus lands on the
// language button, and each edition shows the activity lines in its own language.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './harness.mjs';
import { comparableCapture, makeWork, openSessionHost, restoreInto } from './session-host.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** Clicks the language button and waits until the other edition is shown. */
async function switchLanguage(page, frame) {
  const count = await page.evaluate(() => window.host.changes.length);
  await (await frame()).click('#language-switch');
  await page.waitForFunction((n) => window.host.changes.length > n, count);
  await page.evaluate(() => window.host.changes.at(-1));
  return frame();
}

test('switching with unsaved edits and kept sounds and back changes nothing', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    const en = await frame();
    await makeWork(en);
    await en.locator('#cards .candidate >> nth=2 >> .card-actions button:has-text("Edit")').click();
    await en.waitForSelector('#sound-editor:not([hidden])');
    await en.locator('#edit-gain-db').fill('-4');
    await en.locator('#edit-gain-db').press('Tab');
    await en.locator('#edit-events summary').click();
    // A fold-out reports its opening in its own (later) toggle event.
    await page.waitForFunction(() => window.host.current.api.capture().details['editor-events'] === true);
    const before = await comparableCapture(page);
    assert.notEqual(before.draftBaseline, JSON.stringify(before.draft), 'the edit is unsaved');
    assert.equal(before.details['editor-events'], true);
    assert.equal(await en.locator('#language-switch').textContent(), '日本語');
    const lastLine = await en.locator('#dock-generated').textContent();

    const ja = await switchLanguage(page, frame);
    assert.equal(await ja.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await ja.locator('#language-switch').textContent(), 'English');
    assert.equal(await ja.evaluate(() => document.activeElement?.id), 'language-switch');
    const inJapanese = await comparableCapture(page);
    assert.deepEqual(
      { ...inJapanese, mode: null },
      { ...before, mode: null },
      'the Japanese edition holds the same work',
    );
    assert.notEqual(await ja.locator('#dock-generated').textContent(), lastLine, 'the last line is shown in Japanese');
    assert.match(await ja.locator('#dock-generated').textContent(), /[\u3040-\u30ff]/);
    assert.equal(await ja.locator('#edit-gain-db').inputValue(), '-4');

    const back = await switchLanguage(page, frame);
    assert.equal(await back.locator('#dock-generated').textContent(), lastLine);
    assert.deepEqual({ ...(await comparableCapture(page)), mode: null }, { ...before, mode: null });
    assert.equal(await back.locator('#pinned .candidate').count(), 3);

    // The carried edit still asks before its changes are dropped.
    const asked = [];
    page.on('dialog', async (dialog) => {
      asked.push(dialog.message());
      await dialog.dismiss();
    });
    await back.click('#edit-close');
    assert.equal(asked.length, 1, 'closing asks about the unsaved changes');
    assert.equal(await back.locator('#sound-editor').isHidden(), false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the mode caption is translated from the other edition and derived again in its own', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    await (await frame()).click('#generate');
    const cases = [
      // [edition restored into, stored caption, shown caption]
      ['ja', 'From a mood', '雰囲気から生成'],
      ['en', '短い文章から生成', 'From a short description'],
      ['en', 'From sound words', 'Current candidates'],
      ['ja', '擬音・言葉から生成', '現在の候補'],
    ];
    for (const [edition, stored, shown] of cases) {
      await page.evaluate(
        ([e, caption]) => {
          const s = window.host.capture();
          s.mode = caption;
          return window.host.stage(e, s);
        },
        [edition, stored],
      );
      assert.equal(await (await frame()).locator('#mode').textContent(), shown, `${stored} → ${edition}`);
    }
  } finally {
    await context.close();
  }
});

test('the activity history shows each line in this edition, restorable entries with a button', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    const rewinds = await page.evaluate(() => {
      window.rewinds = [];
      window.__vqRetroLocale.rewind = (source, id) => window.rewinds.push(id);
      return window.rewinds.length;
    });
    assert.equal(rewinds, 0);
    const en = await frame();
    const rows = [
      {
        id: 2,
        text: 'キープ棚は24音でいっぱいです。棚から1音外すと追加できます。',
        at: Date.UTC(2026, 0, 2, 3, 4, 5),
        restorable: false,
      },
      { id: 1, text: 'Sound kept (3/24).', at: Date.UTC(2026, 0, 2, 3, 4, 0), restorable: true },
    ];
    await page.evaluate((r) => window.host.current.api.timeline(r, true), rows);
    await en.click('details.last-action > summary');
    const entries = en.locator('#activity-timeline .timeline-entry');
    assert.equal(await entries.count(), 2);
    assert.equal(
      await entries.nth(0).locator('.timeline-text').textContent(),
      'The sound shelf is full (24). Remove a sound to make room.',
    );
    assert.equal(await entries.nth(0).locator('.timeline-log-only').textContent(), 'Log only');
    assert.equal(await entries.nth(0).locator('button').count(), 0);
    const restore = entries.nth(1).locator('button.timeline-restore');
    assert.equal(await restore.getAttribute('aria-label'), 'Restore this point · Sound kept (3/24).');
    assert.match(await entries.nth(1).locator('time').textContent(), /^\d\d:\d\d:\d\d$/);
    await restore.click();
    await en.click('#timeline-return');
    assert.deepEqual(await page.evaluate(() => window.rewinds), [1, null]);
    assert.equal(await en.locator('#timeline-flag').isVisible(), true);

    await page.evaluate(() => window.host.current.api.timeline([], false));
    assert.equal(await en.locator('#activity-timeline .timeline-empty').textContent(), 'No activities yet.');
    assert.equal(await en.locator('#timeline-return').count(), 0);
    assert.equal(await en.locator('#timeline-flag').isVisible(), false);
    // Escape closes the fold-out and leaves the focus on its summary line.
    assert.equal(await en.locator('details.last-action').evaluate((d) => d.open), true);
    await page.keyboard.press('Escape');
    assert.equal(await en.locator('details.last-action').evaluate((d) => d.open), false);
    assert.equal(await en.evaluate(() => document.activeElement?.tagName), 'SUMMARY');
  } finally {
    await context.close();
  }
});

test('a dice roll still rolling when the language switches is finished first and carried', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    const en = await frame();
    const before = await comparableCapture(page);
    // Both clicks in one task, well inside the roll's animation.
    await en.evaluate(() => {
      document.getElementById('dice-roll').click();
      document.getElementById('language-switch').click();
    });
    await page.waitForFunction(() => window.host.changes.length > 0);
    await page.evaluate(() => window.host.changes[0]);
    const after = await comparableCapture(page);
    assert.equal(await (await frame()).evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(after.dockSequence, before.dockSequence + 1, 'the roll made its set before the switch');
    assert.equal(after.candidatePast.length, before.candidatePast.length + 1);
    assert.notDeepEqual(after.all, before.all);
  } finally {
    await context.close();
  }
});

test("the UI set's source and the trait Variation stay as chosen through a switch and a restore", async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    const en = await frame();
    await makeWork(en);
    await en.click('[data-workspace="make"]');
    await en.selectOption('#reference-weight', 'mid');
    await en.click('[data-workspace="finish"]');
    await en.selectOption('#family-source', 'keep-2');
    const chosen = { 'family-source': 'keep-2', 'reference-weight': 'mid' };
    const ids = Object.keys(chosen);
    const stored = () =>
      page.evaluate((list) => {
        const { fields } = window.host.current.api.capture();
        return Object.fromEntries(list.map((id) => [id, fields[id]]));
      }, ids);
    const shown = async (f) =>
      Object.fromEntries(await Promise.all(ids.map(async (id) => [id, await f.inputValue(`#${id}`)])));
    assert.deepEqual(await stored(), chosen, 'the work state holds what the menus show');

    const ja = await switchLanguage(page, frame);
    assert.deepEqual(await shown(ja), chosen, 'the Japanese edition shows them');
    assert.deepEqual(await stored(), chosen);
    // The recovery record's way: packed, unpacked and restored into a fresh document.
    await page.evaluate(() => {
      window.unpacked = window.host.current.api.unpack(
        JSON.parse(JSON.stringify(window.host.current.api.pack(true, true, true))),
      );
    });
    assert.deepEqual(
      await page.evaluate((list) => Object.fromEntries(list.map((id) => [id, window.unpacked.fields[id]])), ids),
      chosen,
      'the packet carries them',
    );
    await restoreInto(page, 'en', 'window.unpacked');
    assert.deepEqual(await shown(await frame()), chosen, 'a restore sets them again');
    assert.deepEqual(await stored(), chosen);

    // A kept sound that goes away takes the source back to candidate A, in the record too.
    const restored = await frame();
    await restored.click('[data-workspace="review"]');
    await restored.locator('#pinned .candidate >> nth=1 >> .card-actions button:has-text("Remove")').click();
    assert.equal((await stored())['family-source'], '0');
    assert.equal(await restored.inputValue('#family-source'), '0');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
