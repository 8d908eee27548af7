// The dice's bindings: results and refusals come back as JSON values, never as exceptions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

test('a roll gives the face and three renderable candidates; a seed is taken by its 32 bits', () => {
  const roll = JSON.parse(core.randomDirectionsJson('all', '', 4000000001));
  assert.equal(roll.face, (4000000001 % 6) + 1);
  assert.equal(roll.candidates.length, 3);
  assert.deepEqual(roll.candidates.map((c) => c.type).sort(), [0, 1, 2]);
  for (const c of roll.candidates) {
    assert.ok(core.synthSamples(JSON.stringify(c.recipe)).length > 0);
    assert.match(c.description.en, / · (Round & low|Sharp outline|Rough & high)$/);
  }
  assert.deepEqual(JSON.parse(core.randomDirectionsJson('all', '', -294967295)), roll);
});

test('unknown scope or purpose is an error value', () => {
  const rows = [
    [['sideways', '', 1], 'scope: expected all or locked'],
    [['locked', 'kazoo', 1], 'kind: unknown purpose "kazoo"'],
  ];
  for (const [args, error] of rows) assert.deepEqual(JSON.parse(core.randomDirectionsJson(...args)), { error });
});

test('the bag holds five turns with one for the mascot, never first after its own turn', () => {
  for (let seed = 0; seed < 50; seed++) {
    const bag = JSON.parse(core.diceBagJson(seed * 7919, true));
    assert.equal(bag.length, 5);
    assert.equal(bag.filter(Boolean).length, 1);
    assert.equal(bag[0], false);
  }
});
