// The packed web runtime in Chromium, as a web game uses it: a page served over HTTP imports
// the package by name, plays a recipe through Web Audio and renders it in an
// OfflineAudioContext, which must hold plinkwell-cli's samples bit for bit.
//
// Run: node --test packages/web/tests/  (after node scripts/build-web-package.mjs)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const cli = process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli');
const site = mkdtempSync(join(tmpdir(), 'plinkwell-web-site-'));

const tarball = readdirSync(join(root, 'build-web')).find((name) => name.endsWith('.tgz'));
const installed = join(site, 'node_modules/@vantorel/plinkwell-web');
mkdirSync(installed, { recursive: true });
execFileSync('tar', ['-xzf', join(root, 'build-web', tarball), '-C', installed, '--strip-components=1']);
const recipe = execFileSync(cli, ['recipe', 'coin', '--voice', 'pluck', '--seed', '42'], { encoding: 'utf8' });
writeFileSync(join(site, 'recipe.json'), recipe);
writeFileSync(
  join(site, 'index.html'),
  `<!doctype html><meta charset="utf-8"><title>game</title>
<script type="importmap">{"imports": {"@vantorel/plinkwell-web": "./node_modules/@vantorel/plinkwell-web/index.js"}}</script>
<script type="module">
import { load } from '@vantorel/plinkwell-web';
window.runtime = await load();
window.recipe = await (await fetch('recipe.json')).text();
document.title = 'loaded';
</script>`,
);

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
};
const server = createServer((request, response) => {
  const path = normalize(join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
  if (!path.startsWith(site)) return response.writeHead(403).end();
  try {
    const body = readFileSync(path);
    response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const address = `http://127.0.0.1:${server.address().port}/index.html`;

const chromiumPath =
  spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim() || '/usr/bin/chromium';
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--autoplay-policy=no-user-gesture-required'],
});
after(async () => {
  await browser.close();
  server.close();
});

function cliSamples() {
  const out = join(site, 'cli.raw');
  execFileSync(cli, ['render', '-', '-o', out, '--raw'], { input: recipe });
  return readFileSync(out);
}

async function openGame() {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await page
    .waitForFunction(() => document.title === 'loaded' || undefined, null, { timeout: 15000 })
    .catch(() => {
      throw new Error(`the page did not load the runtime: ${errors.join('; ')}`);
    });
  return page;
}

test('a web page renders a recipe in an OfflineAudioContext to the CLI bits', async () => {
  const page = await openGame();
  const bytes = await page.evaluate(async () => {
    const rendered = window.runtime.render(window.recipe);
    if (!rendered.ok) return rendered.error;
    const context = new OfflineAudioContext(1, rendered.value.length, 48000);
    const played = window.runtime.play(window.recipe, context);
    if (!played.ok) return played.error;
    const buffer = await context.startRendering();
    const samples = buffer.getChannelData(0);
    return Array.from(new Uint8Array(samples.buffer, samples.byteOffset, samples.byteLength));
  });
  assert.ok(Array.isArray(bytes), String(bytes));
  assert.ok(Buffer.from(bytes).equals(cliSamples()), 'the offline render differs from plinkwell-cli render --raw');
  await page.close();
});

test('play starts a sound on a live AudioContext and it plays to its end', async () => {
  const page = await openGame();
  const outcome = await page.evaluate(async () => {
    const context = new AudioContext();
    await context.resume();
    const played = window.runtime.play(window.recipe, context);
    if (!played.ok) return played.error;
    await new Promise((ended) => played.value.addEventListener('ended', ended, { once: true }));
    return { state: context.state, length: played.value.buffer.length, rate: played.value.buffer.sampleRate };
  });
  assert.equal(typeof outcome, 'object', String(outcome));
  assert.equal(outcome.state, 'running');
  assert.equal(outcome.rate, 48000);
  assert.equal(outcome.length, cliSamples().length / 4);
  const refusal = await page.evaluate(() => window.runtime.render('{"kind":"jump"').error);
  assert.match(refusal, /./);
  await page.close();
});
