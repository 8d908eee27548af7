#!/usr/bin/env node
// Builds the page: bundles the studio script and the host page script with esbuild, then
// assembles the two studio documents (script, styles, font and the WebAssembly core inlined, the
// core's binary gzip-compressed) and the host page that carries both, into dist/.
//
//   node scripts/build-page.mjs [--core PATH] [--out DIR]
//
// --core (or PLINKWELL_CORE_MODULE) names the Emscripten single-file ES module of the core;
// the default is the Emscripten build folder build-wasm/.
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import * as esbuild from 'esbuild';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { values: options } = parseArgs({
  options: {
    core: {
      type: 'string',
      default: process.env.PLINKWELL_CORE_MODULE ?? 'build-wasm/studio/bindings/plinkwell_page_core.mjs',
    },
    out: { type: 'string', default: 'dist' },
  },
});
const corePath = resolve(root, options.core);
const outDir = resolve(root, options.out);

// Nothing may come from a network: inline scripts and styles, fonts and pictures as data
// addresses, media from object addresses. WebAssembly needs 'wasm-unsafe-eval', nothing more.
const studioPolicy = [
  "default-src 'none'",
  "script-src 'unsafe-inline' 'wasm-unsafe-eval'",
  "style-src 'unsafe-inline'",
  'font-src data:',
  'media-src blob:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
const hostPolicy = [
  "default-src 'none'",
  "script-src 'unsafe-inline' 'wasm-unsafe-eval'",
  "style-src 'unsafe-inline'",
  "frame-src 'self' about:",
  'img-src data:',
  'font-src data:',
  'media-src blob:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

/** Characters per data block of the host page; the web view parses many small blocks far
 *  faster than one large one. */
const documentBlockSize = 32 * 1024;

const read = (path) => readFile(resolve(root, path), 'utf8');

/** A script's text made safe to stand inside a <script> element. */
function inlineScript(code) {
  return code.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
}

/**
 * The core module as the page carries it (page/packed-core.mjs): the Emscripten module with
 * its inline binary taken out, and that binary gzip-compressed. An inline base64 binary is a
 * third larger than the binary itself; compressed first, it is about a third of it.
 */
async function packedCorePlugin() {
  const glue = await readFile(corePath, 'utf8');
  const inline = /(wasmBinaryFile=")data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)(")/g;
  const found = [...glue.matchAll(inline)];
  if (found.length !== 1)
    throw new Error(`build-page: expected one inline binary in ${corePath}, found ${found.length}`);
  const binary = Buffer.from(found[0][2], 'base64');
  const packed = gzipSync(binary, { level: 9 }).toString('base64');
  const stripped = glue.replace(inline, '$1data:application/octet-stream;base64,$3');
  const modules = {
    'plinkwell-core-wasm': { path: resolve(root, 'page/packed-core.mjs') },
    'plinkwell-core-stripped': { path: 'stripped', namespace: 'core', contents: stripped },
    'plinkwell-core-gzip': { path: 'gzip', namespace: 'core', contents: `export default ${JSON.stringify(packed)};` },
  };
  return {
    name: 'packed-core',
    setup(build) {
      build.onResolve({ filter: /^plinkwell-core-(wasm|stripped|gzip)$/ }, ({ path }) => {
        const { path: at, namespace = 'file' } = modules[path];
        return { path: at, namespace };
      });
      build.onLoad({ filter: /.*/, namespace: 'core' }, ({ path }) => ({
        contents: Object.values(modules).find((m) => m.path === path).contents,
        loader: 'js',
        resolveDir: root,
      }));
    },
  };
}

async function bundle(entry, alias = {}, plugins = []) {
  const result = await esbuild.build({
    entryPoints: [resolve(root, entry)],
    bundle: true,
    format: 'esm',
    platform: 'browser',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    write: false,
    alias,
    plugins,
    // The core's Emscripten glue names node modules on paths a browser never takes.
    external: ['fs', 'path', 'crypto', 'url', 'module', 'worker_threads', 'node:*'],
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

async function fontFace() {
  const fontFile = resolve(
    root,
    'node_modules/@fontsource-variable/space-grotesk/files/space-grotesk-latin-wght-normal.woff2',
  );
  const font = (await readFile(fontFile)).toString('base64');
  return (
    `@font-face{font-family:'Space Grotesk Variable';font-style:normal;font-display:swap;font-weight:300 700;` +
    `src:url(data:font/woff2;base64,${font}) format('woff2')}`
  );
}

/** The theme values as style rules: the fall-back theme's values on the root, then one block
 *  per theme selected by the root's theme attribute. */
function themeRules(table) {
  const block = (selector, theme) =>
    `${selector}{color-scheme:${theme.scheme};` +
    Object.entries(theme.values)
      .map(([name, value]) => `${name}:${value}`)
      .join(';') +
    '}';
  const fallback = table.find((theme) => theme.key === 'vivid');
  return [block(':root', fallback), ...table.map((theme) => block(`:root[data-theme='${theme.key}']`, theme))].join(
    '\n',
  );
}

/** The classic script at the top of each edition that applies the remembered theme before the
 *  first paint. */
async function themePreload(table) {
  const result = await esbuild.build({
    entryPoints: [resolve(root, 'studio/state/theme-preload.ts')],
    bundle: true,
    format: 'iife',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    write: false,
    define: { themeKeys: JSON.stringify(table.map((theme) => theme.key)) },
    logLevel: 'warning',
  });
  return result.outputFiles[0].text.trim();
}

function fill(template, values) {
  return template.replace(/%([A-Z]+)%/g, (whole, key) => (key in values ? values[key] : whole));
}

async function main() {
  if (!existsSync(corePath)) {
    console.error(
      `build-page: the WebAssembly core module is missing: ${corePath}\n` +
        'Build it with the Emscripten build first, or name it with --core PATH.',
    );
    process.exit(1);
  }
  const [studioScript, hostScript, studioTemplate, hostTemplate, themes, studioCss, mascotCss, hostCss, icon, font] =
    await Promise.all([
      bundle('studio/ui/main.ts', {}, [await packedCorePlugin()]),
      bundle('page/host.ts'),
      read('page/studio.html'),
      read('page/host.html'),
      read('page/styles/themes.css'),
      read('page/styles/studio.css'),
      read('page/styles/mascot.css'),
      read('page/host.css'),
      read('page/icon.svg'),
      fontFace(),
    ]);
  const themeTable = JSON.parse(await read('studio/state/themes.json'));
  const preload = await themePreload(themeTable);
  const style = `${font}\n${themeRules(themeTable)}\n${themes}\n${studioCss}\n${mascotCss}`;
  const editions = {};
  for (const lang of ['ja', 'en']) {
    editions[lang] = fill(studioTemplate, {
      LANG: lang,
      CSP: studioPolicy,
      TITLE: 'Vantorel Plinkwell',
      PRELOAD: inlineScript(preload),
      STYLE: style,
      SCRIPT: inlineScript(studioScript),
    });
  }
  // Each edition travels as JSON text; escaping "<" keeps the data blocks from ending early.
  // The text is cut into blocks of documentBlockSize characters (see page/host.ts).
  const documentsJson = JSON.stringify(editions).replace(/</g, '\\u003c');
  const blocks = [];
  for (let at = 0; at < documentsJson.length;) {
    let end = Math.min(at + documentBlockSize, documentsJson.length);
    // Never between the two halves of a surrogate pair: each block is written out as UTF-8.
    if (/[\uD800-\uDBFF]/.test(documentsJson[end - 1] ?? '')) end += 1;
    blocks.push(`<script type="application/json" class="studio-documents">${documentsJson.slice(at, end)}</script>`);
    at = end;
  }
  const index = fill(hostTemplate, {
    CSP: hostPolicy,
    ICON: `data:image/svg+xml;base64,${Buffer.from(icon.trim()).toString('base64')}`,
    STYLE: hostCss,
    DOCUMENTS: blocks.join('\n'),
    SCRIPT: inlineScript(hostScript),
  });
  await mkdir(outDir, { recursive: true });
  await Promise.all([
    writeFile(resolve(outDir, 'studio.ja.html'), editions.ja),
    writeFile(resolve(outDir, 'studio.en.html'), editions.en),
    writeFile(resolve(outDir, 'index.html'), index),
  ]);
  const kib = (s) => `${Math.round(Buffer.byteLength(s) / 1024)} KiB`;
  console.log(`build-page: dist/index.html ${kib(index)}, each edition ${kib(editions.ja)}`);
}

await main();
