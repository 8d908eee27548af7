// The sound shelf as a user meets it: keeping from Create and from the cards, choosing the
// variation source, near and bold variations, removing, the 24-sound limit, and all kept sounds
// in one ZIP.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { downloadFrom, launch, openEdition, openStudio, pageAddress, readWave } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** The English edition opened on its own (no host page). */
async function openEnglish() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress('studio.en.html'));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  return { context, frame: page, errors };
}

const shelfCards = (frame) => frame.locator('#pinned .candidate');
const texts = (locator) => locator.allTextContents();

test('keep, choose the variation source, make near and bold variations, remove (English)', async () => {
  const { context, frame, errors } = await openEnglish();
  try {
    assert.equal(await frame.locator('#keep-count').textContent(), '0 / 24');
    assert.ok(await frame.locator('#similar').isDisabled());

    // From Create's row: the row turns into a disabled "Kept"; the focus stays in the row, on Edit.
    const rowKeep = frame.locator('.make-row[data-slot="0"] .make-keep');
    await rowKeep.click();
    assert.equal(await rowKeep.textContent(), 'Kept');
    assert.equal(await rowKeep.getAttribute('data-make-kept'), 'true');
    assert.ok(await rowKeep.isDisabled());
    assert.equal(await frame.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Candidate A: edit');
    assert.equal(await frame.locator('#status').textContent(), 'Sound kept (1/24).');

    await frame.click('[data-workspace="review"]');
    const cardA = frame.locator('#cards .candidate').nth(0);
    assert.equal(await cardA.locator('button[aria-label="Kept — Candidate A: keep"]').textContent(), 'Kept');
    // From the card: the focus moves to the shelf heading; the newest kept sound is the source.
    await frame.click('#cards button[aria-label="Candidate B: keep"]');
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'shelf-title');
    assert.equal(await frame.locator('#keep-count').textContent(), '2 / 24');
    assert.deepEqual(await texts(shelfCards(frame).locator('.card-meta')), ['Keep 1', 'Keep 2 · Variation source']);
    assert.deepEqual(await texts(shelfCards(frame).nth(1).locator('.card-actions button')), [
      'Selected',
      '\u25B6\uFE0E Play',
      '↓ WAV',
      'Remove',
      'Edit',
      '＋ Add layer',
    ]);
    assert.ok(await frame.locator('#empty').isHidden());

    // Choose Keep 1 as the source: the status line is left alone.
    await frame.locator('#status').evaluate((n) => {
      n.textContent = 'unchanged';
    });
    await shelfCards(frame).nth(0).getByRole('button', { name: 'Use for variations' }).click();
    assert.deepEqual(await texts(shelfCards(frame).locator('.card-meta')), ['Keep 1 · Variation source', 'Keep 2']);
    assert.equal(await frame.locator('#status').textContent(), 'unchanged');
    assert.equal(
      await frame.locator('#dock-generated').textContent(),
      'Selected a different kept sound for variations.',
    );
    const source = await shelfCards(frame).nth(0).locator('.card-detail').textContent();

    assert.equal(await frame.locator('#variation-readout').textContent(), '65%');
    await frame.selectOption('#variant-mode', 'near');
    await frame.click('#similar');
    assert.deepEqual(await texts(frame.locator('#cards .card-title')), ['Variation A', 'Variation B', 'Variation C']);
    // Near variations keep the source's voice and length: the same "purpose · voice · ms" line.
    assert.deepEqual(await texts(frame.locator('#cards .card-detail')), [source, source, source]);
    assert.equal(await frame.locator('#mode').textContent(), 'From kept sound');
    assert.equal(
      await frame.locator('#status').textContent(),
      'Timing and pitch are preserved; the timbre is different. The original is still kept.',
    );
    assert.equal(await frame.locator('#dock-generated').textContent(), '#02 · Three new variations of the kept sound.');

    await frame.selectOption('#variant-mode', 'wide');
    await frame.click('#similar');
    assert.deepEqual(await texts(frame.locator('#cards .card-title')), [
      'Low & full',
      'High & sharp',
      'Broken texture',
    ]);
    assert.equal(
      await frame.locator('#status').textContent(),
      'Pitch, duration, rhythm, and synthesis have changed. The original is still kept.',
    );
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#03');
    assert.equal(await shelfCards(frame).count(), 2, 'new sets leave the shelf alone');

    // Removing the source (first of two) makes the one that moved up the source; removing the
    // last leaves no source: the hint returns and variations are off.
    await shelfCards(frame).nth(0).getByRole('button', { name: 'Remove kept sound' }).click();
    assert.equal(await frame.locator('#status').textContent(), 'Sound removed from the shelf.');
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'shelf-title');
    assert.deepEqual(await texts(shelfCards(frame).locator('.card-meta')), ['Keep 1 · Variation source']);
    assert.equal(await shelfCards(frame).getAttribute('data-key'), 'keep-2');
    await shelfCards(frame).getByRole('button', { name: 'Remove kept sound' }).click();
    assert.equal(await frame.locator('#keep-count').textContent(), '0 / 24');
    assert.ok(await frame.locator('#empty').isVisible());
    assert.ok(await frame.locator('#similar').isDisabled());
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the shelf holds 24 sounds; the 25th is refused until one is removed', async () => {
  const { context, frame, errors } = await openStudio(browser);
  try {
    for (let set = 0; set < 8; set++) {
      if (set > 0) await frame.click('#generate');
      for (const slot of [0, 1, 2]) await frame.click(`.make-row[data-slot="${slot}"] .make-keep`);
    }
    assert.equal(await frame.locator('#status').textContent(), '単音をキープしました（24/24）。');
    await frame.click('#generate');
    await frame.click('[data-workspace="review"]');
    assert.equal(await frame.locator('#keep-count').textContent(), '24 / 24');
    const keepA = frame.locator('#cards button[aria-label="候補 Aをキープ"]');
    await keepA.click();
    assert.equal(
      await frame.locator('#work-note-text').textContent(),
      'キープ棚は24音でいっぱいです。棚から1音外すと追加できます。',
    );
    assert.ok(await frame.locator('#work-note').isVisible());
    assert.equal(await shelfCards(frame).count(), 24);
    assert.equal(await keepA.textContent(), '☆ キープ', 'a refused keep leaves the candidate unkept');
    assert.equal(await shelfCards(frame).nth(23).locator('.card-meta').textContent(), 'キープ 24 · 派生の基準');

    // Removing the second renumbers the later cards but keeps their keys.
    await shelfCards(frame).nth(1).getByRole('button', { name: 'キープを解除' }).click();
    assert.equal(await shelfCards(frame).nth(1).locator('.card-meta').textContent(), 'キープ 2');
    assert.equal(await shelfCards(frame).nth(1).getAttribute('data-key'), 'keep-3');
    await keepA.click();
    assert.equal(await frame.locator('#keep-count').textContent(), '24 / 24');
    assert.equal(await shelfCards(frame).nth(23).getAttribute('data-key'), 'keep-25', 'ids are never reused');
    const keptA = frame.locator('#cards button[aria-label="キープ中 — 候補 Aをキープ"]');
    assert.equal(await keptA.textContent(), 'キープ中');
    assert.ok(await keptA.isDisabled());

    // Removing the last item while it is the source hands the role to the new last item.
    await shelfCards(frame).nth(23).getByRole('button', { name: 'キープを解除' }).click();
    assert.equal(await shelfCards(frame).nth(22).locator('.card-meta').textContent(), 'キープ 23 · 派生の基準');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Every kept sound in one stored ZIP, byte for byte as its own "↓ WAV" saves it at the export
// setting; a sound edited from a kept one shares its id, so its name gets "-2".
for (const edition of ['en', 'ja']) {
  test(`"Download kept sounds (ZIP)" holds each kept sound's own WAV (${edition})`, async () => {
    const { context, page, errors } = await openEdition(browser, edition);
    try {
      const zipButton = page.locator('#shelf-zip');
      assert.equal(
        await zipButton.textContent(),
        edition === 'en' ? 'Download kept sounds (ZIP)' : 'キープ音をまとめてZIP',
      );
      assert.ok(await zipButton.isDisabled(), 'nothing to download on an empty shelf');
      for (const slot of [0, 1, 2]) await page.click(`.make-row[data-slot="${slot}"] .make-keep`);
      await page.click('[data-workspace="review"]');
      await page.click('#work-review .candidates-panel .export-shortcut');
      await page.selectOption('#wav-rate', '44100');
      await page.selectOption('#wav-depth', '16');
      await page.click('#wav-apply');
      await shelfCards(page).nth(0).locator('.card-actions button').nth(4).click();
      await page.waitForSelector('#sound-editor:not([hidden])');
      await page.locator('#edit-gain-db').fill('-4');
      await page.locator('#edit-gain-db').press('Tab');
      await page.click('#edit-keep');
      assert.equal(await shelfCards(page).count(), 4);

      const singles = [];
      for (let i = 0; i < 4; i++) {
        const saved = await downloadFrom(page, page, `#pinned .candidate >> nth=${i} >> .card-actions button >> nth=2`);
        singles.push({ name: saved.name, bytes: readFileSync(saved.path) });
      }
      assert.equal(singles[3].name, singles[0].name, 'the edited sound keeps the id of the one it came from');
      const zip = await downloadFrom(page, page, '#shelf-zip');
      assert.equal(zip.name, 'vq-retro-kept-sounds.zip');
      assert.equal(
        await page.locator('#status').textContent(),
        edition === 'en'
          ? 'ZIP download started with 4 WAVs.'
          : 'キープ音4音をまとめたZIPのダウンロードを開始しました。',
      );
      assert.match(execFileSync('unzip', ['-t', zip.path], { encoding: 'utf8' }), /No errors detected/);
      const folder = mkdtempSync(join(tmpdir(), 'plinkwell-kept-'));
      const members = JSON.parse(
        execFileSync(
          'python3',
          [
            '-c',
            'import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nz.extractall(sys.argv[2])\n' +
              'print(json.dumps([[i.filename, i.compress_type] for i in z.infolist()]))',
            zip.path,
            folder,
          ],
          { encoding: 'utf8' },
        ),
      );
      const expected = singles.map((s, i) => (i === 3 ? s.name.replace(/\.wav$/, '-2.wav') : s.name));
      assert.deepEqual(
        members,
        expected.map((name) => [name, 0]),
        'stored members in shelf order',
      );
      expected.forEach((name, i) => {
        const path = join(folder, name);
        assert.ok(readFileSync(path).equals(singles[i].bytes), `${name} is the sound's own WAV`);
        const wave = readWave(path);
        assert.deepEqual([wave.channels, wave.rate, wave.width], [1, 44100, 2], name);
        assert.ok(wave.frames > 0, name);
      });
      assert.ok(!singles[3].bytes.equals(singles[0].bytes), 'the edited sound is its own sound');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
