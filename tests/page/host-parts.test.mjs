// The host page's parts on their own, in node without a page: the download checks, the history
// points, and the autosave writer over stores and a program file that can fail.
import assert from 'node:assert/strict';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
let loads = 0;

/** A fresh copy of the page module `name`, with its own module state. */
async function load(name) {
  const built = await esbuild.build({
    entryPoints: [resolve(root, `page/${name}.ts`)],
    bundle: true,
    format: 'esm',
    platform: 'node',
    write: false,
    logLevel: 'warning',
  });
  loads += 1;
  return import(
    `data:text/javascript;base64,${Buffer.from(`${built.outputFiles[0].text}\n// ${loads}`).toString('base64')}`
  );
}

/** Web Storage over a map; `full` makes every write fail as a full store does. */
function storage() {
  const items = new Map();
  return {
    items,
    full: false,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      if (this.full) throw new Error('QuotaExceededError');
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
  };
}

const nextTask = () => new Promise((done) => setImmediate(done));

test('a download must carry a name the desktop program offers, and one goes per task', async () => {
  const { downloadNameFits, takeDownloadTurn } = await load('download-check');
  const rows = [
    ['coin.wav', 'audio/wav', true],
    ['LOUD.WAV', 'audio/wav', true],
    ['set.zip', 'application/zip', true],
    ['project.json', 'application/json', true],
    ['coin.wav', 'application/zip', false],
    ['coin', 'audio/wav', false],
    ['a/b.wav', 'audio/wav', false],
    ['a\\b.wav', 'audio/wav', false],
    ['line\nfeed.wav', 'audio/wav', false],
    ['evil\u202ewav.json', 'application/json', false],
    ['', 'audio/wav', false],
    ['notes.txt', 'text/plain', false],
    [42, 'audio/wav', false],
  ];
  for (const [name, type, fits] of rows)
    assert.equal(downloadNameFits(name, type), fits, `${JSON.stringify(name)} ${type}`);
  globalThis.window = globalThis;
  assert.equal(takeDownloadTurn(), true);
  assert.equal(takeDownloadTurn(), false, 'a second one in the same task');
  // The turn ends with the task: a timer queued after the check's own runs after it.
  await new Promise((done) => setTimeout(done, 0));
  assert.equal(takeDownloadTurn(), true, 'the next task');
});

test('the history keeps the newest twelve and a stored one is read back with its ids', async () => {
  const points = await load('history-points');
  for (let i = 1; i <= 13; i++) points.addEntry(`step ${i}`, i % 2 ? `{"p":${i}}` : null);
  const entries = points.historyEntries();
  assert.equal(entries.length, 12);
  assert.deepEqual([entries[0].text, entries.at(-1).text], ['step 13', 'step 2']);
  assert.deepEqual(
    points
      .timelineRows()
      .slice(0, 2)
      .map((row) => row.restorable),
    [true, false],
  );

  const packet = { state: { version: 1 }, pool: [] };
  const timeline = [
    { id: 40, text: 'x'.repeat(700), at: 5, point: packet },
    { id: 3.5, text: 'bad id', at: 5 },
    { id: 41, text: 7, at: 5 },
    { id: 42, text: 'no time' },
    ...Array.from({ length: 11 }, (_, i) => ({ id: i + 1, text: `t${i}`, at: i, point: null })),
  ];
  points.loadPersisted({ version: 1, backup: packet, timeline, returnPoint: packet });
  const restored = points.historyEntries();
  assert.equal(restored.length, 9, 'the valid ones of the first twelve');
  assert.equal(restored[0].text.length, 640);
  assert.equal(restored[0].point, JSON.stringify(packet));
  assert.equal(points.currentReturnPoint().compact, JSON.stringify(packet));
  points.addEntry('next', null);
  assert.equal(points.historyEntries()[0].id, 41, 'ids go on from the largest');
  points.loadPersisted({ version: 1, backup: packet, timeline: [], returnPoint: { pool: [] } });
  assert.equal(points.currentReturnPoint(), null, 'a return point without a state is none');
});

/** The autosave writer over fresh stores, one shown document and a program file whose answers
 *  the test gives. */
async function writer({ withFile = true } = {}) {
  const local = storage();
  const session = storage();
  globalThis.window = globalThis;
  globalThis.localStorage = local;
  globalThis.sessionStorage = session;
  const autosave = await load('autosave-writer');
  let counter = 1;
  const warnings = [];
  const api = {
    pack: Object.assign(() => ({ state: { version: 1, counter, studio: { layers: [] } }, pool: [] }), {
      trim: (p) => p,
    }),
    warning: (kind) => warnings.push(kind),
  };
  const file = {
    written: [],
    answers: [],
    write(text) {
      this.written.push(text);
      return Promise.resolve(this.answers.length ? this.answers.shift() : true);
    },
    read: () => Promise.resolve(null),
    remove: () => Promise.resolve(true),
  };
  autosave.startAutosave('key', { savable: () => api, shown: () => api }, withFile ? file : null);
  const change = async () => {
    counter += 1;
    autosave.requestSave();
    autosave.save();
    await nextTask();
  };
  return { autosave, local, session, file, warnings, change, counter: () => counter };
}

const counterOf = (text) => JSON.parse(text).backup.state.counter;

test('a record the program could not put on the disk is warned about, and the next change saves it', async () => {
  const w = await writer();
  w.autosave.readStartRecord(null);
  await w.change();
  assert.equal(w.file.written.length, 1);
  assert.deepEqual(w.warnings, []);
  w.file.answers.push(false, false);
  await w.change();
  assert.deepEqual(w.warnings, ['unavailable']);
  assert.equal(w.autosave.standingWarning(), 'unavailable', 'a document shown next warns too');
  await w.change();
  assert.equal(w.file.written.length, 3, 'autosave goes on after the failure');
  await w.change();
  assert.equal(counterOf(w.file.written.at(-1)), w.counter());
  assert.equal(w.autosave.standingWarning(), null, 'saved again');
  assert.equal(counterOf(w.local.items.get('key')), w.counter(), 'Web Storage is written as before');
});

test('a full Web Storage still stops autosave, with or without the program file', async () => {
  for (const withFile of [true, false]) {
    const w = await writer({ withFile });
    w.autosave.readStartRecord(null);
    w.local.full = true;
    await w.change();
    assert.deepEqual(w.warnings, ['unavailable'], `withFile ${withFile}`);
    w.local.full = false;
    await w.change();
    assert.equal(w.local.items.has('key'), false, 'blocked for the rest of the page');
    assert.equal(w.file.written.length, 0);
  }
});

test('the start offers the newest of the two stores and the program file', async () => {
  const record = (at, counter) =>
    JSON.stringify({ version: 1, backup: { state: { counter, studio: { layers: [] } }, pool: [] }, timeline: [], at });
  const rows = [
    [record(10, 1), record(20, 2), record(30, 3), 3],
    [record(30, 1), record(20, 2), record(10, 3), 1],
    [record(10, 1), null, record(20, 3), 3],
    [null, null, record(20, 3), 3],
    [record(20, 1), null, '{"version":1}', 1],
    [null, null, 'not json', null],
  ];
  for (const [localText, sessionText, fileText, expected] of rows) {
    const w = await writer();
    if (localText) w.local.items.set('key', localText);
    if (sessionText) w.session.items.set('key', sessionText);
    const found = w.autosave.readStartRecord(fileText);
    assert.equal(
      found ? found.value.backup.state.counter : null,
      expected,
      JSON.stringify([localText, sessionText, fileText]),
    );
  }
});

test('another writer of the stored record stops this one with the conflict warning', async () => {
  const w = await writer();
  w.autosave.readStartRecord(null);
  await w.change();
  w.local.items.set('key', 'someone else');
  await w.change();
  assert.deepEqual(w.warnings, ['conflict']);
  assert.equal(w.file.written.length, 1, 'the program file is not written either');
});

/** Staging over a small stand-in of the host page's document, with timers run by hand. */
async function staging(documents) {
  const appended = [];
  const timers = new Map();
  const frame = () => {
    const classes = new Set();
    const attributes = new Map();
    return {
      classes,
      attributes,
      removed: false,
      contentWindow: {},
      set className(name) {
        classes.clear();
        classes.add(name);
      },
      classList: { remove: (name) => classes.delete(name) },
      setAttribute: (name, value) => attributes.set(name, value),
      removeAttribute: (name) => attributes.delete(name),
      remove() {
        this.removed = true;
      },
    };
  };
  globalThis.document = {
    documentElement: { lang: 'ja' },
    querySelectorAll: () => [{ textContent: JSON.stringify(documents) }],
    getElementById: () => ({ append: (f) => appended.push(f) }),
    createElement: frame,
  };
  globalThis.window = globalThis;
  let next = 0;
  globalThis.window.setTimeout = (callback) => {
    next += 1;
    timers.set(next, callback);
    return next;
  };
  globalThis.clearTimeout = (id) => timers.delete(id);
  return { module: await load('staging'), appended, timers };
}

test('one document is staged at a time, hidden, and shown in place of the one before', async () => {
  const { module: s, appended, timers } = await staging({ ja: '<p>ja</p>', en: '<p>en</p>' });
  const expired = [];
  assert.equal(s.hasEdition('en'), true);
  assert.equal(s.hasEdition('fr'), false);
  const first = s.stage('ja', {}, (staged) => expired.push(staged));
  assert.equal(first.frame.title, 'Vantorel Plinkwell 日本語');
  assert.deepEqual(
    [[...first.frame.classes], first.frame.attributes.get('aria-hidden'), first.frame.tabIndex],
    [['staged'], 'true', -1],
  );
  assert.equal(
    s.stage('en', {}, () => {}),
    null,
    'a second while one is loading',
  );
  assert.equal(s.pendingDocument(), first);

  const halted = [];
  const api = (name, fails = false) => ({
    halt() {
      halted.push(name);
      if (fails) throw new Error('no');
    },
  });
  assert.equal(s.promote(first, api('ja', true)), null);
  assert.deepEqual([s.shownDocument(), s.pendingDocument(), timers.size], [first, null, 0]);
  assert.deepEqual(
    [[...first.frame.classes], first.frame.attributes.has('aria-hidden'), first.frame.tabIndex],
    [[], false, 0],
  );

  const second = s.stage('en', { restore: { version: 1 } }, () => {});
  assert.equal(s.promote(second, api('en')), first);
  assert.deepEqual(halted, ['ja'], 'the one before is halted');
  assert.equal(first.frame.removed, true, 'and removed, though its halt failed');
  assert.equal(globalThis.document.documentElement.lang, 'en');

  // A document that never reports ready: its time-out hands it back, and dropping it frees the way.
  const third = s.stage('ja', {}, (staged) => expired.push(staged));
  [...timers.values()][0]();
  assert.deepEqual(expired, [third]);
  s.dropStaged(third);
  assert.deepEqual([third.frame.removed, s.pendingDocument(), s.shownDocument()], [true, null, second]);
  assert.equal(appended.length, 3);
  assert.equal(
    s.stage('fr', {}, () => {}),
    null,
    'an edition that is not there',
  );
});
