// The activity log: lines written by either edition shown in the other's language, reports of
// one event-loop turn merged on the host page, and the "Last action" line following what the
// user does, in both editions.
import assert from 'node:assert/strict';
import { dirname, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { launch, openStudio, pageAddress } from './harness.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

const coreModule =
  process.env.PLINKWELL_CORE_WASM ?? resolve(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');

/** Loads a DOM-free TypeScript module of the page into node, with the sound core it may need
 *  (the purpose labels come from the core's tables): `loadCore` is exported beside it. */
async function importTs(path) {
  const built = await esbuild.build({
    stdin: {
      contents:
        `export * from ${JSON.stringify(resolve(root, path))};\n` +
        `export { loadCore } from ${JSON.stringify(resolve(root, 'studio/bindings/core/loader.ts'))};`,
      resolveDir: root,
      loader: 'ts',
    },
    alias: { 'plinkwell-core-wasm': coreModule },
    bundle: true,
    format: 'esm',
    platform: 'node',
    write: false,
    logLevel: 'warning',
  });
  return import(`data:text/javascript;base64,${Buffer.from(built.outputFiles[0].text).toString('base64')}`);
}

test('catalogue lines of one edition are shown in the other language; everything else as written', async () => {
  const { translateActivity, loadCore } = await importTs('studio/state/activity-translation.ts');
  await loadCore();
  const cases = [
    // [raw line, target language, shown text]
    ['M01 sent to Finish.', 'ja', 'M01 を仕上げへ送りました。'],
    ['M01 を仕上げへ送りました。', 'en', 'M01 sent to Finish.'],
    ['#03 · Jump: three new sounds ready.', 'ja', '#03 · ジャンプの3案を用意しました。'],
    ['#12 · 前の3案に戻しました。', 'en', '#12 · Restored the previous three candidates.'],
    [
      'Random arrangement · Explosion · 3 layers: Attack → Low body → Tail 2. Use Undo to restore the previous mix.',
      'ja',
      'ランダム構成 · 爆発 · 3層：アタック → 低音の芯 → 余韻 2。「元に戻す」で前のミックスを復元できます。',
    ],
    ['Mix M gain: -3.50 dB', 'ja', 'Mのゲイン：-3.50 dB'],
    ['Shared gain limited to −2.5 dB.', 'ja', '上限を超えるため、共通ゲインを −2.5 dB に抑えました。'],
    ['My Boss Layer added.', 'ja', 'My Boss Layerを追加しました。'],
    [
      '#04 · From the dice (rolled 6): Coin / Pickup / Warp / Motor Start / Stop',
      'ja',
      '#04 · サイコロで生成（出目 6）：コイン・取得 / ワープ / 機械の始動・停止',
    ],
    [
      'Open Menu: opened the layers for editing. Use Undo to restore the previous mix.',
      'ja',
      'メニューを開く のレイヤーを開きました。直前のミックスは「元に戻す」で復元できます。',
    ],
    ['候補 B に編集を反映しました。', 'en', 'Edits applied to candidate B.'],
    ['単音をキープしました（3/24）。', 'en', 'Sound kept (3/24).'],
    // A layer name that is no role stays as written inside the translated template.
    ['Auto layer “Attack → Zap 2”: edits applied.', 'ja', '自動レイヤー「アタック → Zap 2」に詳細編集を反映しました。'],
    // Lines of the target language stay, even when they also match a rule of the other one.
    ['WAV export: 44.1 kHzを追加しました。', 'ja', 'WAV export: 44.1 kHzを追加しました。'],
    ['WAV download started.', 'en', 'WAV download started.'],
    // Outside the catalogue: an unknown purpose, a slot that is no candidate, free text.
    ['Bloop: three new sounds ready.', 'ja', 'Bloop: three new sounds ready.'],
    ['Edits applied to candidate D.', 'ja', 'Edits applied to candidate D.'],
    ['ばらける破片', 'en', 'ばらける破片'],
    ['', 'en', ''],
    [null, 'ja', ''],
  ];
  for (const [raw, language, shown] of cases)
    assert.equal(translateActivity(raw, language), shown, `${raw} → ${language}`);
});

test('reports made in one event-loop turn reach the history as one, with the last text', async () => {
  const { activityRequests } = await importTs('page/activity-requests.ts');
  const recorded = [];
  const report = activityRequests((request) => recorded.push({ ...request }));
  const studio = { name: 'studio' };
  for (let i = 1; i <= 10; i++) report(studio, `line ${i}`, i === 4);
  assert.deepEqual(recorded, [], 'nothing is recorded before the turn ends');
  await Promise.resolve();
  assert.deepEqual(recorded, [{ source: studio, text: 'line 10', checkpoint: true }]);

  report(studio, 'next action', false);
  await Promise.resolve();
  assert.deepEqual(recorded.at(-1), { source: studio, text: 'next action', checkpoint: false });

  // A report from another document takes the waiting one's place.
  const other = { name: 'other' };
  report(studio, 'old document', true);
  report(other, 'new document', false);
  await new Promise((done) => setTimeout(done, 0));
  assert.deepEqual(recorded.slice(2), [{ source: other, text: 'new document', checkpoint: false }]);
});

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const lastAction = (frame) =>
  frame.evaluate(() => {
    const line = document.getElementById('dock-generated');
    return {
      line: line.textContent,
      full: document.getElementById('latest-log-full').textContent,
      highlighted: line.classList.contains('activity-arrived'),
    };
  });

test('the Japanese edition: the last-action line follows generating and downloading', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    assert.equal(await frame.locator('.last-action-caption').textContent(), '直前の操作');
    const first = await lastAction(frame);
    assert.match(first.line, /^#01 · .+の3案を用意しました。$/);
    await frame.click('#generate');
    const second = await lastAction(frame);
    assert.match(second.line, /^#02 · .+の3案を用意しました。$/);
    assert.equal(second.full, second.line);
    assert.equal(second.highlighted, true);

    await frame.click('[data-workspace="review"]');
    await Promise.all([
      page.waitForEvent('download'),
      frame.click('#cards .candidate:first-child button:has-text("↓ WAV")'),
    ]);
    assert.equal((await lastAction(frame)).line, 'WAVのダウンロードを開始しました。');
    await frame.click('.last-action summary');
    assert.equal(await frame.locator('#latest-log-full').textContent(), 'WAVのダウンロードを開始しました。');
    assert.equal(await frame.locator('#latest-log-full').isVisible(), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the English edition on its own: lines in English, no highlight when less motion is asked for', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, reducedMotion: 'reduce' });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pageAddress('studio.en.html'));
    await page.waitForSelector('#cards .candidate', { state: 'attached' });
    assert.equal(await page.locator('.last-action-caption').textContent(), 'Last action');
    assert.match((await lastAction(page)).line, /^#01 · .+: three new sounds ready\.$/);
    await page.click('#generate');
    const now = await lastAction(page);
    assert.match(now.line, /^#02 · .+: three new sounds ready\.$/);
    assert.equal(now.highlighted, false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
