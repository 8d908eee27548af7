// The host bridge's download: only from the shown document, only the three media types, only a
// plain file name.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launch, openStudio } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const refused = [
  { why: 'a slash in the name', name: 'sounds/jump.wav', type: 'audio/wav' },
  { why: 'a backslash in the name', name: 'sounds\\jump.wav', type: 'audio/wav' },
  { why: 'an empty name', name: '', type: 'audio/wav' },
  { why: 'a name that is not text', name: 42, type: 'audio/wav' },
  { why: 'a wrong media type', name: 'jump.wav', type: 'text/html' },
  { why: 'a near-miss media type', name: 'jump.wav', type: 'audio/wave' },
  { why: 'a caller that is not the shown document', name: 'jump.wav', type: 'audio/wav', source: 'host' },
  // The web view shows the bytes in place of the studio for a name with a line feed.
  { why: 'a line feed in the name', name: 'jump\n.wav', type: 'audio/wav' },
  { why: 'a NUL in the name', name: 'jump\u0000.wav', type: 'audio/wav' },
  { why: 'a delete character in the name', name: 'jump\u007f.wav', type: 'audio/wav' },
  { why: 'a right-to-left override', name: 'evil\u202egnp.wav', type: 'audio/wav' },
  { why: 'a first-strong isolate', name: 'a\u2068b.zip', type: 'application/zip' },
  { why: 'a lone dot', name: '.', type: 'application/json' },
  { why: 'two dots', name: '..', type: 'application/json' },
  { why: 'no extension', name: 'jump', type: 'audio/wav' },
  { why: 'an extension of another type', name: 'jump.zip', type: 'audio/wav' },
  { why: 'a JSON name for a ZIP', name: 'set.json', type: 'application/zip' },
  { why: 'a media type from the prototype', name: 'a.wav', type: 'constructor' },
];

test('the bridge refuses bad downloads and takes good ones', async () => {
  const { context, page, frame } = await openStudio(browser);
  let downloads = 0;
  page.on('download', () => {
    downloads += 1;
  });
  try {
    for (const row of refused) {
      const answer = await frame.evaluate(({ name, type, source }) => {
        const bridge = window.parent.__vqRetroLocale;
        return bridge.download(source === 'host' ? window.parent : window, new Uint8Array([1, 2, 3]), name, type);
      }, row);
      assert.equal(answer, false, row.why);
    }
    assert.equal(downloads, 0);

    for (const [name, type] of [
      ['vq-retro-project.json', 'application/json'],
      ['Vantorel_UI_SFX_Set.zip', 'application/zip'],
      ['LOUD.WAV', 'audio/wav'],
      ['効果音.wav', 'audio/wav'],
    ]) {
      const [download, answer] = await Promise.all([
        page.waitForEvent('download'),
        frame.evaluate(
          ({ name, type }) =>
            window.parent.__vqRetroLocale.download(window, new TextEncoder().encode('{"ok":1}'), name, type),
          { name, type },
        ),
      ]);
      assert.equal(answer, true);
      assert.equal(download.suggestedFilename(), name);
      assert.equal(readFileSync(await download.path(), 'utf8'), '{"ok":1}');
    }
  } finally {
    await context.close();
  }
});

test('of two downloads started together the first is saved and the second cancelled', async () => {
  const { context, page, frame } = await openStudio(browser);
  const names = [];
  page.on('download', (download) => names.push(download.suggestedFilename()));
  try {
    const answers = await frame.evaluate(() => {
      const bridge = window.parent.__vqRetroLocale;
      const bytes = new Uint8Array([1, 2, 3]);
      return [
        bridge.download(window, bytes, 'first.wav', 'audio/wav'),
        bridge.download(window, bytes, 'second.wav', 'audio/wav'),
      ];
    });
    assert.deepEqual(answers, [true, true]);
    // One in a later task is a download of its own again. Downloads arrive in the order they
    // start, so a second one saved after all would come before it.
    await Promise.all([
      page.waitForEvent('download', { predicate: (download) => download.suggestedFilename() === 'third.wav' }),
      frame.evaluate(() =>
        window.parent.__vqRetroLocale.download(window, new Uint8Array([1]), 'third.wav', 'audio/wav'),
      ),
    ]);
    assert.deepEqual(names, ['first.wav', 'third.wav']);
  } finally {
    await context.close();
  }
});
