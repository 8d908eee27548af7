// The project file and Finish: save an arrangement, open it again and hear the same mix (the
// downloaded WAVs compared), the CLI renders the same file to the same bytes, refused files
// change nothing, and mix M's level and WAV.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { downloadFrom, launch, openEdition, readWave, openLane } from './harness.mjs';

const cli =
  process.env.PLINKWELL_CLI ?? resolve(dirname(fileURLToPath(import.meta.url)), '../../build/cli/plinkwell-cli');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const rows = (page) => page.locator('#studio-layers .layer');
const status = (page) => page.locator('#studio-status').textContent();
const rowValues = (page) =>
  rows(page).evaluateAll((list) => list.map((r) => [...r.querySelectorAll('input')].map((i) => i.value)));

/** Opens a file through the chooser and waits for the studio status line to answer. */
async function chooseFile(page, path) {
  await page.locator('#studio-status').evaluate((n) => {
    n.textContent = '';
  });
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#project-open')]);
  await chooser.setFiles(path);
  await page.waitForFunction(() => document.getElementById('studio-status').textContent !== '');
}

test('save, reopen and hear the same mix; the CLI renders the same bytes; Finish levels and exports (English)', async () => {
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    await page.click('[data-workspace="studio"]');
    await page.selectOption('#studio-random-count', '4');
    await page.click('#studio-random');
    await page.selectOption('#studio-source', '2');
    await page.click('#studio-import');
    await rows(page).nth(1).getByRole('button', { name: 'Mute', exact: true }).click();
    await openLane(rows(page).nth(2));
    await rows(page).nth(2).locator('.layer-start').fill('120');
    await rows(page).nth(2).locator('.layer-start').press('Enter');
    await page.locator('#studio-gain').fill('-3');
    await page.locator('#studio-gain').press('Enter');

    const mix = await downloadFrom(page, page, '#studio-save');
    assert.equal(mix.name, 'vq-retro-mix-stereo.wav');
    const project = await downloadFrom(page, page, '#project-save');
    assert.equal(project.name, 'vq-retro-project.json');
    assert.equal(await status(page), 'Editable project download started.');
    const saved = JSON.parse(readFileSync(project.path, 'utf8'));
    assert.deepEqual(Object.keys(saved), ['app', 'version', 'layers', 'gain', 'format']);
    assert.equal(saved.layers.length, 5);
    const shown = await rowValues(page);

    // Change everything, then open the file: the same rows and the same mix bytes.
    await page.click('#clear-studio');
    await chooseFile(page, project.path);
    assert.equal(await status(page), 'Project opened. Undo restores the previous mix.');
    assert.deepEqual(await rowValues(page), shown);
    const again = await downloadFrom(page, page, '#studio-save');
    assert.ok(readFileSync(again.path).equals(readFileSync(mix.path)), 'the reopened mix is byte-identical');
    const wave = readWave(again.path);
    assert.equal(wave.channels, 2);
    await page.click('#studio-undo');
    assert.equal(await rows(page).count(), 0, 'opening is one undo step');
    await page.click('#studio-redo');

    assert.ok(existsSync(cli), `${cli} is missing: run bash scripts/build-native.sh`);
    const out = join(mkdtempSync(join(tmpdir(), 'plinkwell-mix-')), 'cli.wav');
    execFileSync(cli, ['mix', project.path, '-o', out]);
    assert.ok(readFileSync(out).equals(readFileSync(mix.path)), 'plinkwell-cli mix gives the studio download');

    // At another export setting (the panel's "WAV settings"), the CLI agrees at that setting.
    await page.click('.studio-panel .export-shortcut');
    await page.selectOption('#wav-rate', '22050');
    await page.selectOption('#wav-depth', '24');
    await page.click('#wav-apply');
    const resampled = await downloadFrom(page, page, '#studio-save');
    assert.deepEqual(readWave(resampled.path), {
      channels: 2,
      rate: 22050,
      width: 3,
      frames: readWave(resampled.path).frames,
    });
    const resampledOut = join(mkdtempSync(join(tmpdir(), 'plinkwell-mix-')), 'cli.wav');
    execFileSync(cli, ['mix', project.path, '-o', resampledOut, '--rate', '22050', '--depth', '24']);
    assert.ok(
      readFileSync(resampledOut).equals(readFileSync(resampled.path)),
      'the CLI at 22.05 kHz / 24-bit gives the same bytes',
    );
    await page.click('.studio-panel .export-shortcut');
    await page.click('#wav-reset');
    await page.click('#wav-apply');

    // Finish: send, a typed level, normalise, reset, export.
    await page.click('#studio-publish');
    assert.ok(await page.locator('#mix-review').isVisible());
    assert.match(await page.locator('#mix-review-info').textContent(), /^M01 · 5 layers · \d+ ms · STEREO$/);
    assert.ok(await page.locator('#finish-gain-reset').isDisabled());
    await page.locator('#finish-gain-db').fill('-6');
    await page.locator('#finish-gain-db').press('Enter');
    assert.equal(await page.locator('#finish-level-note').textContent(), 'Mix M gain: -6.00 dB');
    await page.locator('#finish-gain-db').fill('-80');
    await page.locator('#finish-gain-db').press('Enter');
    assert.equal(await page.locator('#finish-level-note').textContent(), 'Mix M gain: -60.00 dB');
    await page.locator('#finish-gain-db').fill('90');
    await page.locator('#finish-gain-db').press('Enter');
    assert.equal(
      await page.locator('#finish-level-note').textContent(),
      'Gain limited so the sample peak stays at or below −0.1 dBFS.',
    );
    assert.equal(await page.locator('#finish-peak-readout').textContent(), 'Peak -0.10 dBFS');
    await page.click('#finish-normalize');
    assert.equal(await page.locator('#finish-level-note').textContent(), 'Normalized the peak to -1.00 dBFS.');
    assert.equal(await page.locator('#finish-peak-readout').textContent(), 'Peak -1.00 dBFS');
    const finished = await downloadFrom(page, page, '#mix-review-save');
    assert.equal(finished.name, 'vq-retro-mix-M01.wav');
    const finishedOut = join(mkdtempSync(join(tmpdir(), 'plinkwell-mix-')), 'm.wav');
    execFileSync(cli, ['mix', project.path, '--finish', '--normalize', '-o', finishedOut]);
    assert.ok(readFileSync(finishedOut).equals(readFileSync(finished.path)), 'the CLI finishes M to the same bytes');
    await page.click('#finish-gain-reset');
    assert.equal(await page.locator('#finish-level-note').textContent(), 'Reset mix M gain to 0 dB.');

    // Editing the studio leaves M alone; "03 Edit in Layer" brings M's arrangement back.
    await page.click('[data-workspace="studio"]');
    await page.click('#clear-studio');
    await page.click('[data-workspace="finish"]');
    assert.match(await page.locator('#mix-review-info').textContent(), /^M01 · 5 layers/);
    await page.click('#mix-review-edit');
    assert.equal(await status(page), 'Mix M is open for editing. Use Undo to restore the previous mix.');
    assert.equal(await rows(page).count(), 5);
    await page.click('[data-workspace="finish"]');
    await page.click('#mix-review-remove');
    assert.ok(await page.locator('#finish-empty').isVisible());
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const good = (layers) => ({ app: 'vq-plinkwell', version: 1, layers, gain: 0, format: 'stereo' });
const recipe = {
  kind: 'coin',
  voice: 'pulse',
  pitch: 0,
  fx: {},
  n: 4800,
  events: [{ start: 0, end: 1 }],
  seed: 5,
  flavor: {},
};

const refusals = [
  ['not JSON', '{"app": ', null],
  [
    'too large',
    JSON.stringify(good([])) + ' '.repeat(8 * 1024 * 1024),
    [
      'Could not open the project. The project file is too large.',
      '開けませんでした。プロジェクトファイルが大きすぎます。',
    ],
  ],
  [
    '13 layers',
    JSON.stringify(good(Array.from({ length: 13 }, () => ({ name: 'x', patch: recipe })))),
    [
      'Could not open the project. Unsupported project format.',
      '開けませんでした。対応していないプロジェクト形式です。',
    ],
  ],
  [
    'another app',
    JSON.stringify({ ...good([]), app: 'other' }),
    [
      'Could not open the project. Unsupported project format.',
      '開けませんでした。対応していないプロジェクト形式です。',
    ],
  ],
  [
    '17 events',
    JSON.stringify(good([{ name: 'x', patch: { ...recipe, events: Array(17).fill({ start: 0 }) } }])),
    ['Could not open the project. Invalid layer data.', '開けませんでした。レイヤーのデータが不正です。'],
  ],
  [
    'unknown purpose',
    JSON.stringify(good([{ name: 'x', patch: { ...recipe, kind: 'nothing' } }])),
    ['Could not open the project. Invalid layer data.', '開けませんでした。レイヤーのデータが不正です。'],
  ],
];

for (const [edition, at] of [
  ['en', 0],
  ['ja', 1],
]) {
  test(`refused project files change nothing (${edition === 'en' ? 'English' : 'Japanese'})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="studio"]');
      await page.click('#studio-import');
      const before = await rowValues(page);
      const dir = mkdtempSync(join(tmpdir(), 'plinkwell-bad-'));
      for (const [name, content, messages] of refusals) {
        const path = join(dir, `${name.replace(/ /g, '-')}.json`);
        writeFileSync(path, content);
        await chooseFile(page, path);
        const line = await status(page);
        if (messages) assert.equal(line, messages[at], name);
        else assert.ok(line.startsWith(edition === 'en' ? 'Could not open the project. ' : '開けませんでした。'), line);
        assert.deepEqual(await rowValues(page), before, name);
      }
      // Undo still holds only the import: no refused file left a step.
      await page.click('#studio-undo');
      assert.equal(await rows(page).count(), 0);
      assert.ok(await page.locator('#studio-undo').isDisabled());
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

// Meter readouts keep "Peak" and the unit in both editions, in the studio as in Finish.
test('the peak readouts of the studio and of Finish read alike in each edition', async () => {
  for (const edition of ['en', 'ja']) {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="finish"]');
      assert.equal(await page.locator('#finish-peak-readout').textContent(), 'Peak −∞ dBFS', edition);
      await page.click('[data-workspace="studio"]');
      await page.click('#add-layer');
      assert.match(await page.locator('#studio-peak').textContent(), /^\d+ ms · Peak -?\d+\.\d dBFS/, edition);
      await page.click('#studio-publish');
      assert.match(await page.locator('#finish-peak-readout').textContent(), /^Peak -?\d+\.\d\d dBFS$/, edition);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});
