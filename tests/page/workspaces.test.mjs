// Workspace switching with scroll memory, and the transient notice.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openStudio } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const scrollY = (frame) => frame.evaluate(() => window.scrollY);

test('each workspace keeps its scroll position; a first visit starts at the top', async () => {
  const { context, frame } = await openStudio(browser, { viewport: { width: 1000, height: 520 } });
  try {
    await frame.click('[data-workspace="review"]');
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'review');
    await frame.evaluate(() => window.scrollTo(0, 260));
    assert.equal(await scrollY(frame), 260);
    await frame.click('[data-workspace="finish"]');
    assert.equal(await scrollY(frame), 0);
    assert.equal(await frame.locator('#work-finish').isVisible(), true);
    assert.equal(await frame.locator('#work-review').isHidden(), true);
    assert.equal(await frame.locator('[data-workspace="finish"]').getAttribute('aria-current'), 'page');
    assert.equal(await frame.locator('[data-workspace="review"]').getAttribute('aria-current'), null);
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'finish-title');

    await frame.click('[data-workspace="make"]');
    await frame.evaluate(() => window.scrollTo(0, 90));
    await frame.click('[data-workspace="review"]');
    assert.equal(await scrollY(frame), 260);
    await frame.click('[data-workspace="make"]');
    assert.equal(await scrollY(frame), 90);
    // Compare & Edit's own buttons also return to where the user was.
    await frame.click('#work-make button:has-text("比べる・編集でWAV保存")');
    assert.equal(await scrollY(frame), 260);
  } finally {
    await context.close();
  }
});

test('a newer notice replaces the older one; the close button and the timer hide it', async () => {
  const { context, frame } = await openStudio(browser);
  try {
    await frame.click('[data-workspace="review"]');
    await frame.click('#work-review .export-shortcut');
    await frame.selectOption('#wav-rate', '32000');
    await frame.click('#wav-apply');
    assert.equal(await frame.locator('#work-note').isVisible(), true);
    assert.equal(await frame.locator('#work-note-open').isHidden(), true, 'no target, no "Open Layer"');
    await frame.click('#work-review .export-shortcut');
    await frame.selectOption('#wav-rate', '44100');
    await frame.click('#wav-apply');
    assert.equal(await frame.locator('#work-note-text').textContent(), 'WAV書き出し：44.1 kHz / 24-bit');
    await frame.click('#work-note button[aria-label="操作結果を閉じる"]');
    assert.equal(await frame.locator('#work-note').isHidden(), true);

    await frame.click('#work-review .export-shortcut');
    await frame.click('#wav-apply');
    assert.equal(await frame.locator('#work-note').isVisible(), true);
    await frame.waitForSelector('#work-note', { state: 'hidden', timeout: 6000 });
  } finally {
    await context.close();
  }
});
