// The work state's own rules, in node without a page: the candidate history, the shelf's
// restore, one answer per provider, sound sources by playback key, and repaints coalesced to
// one per handled event.
import assert from 'node:assert/strict';
import { dirname, resolve } from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const coreModule =
  process.env.PLINKWELL_CORE_WASM ?? resolve(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');

let state;

before(async () => {
  // What the state reads of its document: the edition's language, the frame it is not in, and
  // display-frame callbacks (run by hand below).
  globalThis.document = { documentElement: { lang: 'en' } };
  globalThis.window = globalThis;
  globalThis.frames = [];
  globalThis.requestAnimationFrame = (callback) => globalThis.frames.push(callback);
  globalThis.cancelAnimationFrame = () => undefined;
  const files = ['candidates', 'shelf', 'events'].map((name) => resolve(root, `studio/state/${name}.ts`));
  const built = await esbuild.build({
    stdin: {
      contents:
        files.map((file) => `export * from ${JSON.stringify(file)};`).join('\n') +
        `\nexport { loadCore } from ${JSON.stringify(resolve(root, 'studio/bindings/core/loader.ts'))};`,
      resolveDir: root,
      loader: 'ts',
    },
    alias: { 'plinkwell-core-wasm': coreModule },
    bundle: true,
    format: 'esm',
    platform: 'node',
    write: false,
    logLevel: 'warning',
  });
  state = await import(`data:text/javascript;base64,${Buffer.from(built.outputFiles[0].text).toString('base64')}`);
  await state.loadCore();
});

const entry = (id) => ({
  p: { kind: 'jump' },
  id: String(id).padStart(8, '0'),
  data: new Float32Array(1),
  description: `s${id}`,
});

test('sets are numbered in turn; the history keeps the last ten and steps both ways', () => {
  const seen = [];
  const stop = state.subscribe('setChanged', (event) => seen.push([event.cause, event.number]));
  for (let i = 1; i <= 12; i++) state.installSet([entry(i)], { mode: `m${i}`, message: 'made', logText: 'made' });
  assert.equal(state.candidates.visibleSetNo, 12);
  assert.equal(state.candidates.candidatePast.length, 10);
  assert.equal(state.candidates.candidatePast[0].number, 2, 'the oldest sets fell out');
  state.stepHistory(false, 'back');
  assert.deepEqual(
    [state.candidates.visibleSetNo, state.candidates.mode, state.candidates.all[0].description],
    [11, 'm11', 's11'],
  );
  state.stepHistory(true, 'forward');
  assert.equal(state.candidates.visibleSetNo, 12);
  state.stepHistory(true, 'nothing ahead');
  state.stepHistory(false, 'back');
  state.installSet([entry(13)], { mode: 'm13', message: 'made', logText: 'made' });
  assert.equal(state.candidates.candidateFuture.length, 0, 'a new set drops the steps ahead');
  assert.equal(state.candidates.visibleSetNo, 13, 'numbers keep counting past a step back');
  assert.deepEqual(seen.slice(-4), [
    ['history', 11],
    ['history', 12],
    ['history', 11],
    ['new', 13],
  ]);
  stop();
});

test('a restored shelf: cut to 24, the favorite on it or else the last row, the counter past every id', () => {
  const favorite = entry(100);
  const rows = (n) => Array.from({ length: n }, (_, i) => ({ id: i + 3, entry: entry(i + 3) }));
  const cases = [
    // [rows, favorite, stored counter, expected ids, expected favorite id, expected counter]
    [null, favorite, 0, [1], favorite.id, 1],
    [null, null, 7, [], null, 7],
    [rows(30), null, 2, rows(24).map((r) => r.id), rows(24)[23].entry.id, 26],
    [[{ id: 9, entry: favorite }, ...rows(2)], favorite, 40, [9, 3, 4], favorite.id, 40],
  ];
  for (const [given, fav, serial, ids, favId, counter] of cases) {
    state.restoreShelf(given, fav, serial);
    assert.deepEqual(
      state.shelf.shelf.map((r) => r.id),
      ids,
    );
    assert.equal(state.shelf.favorite?.id ?? null, favId);
    assert.equal(state.shelf.keepSerial, counter);
  }
});

test('one answer per provider; the longest matching playback-key prefix answers', () => {
  state.provide('layerCount', () => 3);
  assert.throws(() => state.provide('layerCount', () => 4), /registered twice/);
  assert.equal(state.provider('layerCount')(), 3);
  assert.equal(state.provider('addToStudio'), undefined);
  state.provideSound('layer-', () => entry(1));
  state.provideSound('layer-only-', () => entry(2));
  assert.equal(state.soundFor('layer-only-x').id, entry(2).id);
  assert.equal(state.soundFor('layer-7').id, entry(1).id);
  assert.equal(state.soundFor('edit'), null);
});

test('repaints asked for while an event is handled come once, when it is handled', () => {
  let painted = 0;
  const stops = [
    state.subscribe('repaint', () => {
      painted += 1;
    }),
    state.subscribe('shelfChanged', () => {
      state.requestRepaint();
      state.requestRepaint();
    }),
    state.subscribe('shelfChanged', () => state.requestRepaint()),
  ];
  state.keepSound(entry(500));
  assert.equal(painted, 1);
  // Outside any event (a resize), requests wait for the next display frame, once.
  globalThis.frames.length = 0;
  state.requestRepaint();
  state.requestRepaint();
  assert.equal(globalThis.frames.length, 1);
  globalThis.frames.shift()();
  assert.equal(painted, 2);
  for (const stop of stops) stop();
});
