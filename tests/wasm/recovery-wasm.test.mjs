// The recovery packet's bindings pack and unpack exactly as plinkwell-cli packet does, and
// answer refusals as {error} values, never as exceptions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = resolve(process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli'));
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

const kinds = ['jump', 'coin', 'boom', 'hit', 'power', 'select'];
const sound = (i) => ({
  p: JSON.parse(core.patternPatchJson(kinds[i % kinds.length], 'pulse', 0, 100, 1000 + i, i % 12)),
  id: (1000 + i).toString(16).padStart(8, '0'),
  description: `sound ${i}`,
});
const studio = (layers, seed) => ({
  layers: Array.from({ length: layers }, (_, i) => ({
    id: `l${seed}-${i}`,
    name: `Layer ${i + 1}`,
    patch: sound(seed + i).p,
    offset: i * 30,
    db: -6,
    pan: 0,
    mute: false,
    solo: false,
    lock: false,
  })),
  gain: 0,
  format: 'stereo',
});

function workState() {
  const all = [sound(0), sound(1), sound(2)];
  return {
    version: 1,
    page: 'studio',
    all,
    favorite: all[1],
    shelf: [
      { id: 1, entry: all[1] },
      { id: 2, entry: sound(7) },
    ],
    keepSerial: 2,
    savedArrangements: [{ id: 1, settings: studio(4, 40), group: [], purpose: null }],
    arrangementSerial: 1,
    candidatePast: [
      { entries: [sound(3), sound(4), sound(5)], number: 1, mode: 'Current candidates', autoPurpose: null },
    ],
    candidateFuture: [],
    dockSequence: 2,
    patternDeck: { jump: [3, 4, 5], coin: [1, 1, 2] },
    textTakeHistory: [['word:boing', 2]],
    studio: studio(3, 10),
    undo: Array.from({ length: 12 }, (_, i) => studio(2, 60 + i)),
    redo: [],
    randomPast: [],
    randomFuture: [],
    mixSnapshot: { serial: 1, settings: studio(3, 10), gainDb: -1, audio: { peak: 1 } },
    familyEntries: [],
    editor: null,
    editing: null,
    referenceEntry: { data: [0.1] },
    refName: 'voice.wav',
  };
}

function native(args, text) {
  const dir = mkdtempSync(join(tmpdir(), 'plinkwell-packet-'));
  try {
    const file = join(dir, 'in.json');
    writeFileSync(file, text);
    const run = spawnSync(cli, ['packet', ...args, file], { encoding: 'utf8', maxBuffer: 64 << 20 });
    return run.status === 0 ? run.stdout.trimEnd() : { stderr: run.stderr };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('pack and unpack give the native texts, and unpacking restores the work', () => {
  const stateText = JSON.stringify(workState());
  const packet = core.packRecoveryJson(stateText, true, false, true);
  assert.equal(packet, native(['pack'], stateText));
  const checkpoint = core.packCheckpointJson(stateText);
  assert.equal(checkpoint, native(['pack', '--checkpoint'], stateText));
  const back = core.unpackRecoveryJson(packet);
  assert.equal(back, native(['unpack'], packet));
  assert.equal(core.trimRecoveryPacketJson(checkpoint, true, true), native(['trim'], checkpoint));

  const state = JSON.parse(back);
  assert.deepEqual(state.all, workState().all);
  assert.deepEqual(state.shelf[0].entry, state.favorite);
  assert.equal(state.undo.length, 10);
  assert.deepEqual(state.patternDeck, [['jump', [3, 4, 5]]]);
  assert.deepEqual(state.mixSnapshot, { serial: 1, settings: workState().studio, gainDb: -1 });
  assert.equal(state.referenceEntry, null);
  assert.equal(state.refName, '');
  assert.ok(JSON.parse(packet).pool.length <= 9);
});

test('nothing worth saving packs to null unless forced', () => {
  const fresh = JSON.stringify({ version: 1, all: [sound(0)], dockSequence: 1, studio: studio(0, 0) });
  assert.equal(core.packRecoveryJson(fresh, true, false, true), 'null');
  assert.notEqual(core.packRecoveryJson(fresh, true, true, true), 'null');
});

test('bad packets are error values with the native message', () => {
  const packet = JSON.parse(core.packRecoveryJson(JSON.stringify(workState()), true, true, true));
  const huge = structuredClone(packet);
  huge.state.studio.layers[0].patch.n = 1e9;
  const missing = structuredClone(packet);
  missing.state.all[0] = 99;
  for (const text of ['{"pool":', JSON.stringify(huge), JSON.stringify(missing), '[]']) {
    const out = JSON.parse(core.unpackRecoveryJson(text));
    assert.deepEqual(Object.keys(out), ['error']);
    assert.equal(`plinkwell-cli: ${out.error}\n`, native(['unpack'], text).stderr);
  }
  assert.match(JSON.parse(core.packRecoveryJson('{"version":2}', true, true, true)).error, /state.version/);
});
