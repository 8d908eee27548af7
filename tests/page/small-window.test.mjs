// The smallest window the desktop program allows (640 × 480) and a page zoomed to 400 %
// (320 × 450 CSS px): no workspace scrolls sideways in either edition, the editor's event rows
// included, and the top bar leaves most of the height to the workspace (at 320 px, where it
// wraps to several rows, by scrolling away with the page).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, pageAddress } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const sizes = [
  { width: 640, height: 480, barStays: true },
  { width: 320, height: 450, barStays: false },
];

/** The elements that reach past the right edge of the page, for the failure message. */
const sideways = (page) =>
  page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth <= width) return [];
    return [...document.querySelectorAll('body *')]
      .filter((node) => node.getBoundingClientRect().right > width + 0.5 && node.getClientRects().length > 0)
      .slice(0, 5)
      .map((node) => `${node.tagName.toLowerCase()}.${[...node.classList].join('.')}`);
  });

for (const lang of ['en', 'ja'])
  for (const { barStays, ...smallest } of sizes) {
    test(`${lang}: at ${smallest.width} × ${smallest.height} no workspace scrolls sideways`, async () => {
      const context = await browser.newContext({ viewport: smallest });
      try {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.goto(pageAddress(`studio.${lang}.html`));
        await page.waitForSelector('#cards .candidate', { state: 'attached' });
        const bar = await page.locator('#top-bar').boundingBox();
        if (barStays) assert.ok(bar.height <= smallest.height / 4, `the top bar takes ${bar.height} px`);
        else {
          // Scrolled down, the bar has left the window and hides none of the workspace.
          await page.evaluate(() => window.scrollTo(0, 600));
          const top = await page.evaluate(() => document.getElementById('top-bar').getBoundingClientRect().bottom);
          assert.ok(top <= 0, `the top bar still covers ${top} px`);
        }
        for (const key of ['make', 'review', 'studio', 'finish']) {
          await page.click(`[data-workspace="${key}"]`);
          assert.deepEqual(await sideways(page), [], `${key}`);
        }
        // The editor with its event rows open, in both position units.
        await page.click('[data-workspace="review"]');
        await page
          .locator('#cards .candidate:nth-child(1) .card-actions button')
          .filter({ hasText: lang === 'en' ? /^Edit$/ : /^編集$/ })
          .click();
        await page.evaluate(() => {
          document.querySelector('.edit-events').open = true;
        });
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
