// The main job by keyboard alone as a screen-reader user meets it, in both editions: the skip
// link past the top bar, every slider named by its caption in Chromium's accessibility tree and
// moved by the arrow keys, and each result spoken once: by the last-action line when nothing on
// screen says it (a new set or a keep in Create, a mix sent to Finish), by the status line or
// notice that does say it otherwise, with the last-action line quiet then.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openEdition, openStudio } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const editions = {
  en: {
    skip: 'Skip to the workspace',
    create: 'Create',
    review: 'Compare & Edit',
    finish: 'Finish',
    makerSliders: { pitch: 'Pitch', length: 'Duration' },
    variation: 'Variation amount',
    editorSliders: [
      'Pitch (semitones)',
      'Duration (ms)',
      'Pitch motion (%)',
      'Attack (ms)',
      'Release (ms)',
      'Low-pass (Hz)',
      'Bitcrush (bits)',
      'Drive (%)',
      'Noise (%)',
      'Echo (%)',
    ],
    keepA: 'Candidate A: keep',
    layerA: 'Layer — Candidate A: add to layers',
    keepB: 'Candidate B: keep',
    editB: 'Candidate B: edit',
    kept: (n) => `Sound kept (${n}/24).`,
    sent: 'M01 sent to Finish.',
    standalone: 'Languages switch in the Plinkwell program. This page was opened on its own.',
  },
  ja: {
    skip: '作業画面へ移動',
    create: '作る',
    review: '比べる・編集',
    finish: '仕上げ',
    makerSliders: { pitch: '高さ', length: '長さ' },
    variation: '派生の変化幅',
    editorSliders: [
      '高さ（半音）',
      '長さ（ms）',
      'ピッチの動き（%）',
      '立ち上がり（ms）',
      '余韻（ms）',
      'ローパス（Hz）',
      'ビットクラッシュ（bit）',
      '歪み（%）',
      'ノイズ（%）',
      'エコー（%）',
    ],
    keepA: '候補 Aをキープ',
    layerA: '候補 Aをレイヤーへ追加',
    keepB: '候補 Bをキープ',
    editB: '候補 Bを編集',
    kept: (n) => `単音をキープしました（${n}/24）。`,
    sent: 'M01 を仕上げへ送りました。',
    standalone: '言語の切り替えはPlinkwellのプログラムで行えます。このページは単独で開かれています。',
  },
};

const focusedName = (page) => page.evaluate(() => document.activeElement?.textContent?.trim());

/** Focuses a control as Tab would reach it and presses Enter on it. */
async function press(locator) {
  await locator.focus();
  await locator.press('Enter');
}

/** Waits for the last-action line to show `shown` and answers whether it speaks it. */
async function lastAction(page, shown) {
  const line = page.locator('#dock-generated');
  await page.waitForFunction((want) => document.getElementById('dock-generated').textContent.includes(want), shown);
  return line.getAttribute('aria-live');
}

for (const [lang, t] of Object.entries(editions)) {
  test(`${lang}: the skip link, the page heading and the language button opened on its own`, async () => {
    const { context, page, errors } = await openEdition(browser, lang);
    try {
      await page.keyboard.press('Tab');
      assert.equal(await focusedName(page), t.skip, 'the first Tab stop is the skip link');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'make-title');
      assert.equal(await page.getByRole('heading', { level: 1 }).textContent(), 'Plinkwell');

      // Another workspace: the link goes to that one's heading.
      await press(page.locator('[data-workspace="finish"]'));
      await page.locator('.skip-link').focus();
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'finish-title');

      const language = page.locator('#language-switch');
      assert.equal(await language.getAttribute('aria-disabled'), 'true');
      assert.equal(await language.getAttribute('title'), t.standalone);
      await press(language);
      await page.locator('#work-note').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#work-note-text').textContent(), t.standalone);
      assert.equal(await page.locator('html').getAttribute('lang'), lang, 'the edition stays');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${lang}: every slider has its caption as its name and moves with the arrow keys`, async () => {
    const { context, page, errors } = await openEdition(browser, lang);
    try {
      for (const [id, name] of Object.entries(t.makerSliders)) {
        const slider = page.getByRole('slider', { name, exact: true });
        assert.equal(await slider.getAttribute('id'), id);
        const before = Number(await slider.inputValue());
        await slider.focus();
        await slider.press('ArrowRight');
        assert.ok(Number(await slider.inputValue()) > before, `${id} moved`);
        assert.notEqual(await page.locator(`#${id}-readout`).textContent(), '', `${id} shows its value`);
      }

      await press(page.locator('[data-workspace="review"]'));
      const variation = page.getByRole('slider', { name: t.variation, exact: true });
      assert.equal(await variation.getAttribute('id'), 'variation');
      await variation.focus();
      await variation.press('ArrowLeft');
      assert.equal(await variation.inputValue(), '60');

      await press(page.getByRole('button', { name: t.editB, exact: true }));
      await page.locator('#edit-params input[type="range"]').first().waitFor();
      const snapshot = await page.locator('#edit-params').ariaSnapshot();
      const ids = await page.locator('#edit-params input[type="range"]').evaluateAll((nodes) => nodes.map((n) => n.id));
      assert.equal(ids.length, 12);
      for (const [i, name] of t.editorSliders.entries()) {
        assert.equal(await page.getByRole('slider', { name, exact: true }).getAttribute('id'), ids[i], name);
      }
      // The last two take the engine's own captions: each is named by the caption its row shows.
      for (const id of ids.slice(10)) {
        const caption = await page.locator(`.edit-param:has(#${id}) .param-caption`).textContent();
        assert.equal(await page.getByRole('slider', { name: caption, exact: true }).getAttribute('id'), id);
      }
      assert.ok(!/slider(?! ")/.test(snapshot), `an editor slider without a name:\n${snapshot}`);
      const pitch = page.locator('#edit-pitch');
      const start = Number(await pitch.inputValue());
      await pitch.focus();
      await pitch.press('ArrowUp');
      assert.equal(Number(await pitch.inputValue()), start + 1);
      assert.equal(await page.locator('#edit-pitch-readout').textContent(), String(start + 1));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${lang}: each result is spoken once, by the last-action line where nothing else on screen says it`, async () => {
    const { context, page, errors } = await openEdition(browser, lang);
    try {
      // Create: a new set and a keep write the hidden Compare & Edit line; the last action speaks.
      const first = await page.locator('#dock-generated').textContent();
      await press(page.locator('#generate'));
      await page.waitForFunction((was) => document.getElementById('dock-generated').textContent !== was, first);
      assert.equal(await page.locator('#dock-generated').getAttribute('aria-live'), 'polite');
      assert.equal(await page.locator('#status').isVisible(), false);

      await press(page.getByRole('button', { name: t.keepA, exact: true }));
      assert.equal(await lastAction(page, t.kept(1)), 'polite');

      // A layer added from Create raises the notice, which is a status region on screen.
      await press(page.getByRole('button', { name: t.layerA, exact: true }));
      await page.locator('#work-note').waitFor({ state: 'visible' });
      const notice = await page.locator('#work-note-text').textContent();
      assert.equal(await lastAction(page, notice), 'off');

      // Compare & Edit shows its own status line: that one speaks the keep.
      await press(page.locator('[data-workspace="review"]'));
      await press(page.locator('#cards').getByRole('button', { name: t.keepB, exact: true }));
      assert.equal(await lastAction(page, t.kept(2)), 'off');
      assert.ok(await page.locator('#status').isVisible());
      assert.equal(await page.locator('#status').textContent(), t.kept(2));

      // "Send to Finish (M)" writes no status line; the last action speaks it in Finish.
      await press(page.locator('[data-workspace="studio"]'));
      await press(page.locator('#studio-publish'));
      await page.locator('#work-finish').waitFor({ state: 'visible' });
      assert.equal(await lastAction(page, t.sent), 'polite');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'finish-title');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('inside the host page the language button is an ordinary button', async () => {
  const { context, frame, errors } = await openStudio(browser);
  try {
    const language = frame.locator('#language-switch');
    assert.equal(await language.getAttribute('aria-disabled'), null);
    assert.equal(await language.getAttribute('title'), '英語に切り替える');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
