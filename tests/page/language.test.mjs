// The language switch carries the whole work into the other edition and back: with an open
// editor holding unsaved edits and several kept sounds, nothing changes (sounds
// sample-identical, no render), the edit still counts as unsaved, the focus lands on the
// language button, and each edition shows the activity lines in its own language.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './harness.mjs';
import { comparableCapture, makeWork, openSessionHost } from './session-host.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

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
    assert.deepEqual({ ...inJapanese, mode: null }, { ...before, mode: null }, 'the Japanese edition holds the same work');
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
      await page.evaluate(([e, caption]) => {
        const s = window.host.capture();
        s.mode = caption;
        return window.host.stage(e, s);
      }, [edition, stored]);
      assert.equal(await (await frame()).locator('#mode').textContent(), shown, `${stored} → ${edition}`);
    }
  } finally {
    await context.close();
  }
});
