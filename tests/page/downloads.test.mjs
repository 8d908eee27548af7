// A download the host page's bridge refuses is reported as failed, and the studio does not
// try its own download link instead (inside the host page that link ends without a file).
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

// The bridge is frozen once made; this wraps its download while it is being defined, so that
// the test can make it refuse as it does for a name or type it does not take.
const refusingBridge = () => {
  const define = Object.defineProperty;
  Object.defineProperty = function (target, key, descriptor) {
    if (target === window && key === '__vqRetroLocale' && descriptor?.value) {
      const real = descriptor.value;
      const wrapped = { ...real, download: (...args) => (window.refuseDownloads ? false : real.download(...args)) };
      return define.call(Object, target, key, { ...descriptor, value: Object.freeze(wrapped) });
    }
    return define.call(Object, target, key, descriptor);
  };
};

test('a refused download says it could not start and saves nothing', async () => {
  const { context, page, frame, errors } = await openStudio(browser, { init: refusingBridge });
  try {
    let downloads = 0;
    page.on('download', () => {
      downloads += 1;
    });
    await page.evaluate(() => {
      window.refuseDownloads = true;
    });
    await frame.click('[data-workspace="review"]');
    await frame.click('#cards .candidate:nth-child(1) button[aria-label="候補 AをWAVで保存"]');
    assert.equal(await frame.locator('#work-note-text').textContent(), '保存を開始できませんでした。');
    assert.equal(await frame.locator('#status').textContent(), '保存を開始できませんでした。');
    assert.equal(downloads, 0);

    // Taken again, the same button starts a real download: the only one, since a refused one
    // saved after all would have arrived before it.
    await page.evaluate(() => {
      window.refuseDownloads = false;
    });
    await Promise.all([
      page.waitForEvent('download'),
      frame.click('#cards .candidate:nth-child(1) button[aria-label="候補 AをWAVで保存"]'),
    ]);
    assert.equal(downloads, 1);
    assert.equal(await frame.locator('#work-note-text').textContent(), 'WAVのダウンロードを開始しました。');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
