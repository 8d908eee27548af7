// What the start-up time of the desktop program rests on: each edition stays within 1.5 MB
// (the core's binary travels compressed), and the host page carries the editions in small data
// blocks, since the web view parses one block of megabytes many times slower.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { dist } from './harness.mjs';

const megabytes = (name) => readFileSync(join(dist, name)).length / 1e6;

test('each edition is at most 1.5 MB and the host page carries them in small blocks', () => {
  for (const name of ['studio.ja.html', 'studio.en.html'])
    assert.ok(megabytes(name) <= 1.5, `${name}: ${megabytes(name)} MB`);
  const index = readFileSync(join(dist, 'index.html'), 'utf8');
  const blocks = [
    ...index.matchAll(/<script type="application\/json" class="studio-documents">([^<]*)<\/script>/g),
  ].map((m) => m[1]);
  assert.ok(blocks.length > 1);
  assert.ok(
    blocks.every((block) => block.length <= 33 * 1024),
    'a data block is larger than 33 KiB',
  );
  const editions = JSON.parse(blocks.join(''));
  assert.deepEqual(Object.keys(editions).sort(), ['en', 'ja']);
  assert.equal(editions.ja, readFileSync(join(dist, 'studio.ja.html'), 'utf8'));
  assert.equal(editions.en, readFileSync(join(dist, 'studio.en.html'), 'utf8'));
});
