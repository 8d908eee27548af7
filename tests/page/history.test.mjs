// Candidate history: ten sets back, forward again, a new set drops the sets stepped over, and
// the shelf is never touched by stepping.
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

/** aria-disabled of every Previous 3 and every Next 3 button (Create and Compare & Edit). */
async function availability(frame) {
  return frame.evaluate(() => {
    const states = (kind) =>
      [...document.querySelectorAll(`[data-history="${kind}"]`)].map((b) => b.getAttribute('aria-disabled'));
    return { previous: states('previous'), next: states('next') };
  });
}

test('Previous 3 and Next 3 step through the last ten sets in both panels', async () => {
  const { context, frame, errors } = await openStudio(browser);
  try {
    const setNo = () => frame.locator('#dock-set-no').textContent();
    const previous = frame.locator('#make-audition [data-history="previous"]');
    const next = frame.locator('#make-audition [data-history="next"]');
    assert.equal(await setNo(), '#01');
    assert.deepEqual(await availability(frame), { previous: ['true', 'true'], next: ['true', 'true'] });
    assert.equal(await previous.textContent(), '↶ 前の3案へ');
    assert.equal(await previous.getAttribute('title'), '直前の生成に戻します。キープ音やレイヤーは変わりません。');

    // Pressing an unavailable button does nothing and it keeps the focus (a real click: the
    // button is marked unavailable, not disabled).
    await previous.click({ force: true });
    assert.equal(await setNo(), '#01');
    assert.equal(await frame.evaluate(() => document.activeElement?.dataset.history), 'previous');

    await frame.click('.make-row[data-slot="1"] .make-keep');
    const keptTitle = await frame.locator('.make-row[data-slot="1"] .make-row-title').textContent();
    for (let i = 0; i < 11; i++) await frame.click('#generate');
    assert.equal(await setNo(), '#12');
    assert.deepEqual(await availability(frame), { previous: ['false', 'false'], next: ['true', 'true'] });

    const seen = [];
    for (let i = 0; i < 10; i++) {
      await previous.click();
      seen.push(await setNo());
    }
    assert.deepEqual(seen, ['#11', '#10', '#09', '#08', '#07', '#06', '#05', '#04', '#03', '#02']);
    assert.equal(await frame.locator('#status').textContent(), '前の3案に戻しました。');
    assert.equal(await frame.locator('#make-set-no').textContent(), '#02');
    assert.deepEqual(await availability(frame), { previous: ['true', 'true'], next: ['false', 'false'] });
    await previous.click({ force: true });
    assert.equal(await setNo(), '#02', 'the eleventh press finds nothing older');

    // Forward from Compare & Edit's own pair.
    await frame.click('[data-workspace="review"]');
    const reviewNext = frame.locator('.candidates-panel [data-history="next"]');
    await reviewNext.click();
    await reviewNext.click();
    assert.equal(await setNo(), '#04');
    assert.equal(await frame.locator('#status').textContent(), '次の3案に進みました。');
    assert.equal(await frame.locator('#mode').textContent(), '新規生成');

    // Stepping leaves the shelf and its source alone.
    assert.equal(await frame.locator('#keep-count').textContent(), '1 / 24');
    assert.equal(await frame.locator('#pinned .candidate .card-meta').textContent(), 'キープ 1 · 派生の基準');
    assert.equal(await frame.locator('#pinned .card-title').textContent(), keptTitle);

    // A new set (variations here) empties the future: the sets stepped over are gone.
    await frame.click('#similar');
    assert.equal(await setNo(), '#13');
    assert.equal(await frame.locator('#mode').textContent(), 'キープ音から派生');
    assert.deepEqual((await availability(frame)).next, ['true', 'true']);
    await reviewNext.click({ force: true });
    assert.equal(await setNo(), '#13');
    await frame.click('.candidates-panel [data-history="previous"]');
    assert.equal(await setNo(), '#04');
    assert.equal(await frame.locator('#mode').textContent(), '新規生成', 'the snapshot brings its mode label back');
    await reviewNext.click();
    assert.equal(await frame.locator('#mode').textContent(), 'キープ音から派生');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
