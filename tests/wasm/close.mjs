// Shared by the tests that compare the module's records with the CLI's.
import assert from 'node:assert/strict';

// Recipes are arithmetic on the seeded generator's doubles and measurements sums of doubles
// over the same samples; the two builds' maths libraries could differ in a last bit where a
// power or a logarithm enters, never by more.
export function assertClose(actual, expected, path) {
  if (typeof expected === 'number') {
    assert.equal(typeof actual, 'number', path);
    assert.ok(
      Math.abs(actual - expected) <= 1e-9 * Math.max(1, Math.abs(expected)),
      `${path}: ${actual} != ${expected}`,
    );
    return;
  }
  if (expected === null || typeof expected !== 'object') {
    assert.equal(actual, expected, path);
    return;
  }
  assert.deepEqual(Object.keys(actual), Object.keys(expected), `${path}: fields`);
  for (const key of Object.keys(expected)) assertClose(actual[key], expected[key], `${path}.${key}`);
}
