// A matched-set member from mix M through the page's path: the member's layer settings from
// the reference core, rendered by the layer studio's mixer, with M itself left as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

const layer = (kind, voice, offset, id) => ({
  id,
  name: kind,
  patch: JSON.parse(core.patchJson(kind, voice, 0, 100, 9)),
  offset,
  db: -6,
  pan: 0,
  mute: false,
  solo: false,
  lock: false,
});

test('each member of a mix set keeps every layer and renders as a mix of the snapshot format', () => {
  const snapshot = {
    layers: [layer('hit', 'noise', 0, 'a-1-1'), layer('coin', 'pulse', 40, 'a-1-2')],
    gain: 0,
    format: 'stereo',
  };
  const before = JSON.stringify(snapshot);
  const mixer = new core.LayerMixer();
  try {
    const lengths = [];
    for (let i = 0; i < 8; i++) {
      const settings = JSON.parse(core.familyMixSettingsJson(JSON.stringify(snapshot), i));
      assert.equal(settings.layers.length, 2);
      assert.deepEqual(
        settings.layers.map((l) => l.id),
        ['a-1-1', 'a-1-2'],
      );
      const mix = mixer.render(JSON.stringify(settings), false);
      assert.equal(mix.stereo, true);
      assert.ok(mix.peak > 0);
      lengths.push(mix.left.length);
    }
    // "move" is the shortest cue and "complete" the longest.
    assert.equal(Math.min(...lengths), lengths[2]);
    assert.equal(Math.max(...lengths), lengths[7]);
  } finally {
    mixer.delete();
  }
  assert.equal(JSON.stringify(snapshot), before);
  assert.match(JSON.parse(core.familyMixSettingsJson('{"layers": 3}', 0)).error, /layers/);
  assert.match(JSON.parse(core.familyMixSettingsJson(JSON.stringify(snapshot), 8)).error, /member/);
});
