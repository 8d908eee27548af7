// Every place the Junkbot appears, at 1x and 2x device pixels, saved under
// test-results/mascot/ for a look: the card awaiting and with a result, the patrol rail, the
// profile, the headphones in Compare & Edit (listening while a sound plays), the nap in
// Layer, the packing scene in Finish after a download, and the guest beside the die. The
// robot's canvases hold a whole number of device pixels per art pixel.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launch, openStudio, pageAddress } from './harness.mjs';

const out = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../test-results/mascot');

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(out, { recursive: true });
});
after(async () => {
  await browser?.close();
});

async function openPage(dpr, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 900 },
    deviceScaleFactor: dpr,
    ...options,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress('studio.en.html'));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  return { context, page, errors };
}

/** Every robot canvas: backing store = CSS size × dpr, in whole multiples of its art cell. */
async function crisp(page, dpr) {
  const sizes = await page
    .locator('canvas[data-pose]')
    .evaluateAll((nodes) =>
      nodes
        .filter((c) => c.offsetParent !== null)
        .map((c) => ({ w: c.width, h: c.height, cssW: parseFloat(c.style.width), cssH: parseFloat(c.style.height) })),
    );
  assert.ok(sizes.length > 0);
  for (const s of sizes) {
    assert.equal(s.w, Math.round(s.cssW * dpr), JSON.stringify(s));
    assert.equal(s.w % 24, 0, `whole device pixels per art pixel: ${JSON.stringify(s)}`);
    assert.equal(s.h % 30, 0, JSON.stringify(s));
  }
}

const shot = (locator, name, dpr) =>
  locator.screenshot({ path: join(out, `${name}-${dpr}x.png`), animations: 'disabled' });
const pose = (page, selector) => page.locator(`${selector} canvas[data-pose]`).first().getAttribute('data-pose');

// The scenes each picture is taken of, waited for rather than timed.
const cardOffered = (page) =>
  page.waitForFunction(() => {
    const card = document.getElementById('junkbot');
    const shown = card?.querySelector('canvas[data-pose]')?.dataset.pose;
    return card?.dataset.state === 'awaiting' && (shown === 'idle' || shown === 'listen');
  });
const cardAnswered = (page) =>
  page.waitForFunction(() => {
    const prop = document.getElementById('junkbot-prop');
    return (
      document.getElementById('junkbot')?.dataset.state === 'result' &&
      document.getElementById('junkbot-talk')?.hidden === false &&
      (!prop || prop.hidden || !prop.classList.contains('running'))
    );
  });
const patrolWalking = (page) =>
  page.waitForFunction(() => {
    const rail = document.getElementById('robot-patrol')?.getBoundingClientRect();
    const walker = document.getElementById('robot-walker');
    const box = walker?.getBoundingClientRect();
    return (
      walker?.querySelector('canvas[data-pose]')?.dataset.pose === 'walk' &&
      rail &&
      box.width > 0 &&
      box.left >= rail.left &&
      box.right <= rail.right
    );
  });

for (const dpr of [1, 2]) {
  test(`${dpr}x: the card, the patrol and the profile in Make`, async () => {
    const { context, page, errors } = await openPage(dpr);
    try {
      await page.selectOption('#word-input-mode', 'sentence');
      await page.fill('#sentence-input', 'hello world');
      await page.click('#word-generate');
      await cardOffered(page);
      await shot(page.locator('#junkbot'), 'card-awaiting', dpr);
      await page.click('#junkbot-generate');
      await cardAnswered(page);
      await shot(page.locator('#junkbot'), 'card-result', dpr);
      await crisp(page, dpr);
      await page.click('#junkbot-picture');
      await page.waitForSelector('#robot-profile[open]', { state: 'visible' });
      await shot(page.locator('#robot-profile'), 'profile', dpr);
      await page.keyboard.press('Escape');
      await page.fill('#sentence-input', 'a beep');
      await page.click('#robot-patrol-toggle');
      assert.equal(await pose(page, '#robot-patrol'), 'park');
      await shot(page.locator('#robot-patrol'), 'patrol-parked', dpr);
      await page.click('#robot-patrol-toggle');
      await patrolWalking(page);
      await shot(page.locator('#robot-patrol'), 'patrol-walking', dpr);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${dpr}x: headphones, the nap, the packing scene and the dice guest`, async () => {
    const { context, page, errors } = await openPage(dpr);
    try {
      await shot(page.locator('#dice-panel .dice-stage'), 'dice-guest', dpr);
      await page.click('nav [data-workspace="review"]');
      assert.equal(await pose(page, '.robot-spot-review'), 'headphones');
      await shot(page.locator('.robot-spot-review'), 'review-headphones', dpr);
      await page.locator('#cards .candidate [data-play]').first().click();
      await page.waitForFunction(
        () => document.querySelector('.robot-spot-review canvas')?.dataset.pose === 'listen',
        null,
        { timeout: 3000 },
      );
      await shot(page.locator('.robot-spot-review'), 'review-listening', dpr);
      await page.click('.dock-stop');
      await page.click('nav [data-workspace="studio"]');
      await page.click('.dock-play[data-play="2"]');
      await page.waitForFunction(
        () => document.querySelector('.robot-spot-nap canvas')?.dataset.pose === 'listen',
        null,
        { timeout: 3000 },
      );
      await page.click('.dock-stop');
      assert.equal(await pose(page, '.robot-spot-nap'), 'nap');
      await shot(page.locator('.robot-spot-nap'), 'layer-nap', dpr);
      await page.click('#robot-nap');
      assert.equal(await pose(page, '.robot-spot-nap'), 'napAwake', 'awake while its profile is open');
      assert.equal(await page.locator('#robot-profile-quip').textContent(), 'YOU CALLED? I WAS NOT ASLEEP.');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.querySelector('.robot-spot-nap canvas')?.dataset.pose === 'nap');
      await page.click('nav [data-workspace="finish"]');
      await shot(page.locator('.robot-spot-ship'), 'finish-idle', dpr);
      await crisp(page, dpr);
      // a candidate's WAV saved while Finish is shown
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.evaluate(() => document.querySelector('#cards .candidate .card-actions button:nth-child(2)').click()),
      ]);
      assert.match(download.suggestedFilename(), /\.wav$/);
      assert.equal(await page.locator('#robot-ship-stamp').isVisible(), true);
      assert.equal(await page.locator('#robot-ship-stamp').textContent(), 'DISPATCH QUEUED');
      assert.equal(await pose(page, '.robot-spot-ship'), 'pack');
      await shot(page.locator('.robot-spot-ship'), 'finish-packing', dpr);
      await page.waitForFunction(() => document.getElementById('robot-ship-stamp')?.hidden, null, { timeout: 3000 });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('shipping: 1,500 ms, only in Finish, a still stamp when paused, cleared on leaving', async () => {
  const { context, page, errors } = await openPage(1);
  try {
    const save = () =>
      Promise.all([
        page.waitForEvent('download'),
        page.evaluate(() => document.querySelector('#cards .candidate .card-actions button:nth-child(2)').click()),
      ]);
    await save();
    await page.click('nav [data-workspace="finish"]');
    assert.equal(await page.locator('#robot-ship-stamp').isHidden(), true, 'a download outside Finish ships nothing');
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await save();
    assert.equal(await page.locator('#robot-ship-stamp').isVisible(), true);
    await page.clock.runFor(1495);
    assert.equal(await page.locator('#robot-ship-stamp').isVisible(), true);
    await page.clock.runFor(10);
    assert.equal(await page.locator('#robot-ship-stamp').isHidden(), true);
    await page.click('#robot-ship-toggle');
    await save();
    assert.equal(await page.locator('#robot-ship-stamp').isVisible(), true, 'the stamp shows while paused');
    assert.equal(await pose(page, '.robot-spot-ship'), 'idle', 'without the packing animation');
    await page.click('nav [data-workspace="make"]');
    assert.equal(await page.locator('#robot-ship-stamp').isHidden(), true, 'leaving Finish clears it');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('inside the host page the patrol starts once the studio is shown, and leaps away from an offer', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    await frame.waitForFunction(() => document.getElementById('robot-patrol')?.dataset.phase === 'walking', null, {
      timeout: 5000,
      polling: 100,
    });
    // walk well inside the rail, then call the robot
    await frame.waitForFunction(
      () => {
        const walker = document.getElementById('robot-walker');
        const track = walker?.parentElement;
        if (!walker || !track) return false;
        const x = walker.getBoundingClientRect().left - track.getBoundingClientRect().left;
        return x > 40 && x < track.clientWidth - 100;
      },
      null,
      { timeout: 15000, polling: 100 },
    );
    await frame.fill('#word-sfx', 'dazizVQ');
    await frame.click('#word-generate');
    assert.equal(await frame.locator('#robot-patrol').getAttribute('data-phase'), 'leaping');
    await frame.waitForFunction(() => document.getElementById('robot-patrol')?.dataset.phase === 'off', null, {
      timeout: 2000,
      polling: 50,
    });
    assert.equal(await frame.locator('#robot-walker').isHidden(), true);
    assert.equal(await frame.locator('#junkbot-line').textContent(), '呼ビマシタカ。');
    assert.deepEqual(errors, []);
    void page;
  } finally {
    await context.close();
  }
});

test('a narrow window puts the rail before the text panel; a packing robot out of sight floats instead', async () => {
  const { context, page, errors } = await openPage(1, { viewport: { width: 600, height: 900 } });
  try {
    assert.equal(
      await page.evaluate(() => document.getElementById('robot-patrol')?.nextElementSibling?.id),
      'text-form',
    );
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.waitForFunction(() =>
      document.getElementById('robot-patrol')?.parentElement?.classList.contains('workspace-head'),
    );
    // a window so short that the packing robot sits below its bottom edge
    await page.setViewportSize({ width: 1280, height: 160 });
    await page.click('nav [data-workspace="finish"]');
    await Promise.all([
      page.waitForEvent('download'),
      page.evaluate(() => document.querySelector('#cards .candidate .card-actions button:nth-child(2)').click()),
    ]);
    assert.equal(await page.locator('#robot-ship-stamp').isHidden(), true);
    assert.equal(await page.locator('#robot-ship-float').isVisible(), true);
    await page.waitForFunction(() => document.getElementById('robot-ship-float')?.hidden, null, { timeout: 3000 });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
