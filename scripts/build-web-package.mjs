#!/usr/bin/env node
// Assembles the web runtime package from the Emscripten build and packs it with npm:
// build-web/package/ and build-web/vantorel-plinkwell-web-VERSION.tgz. Prints the gzip size of
// what a game downloads (the WebAssembly module, its loader and the wrapper) and fails when it
// is over the budget.
//
//   node scripts/build-web-package.mjs [--wasm-build DIR]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { values: options } = parseArgs({ options: { 'wasm-build': { type: 'string', default: 'build-wasm' } } });
const built = resolve(root, options['wasm-build'], 'packages/web');
const source = join(root, 'packages/web');
const out = join(root, 'build-web');
const packageDir = join(out, 'package');
const budgetBytes = 150 * 1024;

rmSync(out, { recursive: true, force: true });
mkdirSync(packageDir, { recursive: true });
for (const name of ['index.js', 'node.js', 'runtime.js', 'index.d.ts'])
  copyFileSync(join(source, 'src', name), join(packageDir, name));
for (const name of ['package.json', 'README.md']) copyFileSync(join(source, name), join(packageDir, name));
for (const name of ['plinkwell_runtime.mjs', 'plinkwell_runtime.wasm'])
  copyFileSync(join(built, name), join(packageDir, name));

const downloaded = ['plinkwell_runtime.wasm', 'plinkwell_runtime.mjs', 'index.js', 'runtime.js'];
let total = 0;
for (const name of downloaded) {
  const bytes = readFileSync(join(packageDir, name));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += gzipped;
  console.log(`web runtime: ${name} ${(bytes.length / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB gzip`);
}
console.log(`web runtime: module and loader ${(total / 1024).toFixed(1)} KiB gzip (budget ${budgetBytes / 1024} KiB)`);
const packed = execFileSync('npm', ['pack', '--silent', '--pack-destination', out], {
  cwd: packageDir,
  encoding: 'utf8',
}).trim();
console.log(`web runtime: ${join('build-web', packed.split('\n').pop())}`);
if (total > budgetBytes) {
  console.error(`web runtime: ${(total / 1024).toFixed(1)} KiB gzip is over the ${budgetBytes / 1024} KiB budget`);
  process.exit(1);
}
