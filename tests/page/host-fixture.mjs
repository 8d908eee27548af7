// The built host page with two small studio documents in place of the real editions: each
// implements the studio api over a plain work record, so the host page's staging, autosave,
// recovery and history are tested on their own, quickly and with work of any size.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { fixtureHostPage } from './fixture-page.mjs';
import { dist } from './harness.mjs';

let built = null;

// Put before the host page's own scripts: the host page's pending timeouts, so that a test can
// wait until the autosave's debounce (and every other short timer) has run.
function timerWatch() {
  const pending = new Map();
  const set = window.setTimeout.bind(window);
  const clear = window.clearTimeout.bind(window);
  window.setTimeout = (run, ms = 0, ...args) => {
    const id = set(
      (...given) => {
        pending.delete(id);
        run(...given);
      },
      ms,
      ...args,
    );
    pending.set(id, Number(ms) || 0);
    return id;
  };
  window.clearTimeout = (id) => {
    pending.delete(id);
    clear(id);
  };
  window.hostTimersDue = (withinMs) => [...pending.values()].filter((ms) => ms <= withinMs).length;
}

/** The fixture host page's address; each call gives a page of its own path, so that tests do
 *  not share a storage key. */
export function fixturePage(name = 'fixture') {
  built ??= fixtureHostPage(readFileSync(join(dist, 'index.html'), 'utf8')).replace(
    '<head>',
    `<head><script>(${timerWatch})();</script>`,
  );
  const folder = mkdtempSync(join(tmpdir(), `plinkwell-${name}-`));
  const path = join(folder, 'index.html');
  writeFileSync(path, built);
  return {
    address: pathToFileURL(path).href,
    key: `vq-plinkwell-recovery-v1:${new URL(pathToFileURL(path)).pathname}`,
  };
}

/** The frame of the shown document, once the host page shows one. */
export async function shownFixture(page) {
  const handle = await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached', timeout: 10000 });
  const frame = await handle.contentFrame();
  await frame.waitForFunction(() => window.fixture !== undefined);
  return frame;
}

/** Waits until a document other than the one `markShown` marked is shown; answers its frame. */
export async function nextFixture(page) {
  const handle = await page.waitForSelector('#studio-host iframe:not(.staged):not([data-seen])', {
    state: 'attached',
    timeout: 10000,
  });
  const frame = await handle.contentFrame();
  await frame.waitForFunction(() => window.fixture !== undefined);
  return frame;
}

/** Marks the shown frame, so that `nextFixture` can tell its replacement from it. */
export async function markShown(page) {
  await page.evaluate(() => {
    document.querySelector('#studio-host iframe:not(.staged)').dataset.seen = 'seen';
  });
}

/** The stored record texts: {local, session}. */
export function storedRecords(page, key) {
  return page.evaluate((k) => ({ local: localStorage.getItem(k), session: sessionStorage.getItem(k) }), key);
}

/** Waits until every short timer the host page set has run (the staging timeout of several
 *  seconds aside): the autosave's debounce among them, so a record that was due is written and
 *  one that is not written will not be. */
export const settle = (page) =>
  page.waitForFunction(() => window.hostTimersDue(1000) === 0, null, { timeout: 10000, polling: 20 });

/** Waits until the page's local storage is what another page of its context reads. Chromium
 *  hands each write to its browser process in the background, so a reload or another tab right
 *  after a write may not see it yet; the desktop program has one page and no reload. */
let probeAddress = null;

export async function committed(page, only = null) {
  if (!probeAddress) {
    // Every file address shares one storage origin, so an empty page anywhere reads it.
    const path = join(mkdtempSync(join(tmpdir(), 'plinkwell-probe-')), 'probe.html');
    writeFileSync(path, '<!doctype html><title>probe</title>');
    probeAddress = pathToFileURL(path).href;
  }
  const probe = await page.context().newPage();
  try {
    await probe.goto(probeAddress);
    await sameStorage([page, probe], only);
  } finally {
    await probe.close();
  }
}

/** Waits until every page reads the same local storage (all keys, or only `key`). Each read
 *  is taken anew, so a page that writes again meanwhile is waited for too. */
export async function sameStorage(pages, key = null, timeout = 20000) {
  const snapshot = (k) =>
    JSON.stringify(
      Object.entries(localStorage)
        .filter(([name]) => k === null || name === k)
        .sort(),
    );
  const deadline = Date.now() + timeout;
  let seen = [];
  while (Date.now() < deadline) {
    seen = await Promise.all(pages.map((p) => p.evaluate(snapshot, key)));
    if (seen.every((s) => s === seen[0])) return;
    await new Promise((next) => setTimeout(next, 50)); // the next poll
  }
  const brief = (text) => JSON.stringify(JSON.parse(text).map(([k, v]) => [k, v.length, v.slice(-40)]));
  throw new Error(`pages of one context read different storage: ${seen.map(brief).join(' | ')}`);
}
