// The reference zone and trait design as a user meets them: a clip by the chooser and by
// dropping, the analysed range, bad files (each with its message, the studio still working),
// three designed candidates, and the command line's analysis of the same file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launch, openEdition as openStandalone } from './harness.mjs';
import { dropFile, referenceFixtures, selectedTraits, settledStatus } from './reference-fixtures.mjs';

const cli = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../build/cli/plinkwell-cli');
let browser;
let files;
before(async () => {
  browser = await launch();
  files = referenceFixtures();
});
after(async () => {
  await browser?.close();
});

async function openEdition(edition = 'en') {
  const { context, page, errors } = await openStandalone(browser, edition);
  return { context, frame: page, errors };
}

const note = 'A reference is optional. Only broad traits are used. The original waveform and phrase are not reused.';

async function choose(frame, name) {
  await frame.setInputFiles('#reference-file', files.path(name));
  return settledStatus(frame);
}

test('a clip by the chooser and by dropping: traits, range, play and remove', async () => {
  const { context, frame, errors } = await openEdition();
  try {
    assert.equal(await frame.locator('#reference-result').textContent(), note);
    assert.ok(await frame.locator('#reference-preview').isHidden());
    assert.equal(await frame.locator('#trait-reset').textContent(), 'Reset defaults');

    const status = await choose(frame, 'tone.wav');
    assert.match(status, /^[^·]+ \/ [^·]+ · Analyzed range: 0–500 ms$/);
    assert.equal(await frame.locator('#reference-name').textContent(), 'tone.wav');
    assert.equal(await frame.inputValue('#ref-from'), '0');
    assert.equal(await frame.inputValue('#ref-to'), '500');
    assert.ok(await frame.locator('#reference-preview').isVisible());
    assert.equal(await frame.locator('#trait-reset').textContent(), 'Restore analyzed traits');
    assert.equal(await frame.locator('#ref-range-mark').evaluate((n) => n.style.width), '100%');
    const fromChooser = await selectedTraits(frame);
    assert.equal(fromChooser.rhythm, 'solo');

    // A range too short is refused and changes nothing; a valid one moves the overlay.
    await frame.fill('#ref-from', '100');
    await frame.fill('#ref-to', '110');
    await frame.click('#ref-rescan');
    assert.equal(
      await frame.locator('#reference-result').textContent(),
      'Check the start and end and choose a range of at least 20 ms. The current traits are unchanged.',
    );
    assert.ok(await frame.locator('#reference-result').evaluate((n) => n.classList.contains('error')));
    assert.equal(await frame.locator('#ref-range-mark').evaluate((n) => n.style.width), '100%');
    await frame.fill('#ref-to', '300');
    await frame.click('#ref-rescan');
    assert.match(await frame.locator('#reference-result').textContent(), / · Analyzed range: 100–300 ms$/);
    assert.deepEqual(await frame.locator('#ref-range-mark').evaluate((n) => [n.style.left, n.style.width]), [
      '20%',
      '40%',
    ]);
    await frame.click('#ref-full');
    assert.match(await frame.locator('#reference-result').textContent(), / · Analyzed range: 0–500 ms$/);
    assert.equal(await frame.inputValue('#ref-from'), '0');

    await frame.click('#reference-play');
    await frame.waitForFunction(
      () => document.getElementById('reference-play')?.getAttribute('aria-pressed') === 'true',
    );
    await frame.click('#reference-play');

    // A hand change survives removal; the same file dropped gives the same traits.
    await frame.selectOption('#trait-size', 'long');
    await frame.click('#reference-clear');
    assert.equal(await frame.locator('#reference-result').textContent(), note);
    assert.equal(await frame.locator('#reference-name').textContent(), 'Optional: choose or drop a reference clip');
    assert.ok(await frame.locator('#reference-preview').isHidden());
    assert.equal((await selectedTraits(frame)).size, 'long');
    assert.equal(await frame.locator('#trait-reset').textContent(), 'Reset defaults');

    const over = await dropFile(frame, '#reference-drop', 'tone.wav', files.bytes('tone.wav'));
    assert.ok(over, 'the zone is highlighted while a file is over it');
    assert.match(await settledStatus(frame), / · Analyzed range: 0–500 ms$/);
    assert.ok(!(await frame.locator('#reference-drop').evaluate((n) => n.classList.contains('over'))));
    assert.deepEqual(await selectedTraits(frame), fromChooser);

    // A file cut off inside its data is measured as far as it goes, and the status says so.
    assert.match(await choose(frame, 'cut.wav'), / · Analyzed range: 0–313 ms · File cut short; read what it holds$/);
    assert.equal(await frame.inputValue('#ref-to'), '313');
    await frame.click('#ref-full');
    assert.match(await frame.locator('#reference-result').textContent(), / · File cut short; read what it holds$/);
    assert.match(await choose(frame, 'tone.wav'), / · Analyzed range: 0–500 ms$/);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('bad files give their message, keep the previous reference, and the studio keeps working', async () => {
  const { context, frame, errors } = await openEdition();
  try {
    const undecodable = 'This audio format could not be opened. Try a PCM WAV.';
    // Without a reference first: no "previous reference" remark.
    assert.equal(await choose(frame, 'empty.wav'), undecodable);
    assert.equal(await choose(frame, 'silence.wav'), 'No audible sound found.');
    await choose(frame, 'clicks.wav');
    const traits = await selectedTraits(frame);
    const kept = ' The previous reference is unchanged.';
    const cases = [
      ['empty.wav', undecodable + kept],
      ['truncated.wav', undecodable + kept],
      ['notes.wav', undecodable + kept],
      ['huge.wav', 'Choose a short effect of up to 25 MB. The previous reference is unchanged.'],
      ['silence.wav', 'No audible sound found.' + kept],
      ['short.wav', 'Choose a range of at least 20 ms.' + kept],
    ];
    for (const [name, message] of cases) {
      assert.equal(await choose(frame, name), message, name);
      assert.ok(await frame.locator('#reference-result').evaluate((n) => n.classList.contains('error')), name);
      assert.equal(await frame.locator('#reference-name').textContent(), 'clicks.wav', name);
      assert.equal(await frame.inputValue('#ref-to'), '1000', name);
      assert.deepEqual(await selectedTraits(frame), traits, name);
      assert.ok(!(await frame.isDisabled('#reference-generate')), name);
    }
    // A 20 s clip is cut to its first 8 seconds, and says so after every measurement.
    assert.match(await choose(frame, 'long.wav'), / · Analyzed range: 0–8000 ms · First 8 seconds only/);
    assert.equal(await frame.inputValue('#ref-to'), '8000');
    await frame.fill('#ref-from', '1000');
    await frame.fill('#ref-to', '2000');
    await frame.click('#ref-rescan');
    assert.match(
      await frame.locator('#reference-result').textContent(),
      / · Analyzed range: 1000–2000 ms · First 8 seconds only/,
    );
    // Opposite channels do not cancel: the louder one is measured.
    assert.match(await choose(frame, 'inverted.wav'), / · Analyzed range: 0–500 ms$/);
    // The studio still makes sounds.
    await frame.click('#generate');
    assert.equal(await frame.locator('#cards .candidate').count(), 3);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

/** Chooses files one after another in one turn of the page, then runs `then` (an element id
 *  to click) in that same turn, before any load has read its file. */
async function chooseAtOnce(frame, names, then = null) {
  const payload = names.map((name) => ({ name, data: files.bytes(name).toString('base64') }));
  await frame.evaluate(
    ({ payload, then }) => {
      const input = document.getElementById('reference-file');
      for (const { name, data } of payload) {
        const t = new DataTransfer();
        t.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name, { type: 'audio/wav' }));
        input.files = t.files;
        input.dispatchEvent(new Event('change'));
      }
      if (then) document.getElementById(then).click();
    },
    { payload, then },
  );
}

/** Counts the file reads and audio decodes under way in `frame`, so that a test can wait until
 *  an abandoned load has come to its end. */
const watchLoads = (frame) =>
  frame.evaluate(() => {
    let open = 0;
    const watch = (owner, name) => {
      const original = owner[name];
      owner[name] = function watched(...args) {
        open += 1;
        return original.apply(this, args).finally(() => {
          open -= 1;
        });
      };
    };
    watch(Blob.prototype, 'arrayBuffer');
    watch(BaseAudioContext.prototype, 'decodeAudioData');
    window.loadsUnderWay = () => open;
  });
const loadsEnded = (frame) => frame.waitForFunction(() => window.loadsUnderWay() === 0);

test('a long low-rate WAV measures as when the decoder took all of it', async () => {
  const { context, frame, errors } = await openEdition();
  try {
    // The first file goes to the decoder as its first seconds only; the second, the same audio,
    // cannot be shortened and goes whole.
    const short = await choose(frame, 'low-rate.wav');
    const shortTraits = await selectedTraits(frame);
    const shortWave = await frame.locator('#reference-wave').screenshot();
    const whole = await choose(frame, 'low-rate-far.wav');
    assert.match(short, /First 8 seconds only/);
    assert.equal(short, whole);
    assert.deepEqual(shortTraits, await selectedTraits(frame));
    assert.ok(shortWave.equals(await frame.locator('#reference-wave').screenshot()), 'the same waveform');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('overlapping loads: the last one started owns the outcome; removing abandons a load', async () => {
  const { context, frame, errors } = await openEdition();
  try {
    await watchLoads(frame);
    await chooseAtOnce(frame, ['long.wav', 'tone.wav']);
    assert.match(await settledStatus(frame), / · Analyzed range: 0–500 ms$/);
    await loadsEnded(frame);
    assert.equal(await frame.locator('#reference-name').textContent(), 'tone.wav');
    assert.equal(await frame.inputValue('#ref-to'), '500');

    await frame.selectOption('#trait-size', 'short');
    await chooseAtOnce(frame, ['long.wav'], 'reference-clear');
    await loadsEnded(frame);
    assert.equal(await frame.locator('#reference-result').textContent(), note);
    assert.ok(await frame.locator('#reference-preview').isHidden());
    assert.equal((await selectedTraits(frame)).size, 'short');
    assert.ok(!(await frame.isDisabled('#reference-generate')));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('three designed candidates from the traits; Variation "low" leaves only Type open; reset', async () => {
  const { context, frame, errors } = await openEdition();
  try {
    await frame.selectOption('#trait-character', 'metal');
    await frame.click('#reference-generate');
    assert.equal(
      await frame.locator('#status').textContent(),
      'Three new sounds with independently designed waveforms, timing, and pitch.',
    );
    assert.deepEqual(await frame.locator('#cards .candidate .card-title').allTextContents(), [
      'Hard FM bell',
      'Thin metallic tail',
      'Crushed chip metal',
    ]);

    await frame.selectOption('#reference-weight', 'low');
    assert.ok(!(await frame.isDisabled('#trait-character')));
    for (const field of ['attack', 'tail', 'rhythm', 'direction', 'bright', 'reg', 'size'])
      assert.ok(await frame.isDisabled(`#trait-${field}`), field);
    await frame.selectOption('#reference-weight', 'high');
    assert.ok(!(await frame.isDisabled('#trait-size')));

    await frame.click('#trait-reset');
    assert.equal(await frame.locator('#trait-status').textContent(), 'Restored default traits.');
    assert.deepEqual(await selectedTraits(frame), {
      character: 'tone',
      attack: 'snap',
      tail: 'mid',
      rhythm: 'few',
      direction: 'flat',
      bright: 'mid',
      reg: 'mid',
      size: 'mid',
    });
    // Three layers need the layer studio; without it the button stays disabled.
    const studioThere = await frame.evaluate(() => document.querySelector('#studio-layers, .studio-layers') !== null);
    if (!studioThere) assert.ok(await frame.isDisabled('#trait-layers'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('Japanese edition: the texts of the zone and a measured clip', async () => {
  const { context, frame, errors } = await openEdition('ja');
  try {
    assert.equal(await frame.locator('#reference-open').textContent(), '音声ファイルを選ぶ');
    assert.match(await choose(frame, 'tone.wav'), / · 解析範囲 0–500 ms$/);
    assert.match(
      await choose(frame, 'cut.wav'),
      / · 解析範囲 0–313 ms · ファイルが途中で切れています（残っている部分を解析）$/,
    );
    assert.equal(
      await choose(frame, 'notes.wav'),
      '読み込めない音声形式です。PCM WAVで試してください。 前の参照音はそのままです。',
    );
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the command line and the page measure the same traits of the same files', async () => {
  assert.ok(existsSync(cli), `${cli} is missing: run bash scripts/build-native.sh`);
  const { context, frame } = await openEdition();
  try {
    for (const name of ['tone.wav', 'clicks.wav', 'long.wav', 'cut.wav']) {
      await choose(frame, name);
      const native = JSON.parse(
        execFileSync(cli, ['analyse', join(files.folder, name)], {
          encoding: 'utf8',
          stdio: ['ignore', 'pipe', 'ignore'],
        }),
      );
      assert.deepEqual(await selectedTraits(frame), native.traits, name);
    }
  } finally {
    await context.close();
  }
});
