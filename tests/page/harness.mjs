// Opens the built page in Debian's Chromium as a user would, and reads downloaded files back
// with Python's own WAV reader.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

// PLINKWELL_DIST lets a build in another folder be tested (several builds side by side).
export const dist = process.env.PLINKWELL_DIST
  ? resolve(process.env.PLINKWELL_DIST)
  : resolve(dirname(fileURLToPath(import.meta.url)), '../../dist');

function chromiumPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  return found || '/usr/bin/chromium';
}

export async function launch() {
  if (!existsSync(join(dist, 'index.html')))
    throw new Error('dist/index.html is missing: run npm run build:page first');
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--autoplay-policy=no-user-gesture-required'],
  });
}

export function pageAddress(name = 'index.html') {
  return pathToFileURL(join(dist, name)).href;
}

/** Opens the host page and waits until it shows a studio document; answers the document's frame. */
export async function openStudio(
  browser,
  { viewport = { width: 1280, height: 800 }, deviceScaleFactor = 1, init } = {},
) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, acceptDownloads: true });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress());
  await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached', timeout: 10000 });
  const handle = await page.$('#studio-host iframe:not(.staged)');
  const frame = await handle.contentFrame();
  await frame.waitForSelector('#cards .candidate', { state: 'attached' });
  return { context, page, frame, errors };
}

/** Opens one edition's studio document on its own (no host page) and waits for its first set. */
export async function openEdition(browser, edition = 'en', { viewport = { width: 1280, height: 900 } } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress(`studio.${edition}.html`));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  return { context, page, errors };
}

/** Clicks `selector` in the frame and saves the download it starts into a fresh folder. */
export async function downloadFrom(page, frame, selector) {
  const [download] = await Promise.all([page.waitForEvent('download'), frame.click(selector)]);
  const path = join(mkdtempSync(join(tmpdir(), 'plinkwell-page-')), download.suggestedFilename());
  await download.saveAs(path);
  return { path, name: download.suggestedFilename() };
}

/** Reads a WAV file with Python's wave module: {channels, rate, width, frames}. */
export function readWave(path) {
  const script =
    'import json,sys,wave\nw=wave.open(sys.argv[1],"rb")\n' +
    'print(json.dumps(dict(channels=w.getnchannels(),rate=w.getframerate(),width=w.getsampwidth(),frames=w.getnframes())))';
  return JSON.parse(execFileSync('python3', ['-c', script, path], { encoding: 'utf8' }));
}

/** Reads a 32-bit float WAV header with Python's struct module (wave refuses format 3). */
export function readFloatHeader(path) {
  const script =
    'import json,struct,sys\nb=open(sys.argv[1],"rb").read()\n' +
    'riff,size,wave,fmt,fl,tag,ch,rate,bps,align,bits,ext,fact,factlen,frames,data,dlen=struct.unpack("<4sI4s4sIHHIIHHH4sII4sI",b[:58])\n' +
    'print(json.dumps(dict(riff=riff.decode(),wave=wave.decode(),tag=tag,channels=ch,rate=rate,bits=bits,fact=fact.decode(),frames=frames,data=data.decode(),dataLength=dlen,fileLength=len(b),riffLength=size)))';
  return JSON.parse(execFileSync('python3', ['-c', script, path], { encoding: 'utf8' }));
}

/** Opens a layer lane's fold-out (start, duration, pitch and the lane's other buttons). */
export async function openLane(row) {
  const fold = row.locator('.lane-fold');
  if ((await fold.getAttribute('aria-expanded')) !== 'true') await fold.click();
}
