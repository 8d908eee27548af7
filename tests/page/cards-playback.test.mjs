// Three candidate cards with waveforms drawn for the display density; one sound at a time.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { downloadFrom, launch, openStudio, readWave } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** Per card: backing size, layout size, and how many pixels carry the card's own ink. */
function inkedCanvases(frame, selector) {
  return frame.evaluate(
    (sel) =>
      [...document.querySelectorAll(sel)].map((canvas) => {
        const ink = getComputedStyle(canvas.closest('[style]')).getPropertyValue('--ink').trim();
        const [r, g, b] = [1, 3, 5].map((i) => parseInt(ink.slice(i, i + 2), 16));
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let inked = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          if (
            pixels[i + 3] > 200 &&
            Math.abs(pixels[i] - r) < 8 &&
            Math.abs(pixels[i + 1] - g) < 8 &&
            Math.abs(pixels[i + 2] - b) < 8
          )
            inked++;
        }
        return {
          width: canvas.width,
          height: canvas.height,
          layoutWidth: canvas.clientWidth,
          layoutHeight: canvas.clientHeight,
          inked,
        };
      }),
    selector,
  );
}

test('three cards A, B, C show waveforms drawn at the device pixel ratio', async () => {
  const { context, frame, errors } = await openStudio(browser, { deviceScaleFactor: 2 });
  try {
    await frame.click('[data-workspace="review"]');
    const labels = await frame.locator('#cards .card-meta').allTextContents();
    assert.deepEqual(labels, ['候補 A', '候補 B', '候補 C']);
    const canvases = await inkedCanvases(frame, '#cards canvas');
    assert.equal(canvases.length, 3);
    for (const c of canvases) {
      assert.equal(c.width, Math.round(c.layoutWidth * 2));
      assert.equal(c.height, Math.round(c.layoutHeight * 2));
      assert.ok(c.inked > 200, `a card wave is nearly blank (${c.inked} inked pixels)`);
    }
    assert.match(await frame.locator('#review-wave-scale').textContent(), /^同じ時間軸：0〜\d+ ms$/);
    // Create's rows were drawn while shown at start; the dock waves likewise.
    for (const c of await inkedCanvases(frame, '.dock-wave')) assert.ok(c.inked > 20);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('play toggles, one sound plays at a time, and a sound plays to its end', async () => {
  const { context, frame } = await openStudio(browser);
  try {
    // Long sounds, so that none ends by itself between two clicks of the test.
    await frame.selectOption('#kind', 'countdown');
    await frame.locator('#length').fill('200');
    await frame.click('#generate');
    await frame.waitForFunction(() => document.getElementById('dock-set-no').textContent === '#02');
    await frame.click('[data-workspace="review"]');
    const playA = frame.locator('#cards .candidate >> nth=0 >> button.play');
    const playB = frame.locator('#cards .candidate >> nth=1 >> button.play');
    const dockA = frame.locator('.dock-play[data-play="0"]');
    await playA.click();
    await frame.waitForFunction(
      () => document.querySelector('#cards .candidate button.play').getAttribute('aria-pressed') === 'true',
    );
    assert.equal(await playA.textContent(), '■ 停止');
    assert.equal(await dockA.locator('.dock-play-label').textContent(), '■ A');
    assert.match(await frame.locator('#status').textContent(), /^試聴中：.+ · .+ · \d+ ms$/);
    assert.equal(await frame.locator('#cards .candidate >> nth=0').getAttribute('class'), 'candidate playing');
    assert.equal(await frame.locator('#dock-play-state').textContent(), 'A 再生中');

    await playB.click();
    await frame.waitForFunction(
      () => document.querySelectorAll('#cards .candidate button.play')[1].getAttribute('aria-pressed') === 'true',
    );
    const pressed = await frame
      .locator('[data-play][aria-pressed="true"]')
      .evaluateAll((nodes) => nodes.map((n) => n.dataset.play));
    assert.deepEqual([...new Set(pressed)], ['1'], 'only B is marked playing');
    assert.equal(await playA.textContent(), '▶ 試聴');
    assert.match(await frame.locator('#status').textContent(), /^試聴中：/, 'switching shows no stop message');

    await playB.click();
    assert.equal(await frame.locator('#status').textContent(), '試聴を停止しました。');
    assert.equal(await frame.locator('[data-play][aria-pressed="true"]').count(), 0);
    assert.equal(await frame.locator('#dock-play-state').textContent(), 'B 試聴済');

    await dockA.click();
    await frame.waitForFunction(() => document.getElementById('status').textContent === '試聴が終わりました。', null, {
      timeout: 6000,
    });
    assert.equal(await frame.locator('[data-play][aria-pressed="true"]').count(), 0);
  } finally {
    await context.close();
  }
});

// The audio output stays suspended, as in a web view without a sound server.
const suspendedAudio = () => {
  AudioContext.prototype.resume = function resume() {
    return Promise.resolve();
  };
  Object.defineProperty(AudioContext.prototype, 'state', { get: () => 'suspended' });
};

test('without audio output the studio says so calmly and keeps working', async () => {
  const { context, page, frame, errors } = await openStudio(browser, { init: suspendedAudio });
  try {
    await frame.click('[data-workspace="review"]');
    await frame.locator('#cards .candidate >> nth=0 >> button.play').click();
    await frame.waitForFunction(
      () => document.getElementById('status').textContent.startsWith('試聴できませんでした'),
      null,
      { timeout: 6000 },
    );
    assert.equal(
      await frame.locator('#status').textContent(),
      '試聴できませんでした。ブラウザの音声設定を確認してください。',
    );
    assert.equal(await frame.locator('[data-play][aria-pressed="true"]').count(), 0);
    const { path } = await downloadFrom(page, frame, '#cards .candidate >> nth=0 >> text=↓ WAV');
    assert.equal(readWave(path).rate, 48000);
    await frame.click('[data-workspace="make"]');
    await frame.click('#generate');
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#02');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
