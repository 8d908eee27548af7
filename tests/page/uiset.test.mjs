// The matched UI sound set as a user meets it in Finish: a set from a candidate, the selected
// kept sound, any kept sound chosen by name and a reference's traits; mix M before one is sent;
// the shared level; one WAV and the ZIP, read back with Python's zipfile and unzip.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launch, pageAddress, readWave } from './harness.mjs';
import { referenceFixtures, settledStatus } from './reference-fixtures.mjs';

let browser;
let files;
before(async () => {
  browser = await launch();
  files = referenceFixtures();
});
after(async () => {
  await browser?.close();
});

async function openEnglish() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress('studio.en.html'));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  return { context, frame: page, errors };
}

const members = ['Confirm', 'Cancel', 'Move', 'Notify', 'Open Menu', 'Close Menu', 'Unavailable', 'Complete'];
const roles = ['confirm', 'cancel', 'move', 'notify', 'menu-open', 'menu-close', 'unavailable', 'complete'];

/** A new set with a chosen voice, its candidate A kept; answers the voice's caption. */
async function keepWithVoice(frame, voice) {
  await frame.click('[data-workspace="make"]');
  await frame.selectOption('#voice', voice);
  await frame.click('#generate');
  await frame.click('.make-row[data-slot="0"] .make-keep');
  return frame.locator(`#voice option[value="${voice}"]`).textContent();
}

async function build(frame, source) {
  await frame.click('[data-workspace="finish"]');
  await frame.selectOption('#family-source', source);
  await frame.click('#family-generate');
  return frame.locator('#family-status').textContent();
}

async function saveDownload(frame, action) {
  const [download] = await Promise.all([frame.waitForEvent('download'), action()]);
  const path = await download.path();
  return { name: download.suggestedFilename(), bytes: readFileSync(path), path };
}

test('sets from a candidate, the kept sound, a kept sound by name and a reference; mix M not sent', async () => {
  const { context, frame, errors } = await openEnglish();
  try {
    await frame.click('[data-workspace="finish"]');
    assert.equal(
      await frame.locator('#family-status').textContent(),
      'Source candidates and kept sounds stay unchanged.',
    );
    assert.ok(await frame.isDisabled('#family-zip'));
    assert.ok(await frame.locator('#family-level').isHidden());
    const mix = frame.locator('#family-source option[value="mix"]');
    assert.equal(await mix.textContent(), 'Mix M (not sent)');
    assert.ok(await mix.evaluate((o) => o.disabled));
    assert.ok(await frame.locator('#family-source option[value="reference"]').evaluate((o) => o.disabled));

    // Without a kept sound the kept source is refused.
    assert.ok(await frame.locator('#family-source option[value="favorite"]').evaluate((o) => o.disabled));

    const candidateVoice = await frame.evaluate(
      () => document.querySelector('#cards .candidate .card-detail').textContent.split(' · ')[1],
    );
    assert.equal(await build(frame, '0'), `${candidateVoice}: generated 8 effects with this timbre.`);
    assert.deepEqual(await frame.locator('#family-results .card-title').allTextContents(), members);
    assert.ok(!(await frame.isDisabled('#family-zip')));
    assert.ok(await frame.locator('#family-level').isVisible());
    assert.match(await frame.locator('#family-peak').textContent(), /^Highest peak in set: -\d+\.\d\d dBFS$/);
    assert.equal(await frame.locator('#dock-generated').textContent(), 'Built an eight-sound UI set.');

    const first = await keepWithVoice(frame, 'sine');
    const second = await keepWithVoice(frame, 'noise');
    // The selected kept sound is the newest; "Keep 1" is chosen by name.
    assert.equal(await build(frame, 'favorite'), `${second}: generated 8 effects with this timbre.`);
    const keepOptions = await frame
      .locator('#family-source optgroup option')
      .evaluateAll((o) => o.map((x) => [x.value, x.textContent]));
    assert.equal(keepOptions.length, 2);
    assert.match(keepOptions[0][1], /^Keep 1 · /);
    assert.equal(await build(frame, keepOptions[0][0]), `${first}: generated 8 effects with this timbre.`);
    assert.equal(await build(frame, keepOptions[1][0]), `${second}: generated 8 effects with this timbre.`);

    // The section's own chooser loads a reference and selects it.
    await frame.setInputFiles('#family-reference-file', files.path('tone.wav'));
    assert.equal(
      await settledStatus(frame, 'family-reference-status'),
      'Analyzed. Choose “Build 8 sounds” to synthesize a new set.',
    );
    assert.equal(await frame.inputValue('#family-source'), 'reference');
    assert.match(
      await frame.locator('#family-reference-hint').textContent(),
      /^Traits used: [^/]+ \/ [^/]+ \/ [^/]+ \/ [^/]+$/,
    );
    assert.equal(await build(frame, 'reference'), 'Synthesized 8 new sounds using the reference texture.');
    assert.deepEqual(await frame.locator('#family-results .card-title').allTextContents(), members);

    // A bad file through the section shows the load's message there; the reference stays.
    await frame.setInputFiles('#family-reference-file', files.path('notes.wav'));
    assert.equal(
      await settledStatus(frame, 'family-reference-status'),
      'This audio format could not be opened. Try a PCM WAV. The previous reference is unchanged.',
    );
    assert.equal(await frame.inputValue('#family-source'), 'reference');

    // Removing the reference takes the option away and the selector back to candidate A.
    await frame.click('[data-workspace="make"]');
    await frame.click('#reference-clear');
    await frame.click('[data-workspace="finish"]');
    assert.equal(await frame.inputValue('#family-source'), '0');
    assert.ok(await frame.locator('#family-reference-hint').isHidden());
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('shared level, one WAV and the ZIP: the archive holds exactly the single downloads', async () => {
  const { context, frame, errors } = await openEnglish();
  try {
    await build(frame, '1');
    await frame.click('#family-normalize');
    assert.equal(await frame.locator('#family-status').textContent(), 'Set the UI set’s highest peak to −1 dBFS.');
    assert.equal(await frame.locator('#family-peak').textContent(), 'Highest peak in set: -1.00 dBFS');
    assert.ok(await frame.isDisabled('#family-normalize'));
    assert.ok(!(await frame.isDisabled('#family-gain-reset')));

    await frame.fill('#family-gain-db', '120');
    await frame.press('#family-gain-db', 'Enter');
    assert.match(await frame.locator('#family-status').textContent(), /^Shared gain limited to \+\d+\.\d\d dB\.$/);
    assert.equal(await frame.locator('#family-peak').textContent(), 'Highest peak in set: -0.10 dBFS');
    await frame.fill('#family-gain-db', '-80');
    await frame.press('#family-gain-db', 'Enter');
    assert.equal(await frame.locator('#family-status').textContent(), 'UI set shared gain: -60.00 dB');
    await frame.click('#family-gain-reset');
    assert.equal(await frame.locator('#family-status').textContent(), 'Restored the UI set’s original levels.');
    assert.equal(await frame.inputValue('#family-gain-db'), '0.00');
    await frame.click('#family-normalize');

    const singles = [];
    for (let i = 0; i < 8; i++) {
      singles.push(await saveDownload(frame, () => frame.locator('#family-results .family-wav').nth(i).click()));
    }
    assert.deepEqual(
      singles.map((s) => s.name),
      roles.map((r) => `vq-ui-${r}.wav`),
    );
    const wave = readWave(singles[0].path);
    assert.equal(wave.rate, 48000);
    assert.equal(wave.channels, 1);

    const zip = await saveDownload(frame, () => frame.click('#family-zip'));
    assert.equal(zip.name, 'Vantorel_UI_SFX_Set.zip');
    assert.equal(await frame.locator('#family-status').textContent(), 'ZIP download started with 8 WAVs.');
    execFileSync('unzip', ['-t', '-q', zip.path]);
    const script =
      'import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n' +
      'print(json.dumps([[i.filename,i.compress_type,list(i.date_time),z.read(i).hex()] for i in z.infolist()]))';
    const listed = JSON.parse(
      execFileSync('python3', ['-c', script, zip.path], { encoding: 'utf8', maxBuffer: 1 << 26 }),
    );
    assert.deepEqual(
      listed.map((e) => e[0]),
      singles.map((s) => s.name),
    );
    for (const [i, [, method, date, hex]] of listed.entries()) {
      assert.equal(method, 0);
      assert.deepEqual(date, [1980, 1, 1, 0, 0, 0]);
      assert.equal(hex, singles[i].bytes.toString('hex'), singles[i].name);
    }

    // "Edit" opens a copy of the member in the sound editor; the set stays as it was.
    await frame.locator('#family-results .family-edit').first().click();
    await frame.waitForSelector('#sound-editor', { state: 'visible' });
    await frame.click('[data-workspace="finish"]');
    assert.deepEqual(await frame.locator('#family-results .card-title').allTextContents(), members);

    // Playing a member marks its card; a new build stops it.
    await frame.locator('#family-results button.play').first().click();
    await frame.waitForFunction(
      () => document.querySelector('#family-results button.play')?.getAttribute('aria-pressed') === 'true',
    );
    await frame.click('#family-generate');
    assert.equal(await frame.locator('[data-play][aria-pressed="true"]').count(), 0);
    assert.ok(await frame.isDisabled('#family-gain-reset'), 'a new build drops the gain');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('at 96 kHz the peak is taken from the resampled set and the WAVs follow the setting', async () => {
  const { context, frame, errors } = await openEnglish();
  try {
    await build(frame, '2');
    await frame.click('#family-export-format');
    await frame.selectOption('#wav-rate', '96000');
    await frame.selectOption('#wav-depth', '16');
    await frame.click('#wav-apply');
    assert.match(await frame.locator('#family-export-format').textContent(), /96 kHz/);
    assert.match(await frame.locator('#family-peak').textContent(), /^Highest peak in set: -?\d+\.\d\d dBFS$/);
    await frame.click('#family-normalize');
    assert.equal(await frame.locator('#family-peak').textContent(), 'Highest peak in set: -1.00 dBFS');
    const single = await saveDownload(frame, () => frame.locator('#family-results .family-wav').nth(3).click());
    assert.equal(single.name, 'vq-ui-notify.wav');
    const wave = readWave(single.path);
    assert.deepEqual([wave.rate, wave.width, wave.channels], [96000, 2, 1]);
    await frame.click('#family-gain-reset');
    assert.equal(await frame.inputValue('#family-gain-db'), '0.00');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
