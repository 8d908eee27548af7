// The host page stages the Japanese edition and shows it; the assembled files load nothing
// from any network; a studio document opened on its own still works.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { dist, downloadFrom, launch, openStudio, pageAddress, readWave } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const files = ['index.html', 'studio.ja.html', 'studio.en.html'];

test('the assembled files name no network address and carry the offline policy', () => {
  for (const name of files) {
    const text = readFileSync(join(dist, name), 'utf8');
    const addresses = text.match(/\b(?:https?|wss?|ftp):\/\/[^\s"'<>)]*/gi) ?? [];
    assert.deepEqual(addresses, [], `${name} names network addresses`);
    const policies = [...text.matchAll(/http-equiv="Content-Security-Policy" content="([^"]+)"/g)].map((m) => m[1]);
    assert.ok(policies.length >= 1, `${name} has no content security policy`);
    for (const policy of policies) {
      assert.match(policy, /default-src 'none'/);
      assert.match(policy, /script-src 'unsafe-inline' 'wasm-unsafe-eval';/);
      assert.doesNotMatch(policy, /'unsafe-eval'|https?:|\*/);
    }
  }
  const index = readFileSync(join(dist, 'index.html'), 'utf8');
  assert.match(index, /frame-src 'self' about:/);
  assert.match(index, /img-src data:/);
  const edition = readFileSync(join(dist, 'studio.ja.html'), 'utf8');
  assert.doesNotMatch(edition.match(/content="([^"]+)"/)[1], /frame-src|img-src/);
  assert.match(edition, /src:url\(data:font\/woff2;base64,/);
});

test('the host page stages the Japanese edition and shows it once ready', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    assert.equal(await page.title(), 'Vantorel Plinkwell');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.locator('#studio-host iframe').count(), 1);
    const shown = page.locator('#studio-host iframe');
    assert.equal(await shown.getAttribute('title'), 'Vantorel Plinkwell 日本語');
    assert.equal(await shown.getAttribute('aria-hidden'), null);
    assert.equal(await page.locator('#load-error').isHidden(), true);
    assert.equal(await page.locator('#studio-loading').isHidden(), true, 'the loading sign stays over the studio');
    assert.equal(await frame.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await frame.locator('#make-title').textContent(), '作る');
    assert.equal(await frame.locator('#work-make').isVisible(), true);
    assert.equal(await frame.locator('#work-review').isHidden(), true);
    assert.equal(await frame.locator('[data-workspace="make"]').getAttribute('aria-current'), 'page');
    assert.equal(await frame.locator('#dock-set-no').textContent(), '#01');
    assert.match(await frame.locator('#dock-generated').textContent(), /^#01 · .+の3案を用意しました。$/);
    assert.match(await frame.locator('#status').textContent(), /^新規生成 01：.+を3案作りました。$/);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('starting the host page and an edition on its own writes no errors to the console', async () => {
  const context = await browser.newContext();
  try {
    for (const name of ['index.html', 'studio.en.html']) {
      const page = await context.newPage();
      const console = [];
      page.on('console', (message) => {
        if (message.type() === 'error') console.push(message.text().slice(0, 120));
      });
      await page.goto(pageAddress(name));
      const frame =
        name === 'index.html'
          ? await (await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached' })).contentFrame()
          : page.mainFrame();
      await frame.waitForSelector('#cards .candidate', { state: 'attached' });
      assert.deepEqual(console, [], name);
    }
  } finally {
    await context.close();
  }
});

test('an edition opened on its own works and saves through its own link', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  try {
    const page = await context.newPage();
    await page.goto(pageAddress('studio.en.html'));
    await page.waitForSelector('#cards .candidate', { state: 'attached' });
    assert.equal(await page.locator('#make-title').textContent(), 'Create');
    assert.equal(await page.locator('#cards .candidate').count(), 3);
    await page.click('[data-workspace="review"]');
    const { path, name } = await downloadFrom(
      page,
      page,
      '#cards .candidate:nth-child(2) button[aria-label="Candidate B: save as WAV"]',
    );
    assert.match(name, /^vq-retro-[a-zA-Z]+-[a-zA-Z0-9]+-[0-9a-f]{8}\.wav$/);
    const wave = readWave(path);
    assert.deepEqual([wave.channels, wave.rate, wave.width], [1, 48000, 3]);
    assert.equal(await page.locator('#status').textContent(), 'WAV download requested.');
    assert.equal(await page.locator('#work-note-text').textContent(), 'WAV download started.');
  } finally {
    await context.close();
  }
});

test('the loading sign shows from the first frame, before any script has run', async () => {
  // Without scripts the page stays as its markup and style sheet draw it.
  const context = await browser.newContext({ javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(pageAddress());
    const sign = page.locator('#studio-loading');
    assert.equal(await sign.isVisible(), true);
    assert.equal(await sign.getAttribute('role'), 'status');
    assert.equal((await sign.textContent()).trim(), '読み込み中…');
  } finally {
    await context.close();
  }
});

// The studio document breaks while building its page, so it never reports ready.
const brokenStudio = () => {
  if (window !== window.top)
    Element.prototype.replaceChildren = () => {
      throw new Error('broken view');
    };
};

test('a document that never reports ready is discarded after 8 s and the load error shows', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(brokenStudio);
    const page = await context.newPage();
    await page.goto(pageAddress());
    assert.equal(await page.locator('#studio-host iframe.staged').count(), 1);
    assert.equal(await page.locator('#load-error').isHidden(), true);
    assert.equal(await page.locator('#studio-loading').isVisible(), true);
    await page.waitForSelector('#load-error', { state: 'visible', timeout: 9500 });
    assert.equal(await page.locator('#studio-loading').isHidden(), true, 'the loading sign stays over the error');
    assert.equal(
      await page.locator('#load-error').textContent(),
      'ページを開けませんでした。Chrome または Edge で開き直してください。',
    );
    assert.equal(await page.locator('#load-error').getAttribute('role'), 'alert');
    assert.equal(await page.locator('#studio-host iframe').count(), 0);
  } finally {
    await context.close();
  }
});
