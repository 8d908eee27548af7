// Loudness beside the peak, in both editions: the editor's readout follows the gain dB for dB,
// and Finish brings mix M to a loudness target without letting its true peak pass -1 dBTP.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, openEdition } from './harness.mjs';

const cli =
  process.env.PLINKWELL_CLI ?? resolve(dirname(fileURLToPath(import.meta.url)), '../../build/cli/plinkwell-cli');

/** The UI set's ZIP unpacked and every member measured by plinkwell-cli. */
function zipLoudness(zipPath) {
  const folder = mkdtempSync(join(tmpdir(), 'plinkwell-loudness-'));
  execFileSync('unzip', ['-q', zipPath, '-d', folder]);
  return readdirSync(folder)
    .sort()
    .map((name) => JSON.parse(execFileSync(cli, ['loudness', join(folder, name)], { encoding: 'utf8' })));
}

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const editions = {
  en: {
    matched: /^Matched by loudness: all eight sounds at (-?\d+\.\d) LUFS\.$/,
    edit: 'Edit',
    loudness: /^Loudness (-?\d+\.\d) LUFS$/,
    finish: /^Loudness (-?\d+\.\d) LUFS · true peak (-?\d+\.\d) dBTP$/,
    reached: /Normalized the loudness to|Loudness held at/,
  },
  // Meter readouts read the same in both editions, as the peak readouts do; notes are the edition's.
  ja: {
    matched: /^ラウドネスでそろえました：8音とも (-?\d+\.\d) LUFS です。$/,
    edit: '編集',
    loudness: /^Loudness (-?\d+\.\d) LUFS$/,
    finish: /^Loudness (-?\d+\.\d) LUFS · true peak (-?\d+\.\d) dBTP$/,
    reached: /ラウドネス/,
  },
};

async function readout(page, selector, pattern) {
  const handle = await page.waitForFunction(
    ([s, source]) => {
      const m = document.querySelector(s)?.textContent?.match(new RegExp(source));
      return m ? m.slice(1).map(Number) : undefined;
    },
    [selector, pattern.source],
  );
  return handle.jsonValue();
}

for (const [edition, t] of Object.entries(editions)) {
  test(`${edition}: the editor shows the sound's loudness, which moves with its gain`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="review"]');
      await page.locator(`#cards .candidate >> nth=0 >> .card-actions button:has-text("${t.edit}")`).click();
      await page.waitForSelector('#sound-editor:not([hidden])');
      const [before] = await readout(page, '#edit-loudness', t.loudness);
      const gain = page.locator('#edit-gain-db');
      await gain.fill('-6');
      await gain.press('Tab');
      await page.waitForFunction(
        (old) => !document.getElementById('edit-loudness').textContent.includes(String(old)),
        before.toFixed(1),
      );
      const [after] = await readout(page, '#edit-loudness', t.loudness);
      assert.ok(Math.abs(after - (before - 6)) <= 0.11, `${before} LUFS at 0 dB, ${after} LUFS at -6 dB`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${edition}: the layer studio shows the mix's loudness beside its peak, and follows the mix gain`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="studio"]');
      await page.click('#studio-import');
      const [before] = await readout(page, '#studio-loudness', t.loudness);
      await page.locator('#studio-gain').fill('-6');
      await page.locator('#studio-gain').press('Enter');
      await page.waitForFunction(
        (old) => !document.getElementById('studio-loudness').textContent.includes(String(old)),
        before.toFixed(1),
      );
      const [after] = await readout(page, '#studio-loudness', t.loudness);
      assert.ok(Math.abs(after - (before - 6)) <= 0.11, `${before} LUFS at 0 dB, ${after} LUFS at -6 dB`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${edition}: Finish normalises M to each loudness target, the true peak held at -1 dBTP`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="studio"]');
      await page.click('#studio-import');
      await page.click('#studio-publish');
      await page.waitForSelector('#mix-review:not([hidden])');
      await readout(page, '#finish-loudness-readout', t.finish);
      for (const target of ['-23', '-18', '-16', '-14']) {
        await page.selectOption('#finish-loudness-target', target);
        const note = page.locator('#finish-level-note');
        await page.evaluate(() => {
          document.getElementById('finish-level-note').textContent = '';
        });
        await page.click('#finish-loudness-normalize');
        await page.waitForFunction(() => document.getElementById('finish-level-note').textContent !== '');
        assert.match(await note.textContent(), t.reached);
        const [lufs, truePeak] = await readout(page, '#finish-loudness-readout', t.finish);
        assert.ok(truePeak <= -1.0, `true peak ${truePeak} dBTP at target ${target}`);
        assert.ok(lufs <= Number(target) + 0.05, `${lufs} LUFS for target ${target}`);
        if (truePeak < -1.05) assert.ok(Math.abs(lufs - Number(target)) <= 0.05, `${lufs} LUFS for target ${target}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

for (const [edition, t] of Object.entries(editions)) {
  test(`${edition}: a UI set matched by loudness downloads eight equally loud sounds, none past -1 dBTP`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      await page.click('[data-workspace="finish"]');
      await page.selectOption('#family-source', '0');
      await page.click('#family-generate');
      await page.waitForSelector('#family-level:not([hidden])');
      const download = async () => {
        const [file] = await Promise.all([page.waitForEvent('download'), page.click('#family-zip')]);
        return zipLoudness(await file.path());
      };
      const byPeak = await download();
      await page.selectOption('#family-match', 'loudness');
      const [lufs] = await readout(page, '#family-loudness', t.matched);
      assert.match(await page.locator('#family-status').textContent(), t.matched);
      const byLoudness = await download();
      const spread = (rows) =>
        Math.max(...rows.map((r) => r.integratedLufs)) - Math.min(...rows.map((r) => r.integratedLufs));
      assert.equal(byLoudness.length, 8);
      assert.ok(spread(byPeak) > 0.5, `matched by peak the loudness spreads ${spread(byPeak)} LU`);
      assert.ok(spread(byLoudness) < 0.05, `matched by loudness it spreads ${spread(byLoudness)} LU`);
      assert.ok(
        Math.abs(byLoudness[0].integratedLufs - lufs) <= 0.06,
        `${byLoudness[0].integratedLufs} vs the readout's ${lufs}`,
      );
      assert.ok(Math.max(...byLoudness.map((r) => r.truePeakDbtp)) <= -1.0 + 0.011);

      // The shared gain still applies on top, and back to peak the readout goes away.
      await page.click('#family-normalize');
      const [normalized] = await readout(page, '#family-loudness', t.matched);
      const afterNormalize = await download();
      assert.ok(Math.abs(afterNormalize[0].integratedLufs - normalized) <= 0.06);
      await page.selectOption('#family-match', 'peak');
      await page.waitForFunction(() => document.getElementById('family-loudness').textContent === '');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('a reference clip shows its loudness as plinkwell-cli measures the clip the studio keeps', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'plinkwell-loudness-ref-'));
  const wav = join(folder, 'tone.wav');
  execFileSync('sox', [
    '-D',
    '-n',
    '-r',
    '44100',
    '-c',
    '2',
    '-b',
    '16',
    wav,
    'synth',
    '2',
    'sine',
    '1000',
    'vol',
    '-23dB',
  ]);
  const cliFigure = JSON.parse(execFileSync(cli, ['loudness', wav], { encoding: 'utf8' })).integratedLufs;
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    await page.setInputFiles('#reference-file', wav);
    const [shown] = await readout(page, '#reference-loudness', editions.en.loudness);
    assert.ok(Math.abs(shown - -23) <= 0.11, `the page shows ${shown} LUFS`);
    assert.ok(Math.abs(shown - cliFigure) <= 0.11, `the page shows ${shown} LUFS, the CLI ${cliFigure}`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
