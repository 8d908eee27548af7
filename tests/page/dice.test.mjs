// The dice as a user meets them: a roll tumbles for 485 ms with the face advancing every 75 ms,
// then installs three different sounds; another generator cancels a roll; with reduced motion
// the result arrives at once; "Keep selected purpose" keeps the purpose.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openStudio, pageAddress } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const families = ['丸く低め', '輪郭くっきり', '荒く高め'];

// One roll in five is the mascot's, with its own timing (tests/page/mascot.test.mjs); a paused
// mascot never rolls, so every roll here is a plain one.
const pauseMascot = () => localStorage.setItem('vq-plinkwell-robot-motion-paused', 'true');

test('a roll tumbles, ignores a second press, and installs three different sounds', async () => {
  const { context, page, frame, errors } = await openStudio(browser, { init: pauseMascot });
  try {
    assert.equal(
      await frame.locator('#dice-status').textContent(),
      '用途や音色、高さ、長さを変えて、タイプの違う3案を出します。',
    );
    assert.equal(await frame.locator('#dice-panel .die').getAttribute('data-face'), '5');
    // A paused page clock: time moves only when the test moves it.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await frame.click('#dice-roll');
    assert.equal(await frame.locator('#dice-status').textContent(), 'サイコロを振っています…');
    assert.equal(await frame.locator('#dice-roll').getAttribute('aria-disabled'), 'true');
    assert.match(await frame.locator('#dice-panel .die').getAttribute('class'), /\brolling\b/);
    const faces = [];
    for (let step = 0; step < 3; step++) {
      await page.clock.runFor(75);
      faces.push(Number(await frame.locator('#dice-panel .die').getAttribute('data-face')));
    }
    assert.deepEqual(faces, [6, 1, 2], 'the face advances by one every 75 ms and wraps after 6');
    await frame.click('#dice-roll', { force: true }); // a second press during the roll
    await page.clock.runFor(484 - 225);
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#01', 'still rolling at 484 ms');
    await page.clock.runFor(1);
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#02');
    await page.clock.runFor(1000);
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#02', 'the ignored press rolled nothing');

    const status = await frame.locator('#dice-status').textContent();
    // Purpose and voice labels may themselves hold "・" (ヒット・被弾, DPCM風・差分ステップ), so
    // the purposes are read from the dock line and each candidate's part must start with one.
    const match = status.match(/^出目 ([1-6])：A (.+) ／ B (.+) ／ C (.+)$/);
    assert.ok(match, status);
    const dock = await frame.locator('#dock-generated').textContent();
    const dockMatch = dock.match(/^#02 · サイコロで生成（出目 ([1-6])）：(.+) \/ (.+) \/ (.+)$/);
    assert.ok(dockMatch, dock);
    assert.equal(dockMatch[1], match[1]);
    const purposes = dockMatch.slice(2, 5);
    purposes.forEach((purpose, i) =>
      assert.ok(match[i + 2].startsWith(`${purpose}・`), `${match[i + 2]} names ${purpose}`),
    );
    assert.equal(new Set(purposes).size, 3, 'any purpose gives three different purposes');
    assert.equal(await frame.locator('#dice-panel .die').getAttribute('data-face'), match[1]);
    assert.equal(await frame.locator('#dice-roll').getAttribute('aria-disabled'), 'false');
    assert.equal(await frame.locator('#mode').textContent(), 'サイコロで生成');
    assert.equal(
      await frame.locator('#status').textContent(),
      'ランダムな新しい3案です。キープ音とサウンド設定はそのままです。',
    );
    const titles = await frame.locator('.make-row .make-row-title').allTextContents();
    const kinds = titles.map((t) => families.find((f) => t.endsWith(` · ${f}`)));
    assert.equal(new Set(kinds).size, 3, `three timbre types: ${titles.join(' | ')}`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('another generator during a roll cancels it; its result never lands', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await frame.click('#dice-roll');
    await frame.click('#generate');
    assert.equal(await frame.locator('#dice-status').textContent(), '別の方法で生成したため、サイコロを止めました。');
    assert.equal(await frame.locator('#dice-roll').getAttribute('aria-disabled'), 'false');
    await page.clock.runFor(2000);
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#02');
    assert.equal(await frame.locator('#mode').textContent(), '新規生成');
  } finally {
    await context.close();
  }
});

test('with reduced motion and a kept purpose the result arrives at once (English)', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, reducedMotion: 'reduce' });
  try {
    const page = await context.newPage();
    await page.goto(pageAddress('studio.en.html'));
    await page.waitForSelector('#cards .candidate', { state: 'attached' });
    await page.selectOption('#kind', 'coin');
    await page.selectOption('#dice-scope', 'locked');
    await page.click('#dice-roll');
    // No rolling text and no wait: the set is there when the click returns.
    assert.equal(await page.locator('#dock-set-no').textContent(), '#02');
    const status = await page.locator('#dice-status').textContent();
    assert.match(status, /^Rolled [1-6]：A Coin \/ Pickup · .+ \/ B Coin \/ Pickup · .+ \/ C Coin \/ Pickup · .+$/);
    const titles = await page.locator('.make-row .make-row-title').allTextContents();
    const patterns = titles.map((t) => t.replace(/ · (Round & low|Sharp outline|Rough & high)$/, ''));
    assert.equal(new Set(patterns).size, 3, `three different patterns: ${titles.join(' | ')}`);
    assert.equal(await page.locator('#mode').textContent(), 'From the dice');
  } finally {
    await context.close();
  }
});
