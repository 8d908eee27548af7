// The work state through the studio api: a capture restored into a fresh document captures
// the same again (sounds sample-identical, the kept sound and the variation source one
// object), a bad record is refused before anything changes, and a packet unpacks into a
// document that sounds as before.
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launch } from './harness.mjs';
import { comparableCapture, makeWork, openSessionHost, restoreInto } from './session-host.mjs';

const coreModule =
  process.env.PLINKWELL_CORE_WASM ??
  join(
    resolve(fileURLToPath(new URL('.', import.meta.url)), '../..'),
    'build-wasm/studio/bindings/plinkwell_page_core.mjs',
  );

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** Identity inside the shown document: the variation source is its shelf row's object. */
const favoriteIsRow = (page) =>
  page.evaluate(() => {
    const s = window.host.current.api.capture();
    return s.shelf.findIndex((row) => row.entry === s.favorite);
  });

test('a fresh document packs to nothing unless forced; packing leaves the live work as it was', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    const before = await comparableCapture(page);
    const packed = await page.evaluate(() => {
      const api = window.host.current.api;
      const forced = api.pack(false, true, false);
      return {
        none: api.pack(true, false, true),
        forced: forced.state.favorite,
        shelf: 'shelf' in forced.state,
        undo: forced.state.undo,
      };
    });
    assert.deepEqual(packed, { none: null, forced: -1, shelf: false, undo: [] });
    assert.deepEqual(await comparableCapture(page), before);
    // An open edit is worth saving only once its working copy differs from its saved state.
    const shown = await frame();
    await shown.click('[data-workspace="review"]');
    await shown.locator('#cards .candidate >> nth=1 >> .card-actions button:has-text("Edit")').click();
    const worth = () => page.evaluate(() => window.host.current.api.pack(true, false, true) !== null);
    assert.equal(await worth(), false);
    await shown.locator('#edit-gain-db').fill('-4');
    await shown.locator('#edit-gain-db').press('Tab');
    assert.equal(await worth(), true);
  } finally {
    await context.close();
  }
});

test('a capture restored into a fresh document captures the same again', async () => {
  const { context, page, frame, errors } = await openSessionHost(browser, 'en');
  try {
    await makeWork(await frame());
    const before = await comparableCapture(page);
    assert.equal(before.shelf.length, 3);
    assert.equal(await favoriteIsRow(page), 1);
    await page.evaluate(() => {
      window.saved = window.host.capture();
    });
    await restoreInto(page, 'en', 'window.saved');
    const after = await comparableCapture(page);
    // Restored into its own edition, a text-mode caption is derived again from the set.
    assert.deepEqual({ ...after, mode: null }, { ...before, mode: null });
    assert.equal(await favoriteIsRow(page), 1, 'the variation source is still the second kept sound');
    const shown = await frame();
    assert.equal(
      await shown.locator('#pinned .candidate >> nth=1 >> button.basis').getAttribute('aria-pressed'),
      'true',
    );
    assert.equal(await shown.locator('#pitch').inputValue(), '3');
    assert.equal(
      await shown.locator('#pitch-readout').textContent(),
      await (await frame()).locator('#pitch-readout').textContent(),
    );
    assert.match(await shown.locator('#pitch-readout').textContent(), /3/);
    assert.deepEqual(
      [await shown.locator('#kind').inputValue(), await shown.locator('#pattern-mode').inputValue()],
      ['coin', '5'],
    );
    assert.equal(await shown.locator('#sentence-input').inputValue(), 'a heavy door slams twice');
    const hiddenBlock = (id) => shown.locator(`#${id}`).evaluate((input) => input.closest('[data-text-mode]').hidden);
    assert.equal(await hiddenBlock('sentence-input'), false, 'the restored input mode shows its field');
    assert.equal(await hiddenBlock('word-sfx'), true);
    assert.equal(await shown.locator('#status').textContent(), 'Candidates kept.');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a deep copy that holds the variation source apart from its row keeps it the selected one', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    await makeWork(await frame());
    // What a history move does with its context: the favorite and the shelf copied apart.
    await page.evaluate(() => {
      const s = window.host.capture();
      s.favorite = structuredClone(s.favorite);
      window.saved = s;
    });
    await restoreInto(page, 'en', 'window.saved');
    assert.equal(await favoriteIsRow(page), 1);
  } finally {
    await context.close();
  }
});

test('a record of another version or workspace is refused and the shown document stays', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    await makeWork(await frame());
    const before = await comparableCapture(page);
    for (const change of ['s.version = 2', 's.page = "settings"', 's = null']) {
      const refused = await page.evaluate((code) => {
        let s = window.host.capture();
        (0, eval)(`(function (s) { ${code}; window.saved = s; })`)(s);
        return window.host.stage('en', window.saved).then(
          () => null,
          (error) => error.message,
        );
      }, change);
      assert.equal(refused, 'Invalid session', change);
    }
    assert.deepEqual(await comparableCapture(page), before);
  } finally {
    await context.close();
  }
});

test('a packet unpacks into a document whose sounds are sample-identical, kept sounds one object', async () => {
  const { context, page, frame } = await openSessionHost(browser, 'en');
  try {
    await makeWork(await frame());
    const before = await comparableCapture(page);
    const packet = await page.evaluate(() => {
      const packed = window.host.current.api.pack(true, false, true);
      window.packet = JSON.parse(JSON.stringify(packed));
      return {
        pool: packed.pool.length,
        favorite: packed.state.favorite,
        rows: packed.state.shelf.map((r) => r.entry),
      };
    });
    // Three kept candidates of the last set are the set's own sounds: stored once.
    assert.ok(packet.rows.includes(packet.favorite));
    assert.ok(packet.pool <= 3 * 3, `pool of ${packet.pool}`);
    await page.evaluate(() => {
      window.unpacked = window.host.current.api.unpack(window.packet);
    });
    await restoreInto(page, 'en', 'window.unpacked');
    const after = await comparableCapture(page);
    for (const member of ['all', 'shelf', 'favorite', 'candidatePast', 'fields', 'details', 'page']) {
      assert.deepEqual(after[member], before[member], member);
    }
    assert.equal(await favoriteIsRow(page), 1);
    const identity = await page.evaluate(() => {
      const s = window.host.current.api.capture();
      return s.all.map((entry) => s.shelf.findIndex((row) => row.entry === entry));
    });
    assert.deepEqual(identity, [0, 1, 2], 'each kept candidate is its shelf row');

    // A bad packet is refused whole, and nothing is restored.
    const refusals = await page.evaluate(() => {
      const bad = [
        (p) => {
          p.state.version = 2;
        },
        (p) => {
          p.pool = Array.from({ length: 97 }, () => p.pool[0]);
        },
        (p) => {
          p.pool[0].p.n = 0;
        },
        (p) => {
          p.state.all = [999];
        },
      ];
      return bad.map((change) => {
        const p = structuredClone(window.packet);
        change(p);
        try {
          window.host.current.api.unpack(p);
          return 'unpacked';
        } catch (error) {
          return error.message.split(':')[0];
        }
      });
    });
    assert.deepEqual(refusals, [
      'Unsupported recovery record',
      'Unsupported recovery record',
      'Invalid sound',
      'Missing sound',
    ]);
  } finally {
    await context.close();
  }
});

test('unpacking gives mix M the audio of a fresh render of its settings and no reference', async () => {
  const { context, page } = await openSessionHost(browser, 'en');
  try {
    const unpacked = await page.evaluate(() => {
      const api = window.host.current.api;
      const packet = api.pack(true, true, true);
      const patch = api.capture().all[0].p;
      const layer = (id, offset, pan) => ({
        id,
        name: id,
        patch,
        offset,
        db: -6,
        pan,
        mute: false,
        solo: false,
        lock: false,
      });
      packet.state.mixSnapshot = {
        serial: 3,
        settings: { layers: [layer('a', 0, -80), layer('b', 120, 0)], gain: -2, format: 'stereo' },
        gainDb: -1.5,
      };
      const s = api.unpack(JSON.parse(JSON.stringify(packet)));
      const { audio, ...snapshot } = s.mixSnapshot;
      const sum = (x) => x.reduce((a, v) => a + Math.abs(v), 0);
      return {
        snapshot,
        stereo: audio.stereo,
        left: [audio.left.length, sum(audio.left)],
        right: [audio.right.length, sum(audio.right)],
        reference: [s.referenceEntry, s.referenceProfile, s.selectedReference, s.refName, s.refFrom, s.refTo],
      };
    });
    assert.deepEqual(unpacked.reference, [null, null, null, '', 0, 20]);
    assert.equal(unpacked.snapshot.serial, 3);
    assert.equal(unpacked.snapshot.gainDb, -1.5);
    const { default: createCoreModule } = await import(coreModule);
    const core = await createCoreModule();
    const mixer = new core.LayerMixer();
    const fresh = mixer.render(JSON.stringify(unpacked.snapshot.settings), false);
    mixer.delete();
    const sum = (x) => x.reduce((a, v) => a + Math.abs(v), 0);
    assert.equal(unpacked.stereo, true);
    assert.deepEqual(unpacked.left, [fresh.left.length, sum(fresh.left)]);
    assert.deepEqual(unpacked.right, [fresh.right.length, sum(fresh.right)]);
    assert.ok(unpacked.left[1] > unpacked.right[1], 'the first layer is panned to the left');
  } finally {
    await context.close();
  }
});

test('stored choices this document does not offer are skipped; the rest is taken', async () => {
  const { context, page } = await openSessionHost(browser, 'en');
  try {
    const before = await comparableCapture(page);
    await page.evaluate(() => {
      const s = window.host.capture();
      Object.assign(s.fields, {
        kind: 'warp-drive',
        'dice-scope': 'everything',
        pitch: '-5',
        'mood-input': 'calm night',
      });
      s.theme = 'no-such-theme';
      s.exportSettings = { rate: 12345, depth: 24 };
      return window.host.stage('en', s);
    });
    const after = await comparableCapture(page);
    assert.deepEqual(
      [after.fields.kind, after.fields['dice-scope'], after.fields.pitch, after.fields['mood-input']],
      [before.fields.kind, before.fields['dice-scope'], '-5', 'calm night'],
    );
    assert.equal(after.theme, before.theme);
    assert.deepEqual(after.exportSettings, before.exportSettings);
  } finally {
    await context.close();
  }
});
