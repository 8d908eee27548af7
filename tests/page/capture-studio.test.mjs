// The layer studio, Finish's mix M, the reference and the matched UI set through the work
// state: a capture restored into a fresh document, a packet unpacked, and the language switch
// there and back each give the same work again (the mix WAV byte for byte), and an automatic
// role name is shown in the words of each edition.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openLane } from './harness.mjs';
import { referenceFixtures, settledStatus } from './reference-fixtures.mjs';
import { comparableCapture, openSessionHost, restoreInto } from './session-host.mjs';

let browser;
let files;
before(async () => {
  browser = await launch();
  files = referenceFixtures();
});
after(async () => {
  await browser?.close();
});

const rows = (frame) => frame.locator('#studio-layers .layer');
const shownNames = (frame) =>
  rows(frame)
    .locator('.layer-name')
    .evaluateAll((l) => l.map((n) => n.value));

/** Four layers (three of a random composition with role names, one muted, one added), undo
 *  steps, a kept arrangement, M sent at -3 dB, a reference measured over 100–300 ms, a UI set
 *  built and normalised, and an editor open on the first layer. */
async function studioWork(frame) {
  await frame.click('[data-workspace="studio"]');
  await frame.selectOption('#studio-random-count', '3');
  await frame.click('#studio-random');
  await frame.click('#add-layer');
  await rows(frame).nth(1).getByRole('button', { name: 'Mute', exact: true }).click();
  await frame.click('#arrangement-shelf summary');
  await frame.click('#keep-mix');
  await frame.click('#studio-publish');
  await frame.fill('#finish-gain-db', '-3');
  await frame.press('#finish-gain-db', 'Enter');

  await frame.click('[data-workspace="make"]');
  await frame.setInputFiles('#reference-file', files.path('tone.wav'));
  await settledStatus(frame);
  await frame.fill('#ref-from', '100');
  await frame.fill('#ref-to', '300');
  await frame.click('#ref-rescan');
  assert.match(await frame.locator('#reference-result').textContent(), / · Analyzed range: 100–300 ms$/);

  await frame.click('[data-workspace="finish"]');
  await frame.selectOption('#family-source', '0');
  await frame.click('#family-generate');
  await frame.click('#family-normalize');

  await frame.click('[data-workspace="studio"]');
  await openLane(rows(frame).nth(0));
  await rows(frame).nth(0).getByRole('button', { name: 'Edit layer' }).click();
  await frame.waitForSelector('#sound-editor:not([hidden])');
}

/** The bytes of M's WAV download in the shown document, as the host page's bridge takes them. */
async function mixWav(page, frame) {
  await frame.click('[data-workspace="finish"]');
  await page.evaluate(() => {
    window.__vqRetroLocale.download = (_source, bytes, name) => {
      window.lastDownload = { name, bytes: Array.from(bytes) };
      return true;
    };
  });
  await frame.click('#mix-review-save');
  return page.evaluate(() => window.lastDownload);
}

/** Member by member, so a failure names the member; `skip` lists members left out. */
function sameWork(actual, expected, skip = ['mode']) {
  assert.deepEqual(Object.keys(actual), Object.keys(expected));
  for (const member of Object.keys(expected)) {
    if (!skip.includes(member)) assert.deepEqual(actual[member], expected[member], member);
  }
}

async function switchLanguage(page, frame) {
  const count = await page.evaluate(() => window.host.changes.length);
  await (await frame()).click('#language-switch');
  await page.waitForFunction((n) => window.host.changes.length > n, count);
  await page.evaluate(() => window.host.changes.at(-1));
  return frame();
}

/** What a restored document shows of the carried work. */
async function shownWork(frame) {
  return {
    layers: await rows(frame).count(),
    muted: await rows(frame).evaluateAll((l) => l.map((r) => r.classList.contains('muted'))),
    undo: await frame.locator('#studio-undo').isDisabled(),
    arrangements: await frame.locator('#arrangement-count').textContent(),
    mixInfo: await frame.locator('#mix-review-info').textContent(),
    gain: await frame.inputValue('#finish-gain-db'),
    refName: await frame.locator('#reference-name').textContent(),
    range: [await frame.inputValue('#ref-from'), await frame.inputValue('#ref-to')],
    refStatus: await frame.locator('#reference-result').textContent(),
    cards: await frame.locator('#family-results .family-card, #family-results > *').count(),
    familyStatus: await frame.locator('#family-status').textContent(),
    familySource: await frame.inputValue('#family-source'),
    editorBadge: await frame.locator('#edit-layer-badge').textContent(),
  };
}

test('the layer studio, M, the reference and the UI set come back whole from a capture and a packet', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    await studioWork(await frame());
    const wav = await mixWav(page, await frame());
    assert.equal(wav.name, 'vq-retro-mix-M01.wav');
    const before = await comparableCapture(page);
    assert.equal(before.studio.layers.length, 4);
    assert.ok(before.undo.length >= 2);
    assert.equal(before.savedArrangements.length, 1);
    assert.equal(before.mixSnapshot.gainDb, -3);
    assert.deepEqual(before.selectedReference, [100, 300]);
    assert.equal(before.familyEntries.length, 8);
    assert.equal(before.familyNormalized, true);
    assert.equal(before.studioEditing, before.studio.layers[0].id);
    const shown = await shownWork(await frame());

    await page.evaluate(() => {
      window.saved = window.host.capture();
    });
    await restoreInto(page, 'en', 'window.saved');
    sameWork(await comparableCapture(page), before);
    const restored = await frame();
    // The reference's status line shows its profile's label; the set's line counts the sounds.
    assert.deepEqual(await shownWork(restored), {
      ...shown,
      refStatus: shown.refStatus.split(' · ')[0],
      familyStatus: '8 previously generated sounds restored.',
    });
    assert.deepEqual(await mixWav(page, restored), wav);

    // Through the packet: no reference (it is not carried), the rest as before, M re-rendered.
    await page.evaluate(() => {
      const packet = JSON.parse(JSON.stringify(window.host.current.api.pack(true, true, true)));
      window.unpacked = window.host.current.api.unpack(packet);
    });
    await restoreInto(page, 'en', 'window.unpacked');
    const unpacked = await comparableCapture(page);
    const noReference = {
      referenceEntry: null,
      referenceProfile: null,
      selectedReference: null,
      refName: '',
      refFrom: 0,
      refTo: 20,
    };
    sameWork(unpacked, before, ['mode', ...Object.keys(noReference)]);
    for (const [member, value] of Object.entries(noReference)) assert.deepEqual(unpacked[member], value, member);
    assert.deepEqual(await mixWav(page, await frame()), wav);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the language switch there and back changes nothing; role names follow the edition', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    await studioWork(await frame());
    const wav = await mixWav(page, await frame());
    const before = await comparableCapture(page);
    const english = await shownNames(await frame());
    const role = before.studio.layers[0].autoRole;
    assert.ok(role, 'the first layer has an automatic role');
    assert.equal(english[0], before.studio.layers[0].name);

    const ja = await switchLanguage(page, frame);
    // Only the edition's words differ: the set's names and the edited layer's shown name.
    const words = (s) => ({
      ...s,
      mode: null,
      editLayerName: null,
      familyEntries: s.familyEntries.map((e) => ({ ...e, description: null })),
    });
    const inJapanese = await comparableCapture(page);
    sameWork(words(inJapanese), words(before));
    const japanese = await shownNames(ja);
    assert.equal(inJapanese.editLayerName, japanese[0], 'the editor shows the role name of its layer');
    assert.match(await ja.locator('#edit-layer-badge').textContent(), new RegExp(japanese[0]));
    assert.notEqual(japanese[0], english[0], 'the role is named in Japanese');
    assert.match(japanese[0], /[\u3040-\u30ff\u4e00-\u9fff]/);
    assert.equal(japanese[0].match(/ \d+$/)?.[0], english[0].match(/ \d+$/)?.[0], 'the ordinal stays');
    assert.equal(japanese[3], english[3], 'a layer without a role keeps its name');
    assert.equal(await ja.locator('#family-status').textContent(), '前に作った8音を引き継ぎました。');
    const jaRoles = await ja.locator('#family-results .family-card, #family-results > *').allTextContents();
    assert.match(jaRoles.join(' '), /[\u3040-\u30ff\u4e00-\u9fff]/);

    const back = await switchLanguage(page, frame);
    sameWork(await comparableCapture(page), before);
    assert.deepEqual(await shownNames(back), english);
    assert.deepEqual(await mixWav(page, back), wav);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a carried set and M take only sound values: exact flags, finite gains, M rendered when it has no audio', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    const shown = await frame();
    await shown.click('[data-workspace="studio"]');
    await shown.click('#studio-random');
    await shown.click('#studio-publish');
    await shown.selectOption('#family-source', '0');
    await shown.click('#family-generate');
    await page.evaluate(() => {
      window.base = window.host.capture();
    });
    const cases = [
      ['s.familyNormalized = "true"; s.familyManualDb = 4', { normalized: false, db: 4, sounds: 8 }],
      ['s.familyNormalized = true; s.familyManualDb = Infinity', { normalized: true, db: 0, sounds: 8 }],
      [
        's.familyEntries = []; s.familyNormalized = true; s.familyManualDb = 4',
        { normalized: false, db: 0, sounds: 0 },
      ],
      ['delete s.mixSnapshot.audio; s.mixSnapshot.gainDb = NaN; s.mixSerial = 5', { m: [1, 0, 5], rendered: true }],
      ['s.mixSnapshot.serial = -1', { m: null }],
    ];
    for (const [change, expected] of cases) {
      await page.evaluate((code) => {
        const s = structuredClone(window.base);
        (0, eval)(`(function (s) { ${code}; })`)(s);
        return window.host.stage('en', s);
      }, change);
      const got = await page.evaluate(() => {
        const s = window.host.current.api.capture();
        const m = s.mixSnapshot;
        return {
          normalized: s.familyNormalized,
          db: s.familyManualDb,
          sounds: s.familyEntries.length,
          m: m && [m.serial, m.gainDb, s.mixSerial],
          rendered: Boolean(m && m.audio.data.length > 0 && m.audio.studio),
        };
      });
      for (const [key, value] of Object.entries(expected)) assert.deepEqual(got[key], value, `${change}: ${key}`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a random layer named "Tail 2" shows "余韻 2" in the Japanese edition, in its row and its editor', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    const shown = await frame();
    await shown.click('[data-workspace="studio"]');
    await shown.selectOption('#studio-random-count', '3');
    await shown.click('#studio-random');
    await openLane(rows(shown).nth(0));
    await rows(shown).nth(0).getByRole('button', { name: 'Edit layer' }).click();
    await shown.waitForSelector('#sound-editor:not([hidden])');
    await page.evaluate(() => {
      const s = window.host.capture();
      Object.assign(s.studio.layers[0], { name: 'Tail 2', autoRole: { role: 'tail', ordinal: 2 } });
      s.studio.layers[1].name = 'My hit';
      delete s.studio.layers[1].autoRole;
      s.editLayerName = 'Tail 2';
      window.saved = s;
    });
    await restoreInto(page, 'ja', 'window.saved');
    const ja = await frame();
    assert.deepEqual((await shownNames(ja)).slice(0, 2), ['余韻 2', 'My hit']);
    const s = await comparableCapture(page);
    assert.equal(s.studio.layers[0].name, 'Tail 2', 'the record keeps the stored name');
    assert.equal(s.editLayerName, '余韻 2');
    assert.match(await ja.locator('#edit-layer-badge').textContent(), /余韻 2/);
    // The composition's chips were on show: the stack picture shows them as restored.
    assert.equal(s.stackActive, true);
    assert.equal(await ja.locator('#random-stack-caption').textContent(), '3レイヤーを復元');
    assert.equal(await ja.locator('#random-stack .stack-chip').count(), 3);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
