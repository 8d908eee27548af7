// The layer lanes as a user meets them in both editions: twelve lanes, the ruler and the mix's
// controls in one 1280 × 800 window, the mix bar held in reach while scrolling, the play head,
// the pan control's parts apart, kept sounds named by their shelf place, the focus kept through
// every rebuild of the lanes, and names from Chromium's own accessibility tree.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openEdition, openLane } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const rows = (page) => page.locator('#studio-layers .layer');
const editions = ['en', 'ja'];
const words = {
  en: {
    mute: 'Mute',
    solo: 'Solo',
    lock: 'Lock',
    duplicate: 'Duplicate',
    delete: 'Delete',
    add: 'Add a candidate',
    keep: 'Keep',
    more: 'Layer 2: more controls',
  },
  ja: {
    mute: 'ミュート',
    solo: 'ソロ',
    lock: '固定',
    duplicate: '複製',
    delete: '削除',
    add: '候補を追加',
    keep: 'キープ',
    more: 'レイヤー 2 のほかの操作',
  },
};
const mixControls = [
  '#studio-play',
  '#studio-publish',
  '#studio-save',
  '#studio-format',
  '#studio-gain',
  '#studio-peak',
  '#studio-undo',
  '#studio-redo',
  '#studio-wave',
  '#studio-ruler',
];

async function twelveLayers(page) {
  await page.click('[data-workspace="studio"]');
  await page.selectOption('#studio-random-count', '12');
  await page.click('#studio-random');
  await page.waitForFunction(() => document.querySelectorAll('#studio-layers .layer').length === 12);
}

/** Boxes of elements by selector, in viewport coordinates. */
const boxes = (page, selector) =>
  page.locator(selector).evaluateAll((list) =>
    list.map((n) => {
      const r = n.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width };
    }),
  );

/** True when the element is the one drawn at its centre (not under the top bar or off screen). */
const onTop = (page, selector) =>
  page.locator(selector).evaluate((n) => {
    const r = n.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return hit !== null && (hit === n || n.contains(hit) || hit.contains(n));
  });

/** The name Chromium's accessibility tree gives the element. */
async function axName(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    return nodes[0]?.name?.value ?? '';
  } finally {
    await cdp.detach();
  }
}

for (const edition of editions) {
  test(`twelve lanes, the ruler and the mix controls fit 1280 × 800; the mix bar stays in reach (${edition})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition, { viewport: { width: 1280, height: 800 } });
    try {
      await twelveLayers(page);
      await page.evaluate(() => window.scrollTo(0, 0));
      const inside = (b) => b.top >= 0 && b.left >= 0 && b.bottom <= 800 && b.right <= 1280;
      const lanes = await boxes(page, '#studio-layers .layer');
      assert.equal(lanes.length, 12);
      for (const [i, lane] of lanes.entries()) assert.ok(inside(lane), `lane ${i + 1} at ${JSON.stringify(lane)}`);
      for (const selector of mixControls) {
        const [box] = await boxes(page, selector);
        assert.ok(inside(box), `${selector} at ${JSON.stringify(box)}`);
        assert.ok(await onTop(page, selector), `${selector} is covered`);
      }
      // The ruler is the lanes' time scale: it spans the same column as their time-line strips.
      const [ruler] = await boxes(page, '#studio-ruler');
      for (const strip of await boxes(page, '#studio-layers .layer-strip')) {
        assert.ok(
          Math.abs(strip.left - ruler.left) < 1 && Math.abs(strip.right - ruler.right) < 1,
          JSON.stringify({ strip, ruler }),
        );
      }

      // Scrolled to the end of the page, Play, Undo, Redo and the readout are still drawn on top.
      for (const viewport of [
        { width: 1280, height: 800 },
        { width: 640, height: 480 },
      ]) {
        await page.setViewportSize(viewport);
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        for (const selector of ['#studio-play', '#studio-undo', '#studio-redo', '#studio-peak']) {
          assert.ok(await onTop(page, selector), `${selector} out of reach at ${viewport.width} × ${viewport.height}`);
        }
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`the pan control's caption, end marks, slider and readout stay apart, one slider length for all (${edition})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition, { viewport: { width: 1280, height: 800 } });
    try {
      await twelveLayers(page);
      for (const width of [1280, 640]) {
        await page.setViewportSize({ width, height: 800 });
        const parts = await rows(page).evaluateAll((list) =>
          list.map((row) => {
            const pan = row.querySelector('.pan-control');
            const box = (n) => {
              const r = n.getBoundingClientRect();
              return { left: r.left, right: r.right, width: r.width };
            };
            const [caption] = pan.querySelectorAll('.pan-caption');
            const shown = [caption, ...pan.querySelectorAll('.pan-side, input, output, button')].filter(
              (n) => n.getBoundingClientRect().width > 1,
            );
            return {
              parts: shown.map(box),
              slider: box(pan.querySelector('input')).width,
              readout: pan.querySelector('output').textContent,
            };
          }),
        );
        for (const [i, lane] of parts.entries()) {
          for (let k = 1; k < lane.parts.length; k++) {
            assert.ok(
              lane.parts[k].left >= lane.parts[k - 1].right + 2,
              `lane ${i + 1} at ${width}: part ${k} runs into the one before`,
            );
          }
          assert.match(lane.readout, /^(L \d+|R \d+|0)$/);
        }
        assert.equal(
          new Set(parts.map((p) => p.slider)).size,
          1,
          `slider lengths at ${width}: ${parts.map((p) => p.slider)}`,
        );
        assert.ok(parts[0].slider >= 48, `slider length ${parts[0].slider}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`a kept sound added as a layer is named by its shelf place; the source choice is named (${edition})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('.make-row[data-slot="1"] .make-keep');
      await page.click('.make-row[data-slot="2"] .make-keep');
      await page.click('[data-workspace="studio"]');
      assert.equal(await axName(page, '#studio-source'), words[edition].add);
      for (const n of [2, 1]) {
        const option = page.locator('#studio-source option[value^="keep-"]').nth(n - 1);
        await page.selectOption('#studio-source', await option.getAttribute('value'));
        await page.click('#studio-import');
      }
      const names = await rows(page)
        .locator('.layer-name')
        .evaluateAll((l) => l.map((n) => n.value));
      const options = await page.locator('#studio-source option[value^="keep-"]').allTextContents();
      assert.deepEqual(
        names,
        [options[1], options[0]].map((o) => o.slice(0, 48)),
      );
      assert.match(names[0], new RegExp(`^${words[edition].keep} 2 · .+`));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`the focus stays on the same control of the same layer through every change of a lane (${edition})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="studio"]');
      for (let i = 0; i < 3; i++) await page.click('#add-layer');
      const ids = await rows(page).evaluateAll((list) => list.map((r) => r.dataset.layer));
      const focused = () =>
        page.evaluate(() => {
          const a = document.activeElement;
          return {
            layer: a.closest('article.layer')?.dataset.layer ?? null,
            control: a.dataset.focus ?? a.id ?? a.tagName,
          };
        });
      const w = words[edition];
      const second = rows(page).nth(1);
      for (const caption of [w.mute, w.solo, w.lock]) {
        await second.getByRole('button', { name: caption, exact: true }).focus();
        await page.keyboard.press('Enter');
        assert.equal(
          await second.getByRole('button', { name: caption, exact: true }).getAttribute('aria-pressed'),
          'true',
          caption,
        );
        const { layer } = await focused();
        assert.equal(layer, ids[1], caption);
      }
      // A typed gain: Enter keeps the field, Tab then reaches the grip beside it.
      await second.locator('.layer-gain').fill('-12');
      await page.keyboard.press('Enter');
      assert.deepEqual(await focused(), { layer: ids[1], control: 'gain' });
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(), { layer: ids[1], control: 'grip' });
      // Arrow stepping on the grip and in Start (ms) goes on step after step.
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('ArrowUp');
      assert.equal(await second.locator('.layer-gain').inputValue(), '-10');
      assert.deepEqual(await focused(), { layer: ids[1], control: 'grip' });
      // The fold-out's button is named for its lane in the accessibility tree.
      assert.equal(await axName(page, '#studio-layers .layer:nth-child(2) .lane-fold'), w.more);
      await openLane(second);
      assert.equal(await second.locator('.lane-fold').getAttribute('aria-expanded'), 'true');
      await second.locator('.layer-start').focus();
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('ArrowUp');
      assert.equal(await second.locator('.layer-start').inputValue(), '2');
      assert.deepEqual(await focused(), { layer: ids[1], control: 'start' });

      // Duplicate keeps the focus on the original's button; Delete hands it to the lane that
      // takes the deleted one's place, opening that lane's fold-out.
      await second.getByRole('button', { name: w.duplicate, exact: true }).focus();
      await page.keyboard.press('Enter');
      assert.equal(await rows(page).count(), 4);
      assert.deepEqual(await focused(), { layer: ids[1], control: 'duplicate' });
      const copy = await rows(page).nth(2).getAttribute('data-layer');
      await second.getByRole('button', { name: w.delete, exact: true }).focus();
      await page.keyboard.press('Enter');
      assert.deepEqual(await focused(), { layer: copy, control: 'delete' });
      // The last lane's Delete hands the focus back to the lane before it.
      const last = rows(page).nth(2);
      await openLane(last);
      await last.getByRole('button', { name: w.delete, exact: true }).focus();
      await page.keyboard.press('Enter');
      assert.deepEqual(await focused(), { layer: copy, control: 'delete' });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('a rename renders nothing: the mix plays on; the play head follows the mix on the ruler', async () => {
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    await page.click('[data-workspace="studio"]');
    await page.click('#add-layer');
    await page.click('#add-layer');
    // A late start makes the mix five seconds long, so it plays while the test works.
    await openLane(rows(page).nth(1));
    await rows(page).nth(1).locator('.layer-start').fill('5000');
    await rows(page).nth(1).locator('.layer-start').press('Enter');
    const readout = await page.locator('#studio-peak').textContent();
    assert.ok(await page.locator('#studio-playhead').isHidden());
    await page.click('#studio-play');
    await page.waitForFunction(() => document.getElementById('studio-play').getAttribute('aria-pressed') === 'true');
    await page.waitForFunction(
      () =>
        !document.getElementById('studio-playhead').hidden &&
        parseFloat(document.getElementById('studio-playhead').style.left) > 0,
    );
    const first = parseFloat(await page.locator('#studio-playhead').evaluate((n) => n.style.left));
    await page.waitForFunction((at) => parseFloat(document.getElementById('studio-playhead').style.left) > at, first);

    await rows(page).nth(0).locator('.layer-name').fill('Kick');
    await rows(page).nth(0).locator('.layer-name').press('Enter');
    assert.equal(await page.locator('#studio-play').getAttribute('aria-pressed'), 'true', 'the rename stopped the mix');
    assert.equal(await page.locator('#studio-peak').textContent(), readout);
    assert.equal(await rows(page).nth(0).locator('.layer-clip-name').textContent(), 'Kick');
    await page.click('#studio-play');
    assert.ok(await page.locator('#studio-playhead').isHidden(), 'the play head goes when the mix stops');
    await page.click('#studio-undo');
    assert.equal(
      await rows(page).nth(0).locator('.layer-name').inputValue(),
      'New layer',
      'the rename is one undo step',
    );
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
