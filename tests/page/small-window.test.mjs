// The smallest window the desktop program allows (640 × 480): no workspace scrolls sideways in
// either edition, the editor's event rows included, and the top bar leaves most of the height
// to the workspace.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, pageAddress } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const smallest = { width: 640, height: 480 };

/** The elements that reach past the right edge of the page, for the failure message. */
const sideways = (page) => page.evaluate(() => {
  const width = document.documentElement.clientWidth;
  if (document.documentElement.scrollWidth <= width) return [];
  return [...document.querySelectorAll('body *')]
    .filter((node) => node.getBoundingClientRect().right > width + 0.5 && node.getClientRects().length > 0)
    .slice(0, 5).map((node) => `${node.tagName.toLowerCase()}.${[...node.classList].join('.')}`);
});

for (const lang of ['en', 'ja']) {
  test(`${lang}: at ${smallest.width} × ${smallest.height} no workspace scrolls sideways`, async () => {
    const context = await browser.newContext({ viewport: smallest });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(pageAddress(`studio.${lang}.html`));
      await page.waitForSelector('#cards .candidate', { state: 'attached' });
      const bar = await page.locator('#top-bar').boundingBox();
      assert.ok(bar.height <= smallest.height / 4, `the top bar takes ${bar.height} px`);
      for (const key of ['make', 'review', 'studio', 'finish']) {
        await page.click(`[data-workspace="${key}"]`);
        assert.deepEqual(await sideways(page), [], `${key}`);
      }
      // The editor with its event rows open, in both position units.
      await page.click('[data-workspace="review"]');
      await page.locator('#cards .candidate:nth-child(1) .card-actions button').filter({ hasText: lang === 'en' ? /^Edit$/ : /^編集$/ }).click();
      await page.evaluate(() => { document.querySelector('.edit-events').open = true; });
      await page.click('#edit-add-event');
      for (const units of ['percent', 'ms']) {
        await page.selectOption('#event-units', units);
        assert.deepEqual(await sideways(page), [], `editor rows in ${units}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
