// The core's exports and the page's declaration of them (studio/bindings/core/exports.json,
// which studio/bindings/core/module.ts checks against its interfaces) name the same functions,
// so a binding added or removed on one side only fails here rather than at a user's click.
// A feature whose bindings source is not in the tree is not part of the build and is skipped.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const wasmModule = process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs');
const { default: createCoreModule } = await import(wasmModule);
const core = await createCoreModule();

/** Embind's functions carry their declared argument count; the runtime's own do not. */
const boundFunctions = (module) =>
  Object.keys(module)
    .filter((name) => typeof module[name] === 'function' && Number.isInteger(module[name].argCount))
    .sort();

const list = JSON.parse(readFileSync(join(root, 'studio/bindings/core/exports.json'), 'utf8'));
const sourceOf = (feature) =>
  ({ sound: 'bindings.cpp', tables: 'tables_json.cpp' })[feature] ?? `${feature}_bindings.cpp`;
const declared = list.functions;

test('every function the core exports is declared, and every declared one is exported', () => {
  const exported = boundFunctions(core);
  const names = Object.keys(declared);
  assert.deepEqual(
    exported.filter((name) => !names.includes(name)),
    [],
    'exported but not declared',
  );
  assert.deepEqual(
    names.filter((name) => !exported.includes(name)),
    [],
    'declared but not exported',
  );
  for (const [name, feature] of Object.entries(list.classes)) {
    assert.ok(existsSync(join(root, 'studio/bindings', sourceOf(feature))), `${feature}: its bindings source`);
    assert.equal(typeof core[name], 'function', `class ${name}`);
  }
});

test('each declared function belongs to a feature with a wrapper beside its bindings', () => {
  for (const [name, feature] of Object.entries(declared)) {
    assert.doesNotThrow(
      () => readFileSync(join(root, `studio/bindings/${feature}.ts`)),
      `${name}: studio/bindings/${feature}.ts`,
    );
    assert.match(
      readFileSync(join(root, `studio/bindings/${feature}.ts`), 'utf8'),
      new RegExp(`core\\(\\)\\.${name}\\(`),
      name,
    );
  }
});

test('the tables carry the numbers the page derives from them', () => {
  const tables = JSON.parse(core.tablesJson());
  assert.equal(tables.sampleRate, 48000);
  assert.deepEqual(tables.exportDefaults, { rate: 48000, depth: 24 });
  assert.ok(tables.exportRates.includes(tables.exportDefaults.rate));
  assert.ok(tables.exportDepths.includes(tables.exportDefaults.depth));
});
