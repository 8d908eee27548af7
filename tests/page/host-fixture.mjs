// The built host page with two small studio documents in place of the real editions: each
// implements the studio api over a plain work record, so the host page's staging, autosave,
// recovery and history are tested on their own, quickly and with work of any size.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { dist } from './harness.mjs';

// The studio side of the fixture. `window.fixture` is the test's handle: the live work, the
// api calls the host made, and the bridge calls a user action would make.
function fixtureStudio(lang) {
  const options = window.parent.fixtureOptions ?? {};
  const bridge = window.parent.__vqRetroLocale;
  const blank = () => ({
    version: 1, page: 'make', scroll: 0, counter: 0, note: '', theme: 'slate', fields: { volume: 0.5, kind: 'jump' },
    studio: { layers: [] }, undo: [], redo: [], randomPast: [], randomFuture: [], candidatePast: [], candidateFuture: [],
    shelf: [], keepSerial: 0, favorite: null, sounds: [],
  });
  const historyLists = ['undo', 'redo', 'randomPast', 'randomFuture', 'candidatePast', 'candidateFuture'];
  const fixture = {
    lang, work: blank(), calls: [], warnings: [], timeline: null, busy: false, shown: null,
    // What a user action does: change the work, then ask for an autosave.
    edit(patch) { Object.assign(fixture.work, patch); bridge.schedule(window); },
    log(text, checkpoint = false) { bridge.log(window, text, checkpoint); },
    rewind(id) { bridge.rewind(window, id); },
    change(edition) { bridge.change(window, edition); },
    packs: 0,
  };
  window.fixture = fixture;
  // Pool elements used only by histories carry `history: true`; trimming with pruning drops them.
  const packState = (work, keepHistory, withShelves) => {
    const state = JSON.parse(JSON.stringify(work));
    const pool = state.sounds;
    delete state.sounds;
    if (!keepHistory) for (const member of historyLists) state[member] = [];
    if (!withShelves) { delete state.shelf; delete state.keepSerial; state.favorite = -1; }
    return { state, pool: keepHistory ? pool : pool.filter((sound) => !sound.history) };
  };
  const api = {
    capture() { fixture.calls.push('capture'); return fixture.work; },
    restore(state) {
      fixture.calls.push('restore');
      if (options.restoreFails?.includes(lang) || !state || state.version !== 1) throw new Error('Invalid session');
      fixture.work = state;
      return state.scroll ?? 0;
    },
    pack(keepHistory, force, withShelves) {
      if (withShelves) fixture.packs += 1;
      fixture.calls.push(`pack ${keepHistory} ${force} ${withShelves}`);
      if (!force && fixture.work.counter === 0) return null;
      return packState(fixture.work, keepHistory, withShelves);
    },
    unpack(packet) {
      fixture.calls.push('unpack');
      if (!packet || !Array.isArray(packet.pool) || packet.pool.length > 96 || packet.state?.version !== 1) throw new Error('Unsupported recovery record');
      if (packet.state.badRecipe) throw new Error('Invalid sound: pool[0].p.n');
      return { ...packet.state, sounds: packet.pool };
    },
    trim(packet, emptyHistories, prunePool) {
      fixture.calls.push('trim');
      const copy = JSON.parse(JSON.stringify(packet));
      if (emptyHistories) for (const member of historyLists) copy.state[member] = [];
      if (prunePool) copy.pool = copy.pool.filter((sound) => !sound.history);
      return copy;
    },
    timeline(rows, canReturn) { fixture.timeline = { rows, canReturn }; },
    show(scrollY, switching) { fixture.shown = { scrollY, switching }; },
    halt() { fixture.calls.push('halt'); },
    warning(kind) { fixture.warnings.push(kind); },
    failed() { fixture.calls.push('failed'); },
    timelineFailed() { fixture.calls.push('timelineFailed'); },
    busy() { return fixture.busy; },
    latest() { return `latest ${lang}`; },
    focusTimeline() { fixture.calls.push('focusTimeline'); },
    robotPatrolReady() { fixture.calls.push('robotPatrolReady'); },
  };
  if (!options.neverReady?.includes(lang)) bridge.ready(window, api);
}

function fixtureDocument(lang) {
  return `<!doctype html><html lang="${lang}"><head><meta charset="utf-8"><title>fixture</title></head>` +
    `<body><p id="edition">${lang}</p><script>(${fixtureStudio})(${JSON.stringify(lang)})</script></body></html>`;
}

let built = null;

/** The fixture host page's address; each call gives a page of its own path, so that tests do
 *  not share a storage key. */
export function fixturePage(name = 'fixture') {
  if (!built) {
    const index = readFileSync(join(dist, 'index.html'), 'utf8');
    const documents = JSON.stringify({ ja: fixtureDocument('ja'), en: fixtureDocument('en') }).replace(/</g, '\\u003c');
    built = index.replace(/(<script type="application\/json" id="studio-documents">)[^]*?(<\/script>)/, (whole, open, close) => `${open}${documents}${close}`);
    if (built === index) throw new Error('the host page has no studio documents block');
  }
  const folder = mkdtempSync(join(tmpdir(), `plinkwell-${name}-`));
  const path = join(folder, 'index.html');
  writeFileSync(path, built);
  return { address: pathToFileURL(path).href, key: `vq-plinkwell-recovery-v1:${new URL(pathToFileURL(path)).pathname}` };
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
  const handle = await page.waitForSelector('#studio-host iframe:not(.staged):not([data-seen])', { state: 'attached', timeout: 10000 });
  const frame = await handle.contentFrame();
  await frame.waitForFunction(() => window.fixture !== undefined);
  return frame;
}

/** Marks the shown frame, so that `nextFixture` can tell its replacement from it. */
export async function markShown(page) {
  await page.evaluate(() => { document.querySelector('#studio-host iframe:not(.staged)').dataset.seen = 'seen'; });
}

/** The stored record texts: {local, session}. */
export function storedRecords(page, key) {
  return page.evaluate((k) => ({ local: localStorage.getItem(k), session: sessionStorage.getItem(k) }), key);
}

/** Waits past the autosave's debounce. */
export const settle = (page, ms = 400) => page.waitForTimeout(ms);
