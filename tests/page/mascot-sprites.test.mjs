// The Junkbot's drawings in Chromium: every pose and face at 1x and 2x device pixels, drawn
// crisply (whole device pixels per art pixel), saved under test-results/mascot/ for a look.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { join, resolve } from 'node:path';
import { spawnSync } from 'node:child_process';
import * as esbuild from 'esbuild';
import { chromium } from 'playwright-core';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const out = join(root, 'test-results/mascot');

async function bundle() {
  const result = await esbuild.build({
    stdin: {
      contents: "export * from './studio/ui/mascot/sprites/index.ts';",
      resolveDir: root,
      loader: 'ts',
    },
    bundle: true,
    format: 'iife',
    globalName: 'sprites',
    platform: 'browser',
    target: 'es2022',
    write: false,
    metafile: true,
    logLevel: 'warning',
  });
  // Pure drawing: the sprites reach nothing outside their own folder.
  const inputs = Object.keys(result.metafile.inputs).filter((path) => !path.startsWith('<'));
  const outside = inputs.filter((path) => !path.startsWith('studio/ui/mascot/sprites/'));
  if (outside.length) throw new Error(`sprites import ${outside.join(', ')}`);
  return result.outputFiles[0].text;
}

// The reaction table (keys, faces, running times) comes from the WebAssembly core.
async function reactionTable() {
  const wasm = resolve(
    process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs'),
  );
  if (!existsSync(wasm)) throw new Error(`${wasm} is missing: run bash scripts/build-wasm.sh`);
  const { default: createCoreModule } = await import(pathToFileURL(wasm).href);
  return JSON.parse((await createCoreModule()).robotReactionsJson());
}

function chromiumPath() {
  return spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim() || '/usr/bin/chromium';
}

let browser;
let code;
let reactions;
before(async () => {
  reactions = await reactionTable();
  code = await bundle();
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true });
  mkdirSync(out, { recursive: true });
});
after(() => browser?.close());

/** A page laid out as a sheet: one labelled canvas per pose frame (and per face). */
async function sheet(dpr, background) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 }, deviceScaleFactor: dpr });
  const page = await context.newPage();
  await page.setContent(`<!doctype html><body style="margin:8px;background:${background};font:10px sans-serif;color:#888">
    <div id="sheet" style="display:flex;flex-wrap:wrap;gap:6px;align-items:flex-end"></div></body>`);
  await page.addScriptTag({ content: code });
  return { context, page };
}

async function drawAll(page, scale) {
  return page.evaluate((scale) => {
    const { drawRobot, robotPoses, robotFaces } = window.sprites;
    const sheetEl = document.getElementById('sheet');
    const cells = [];
    const add = (label, options) => {
      const figure = document.createElement('figure');
      figure.style.margin = '0';
      const canvas = document.createElement('canvas');
      drawRobot(canvas, { scale, ...options });
      const caption = document.createElement('figcaption');
      caption.textContent = label;
      figure.append(canvas, caption);
      sheetEl.append(figure);
      cells.push({ label, width: canvas.width, height: canvas.height, css: canvas.style.width });
    };
    for (const [pose, { frames }] of Object.entries(robotPoses))
      frames.forEach((_, frame) => add(`${pose} ${frame}`, { pose, frame }));
    for (const face of Object.keys(robotFaces)) add(face, { pose: 'idle', face });
    add('walk back', { pose: 'walk', frame: 0, mirror: true });
    return cells;
  }, scale);
}

/** Every reaction: the robot with its face and movement mid-way, its prop beside it. */
async function drawReactions(page, scale, reactions) {
  return page.evaluate(
    ({ scale, reactions }) => {
      const { drawRobot, drawRobotProp, robotReactionArt, robotMoveAt } = window.sprites;
      const sheetEl = document.getElementById('sheet');
      const props = [];
      for (const { key, face, motionMs } of reactions) {
        const art = robotReactionArt[key];
        const figure = document.createElement('figure');
        figure.style.cssText = 'margin:0;display:flex;flex-direction:column;align-items:center';
        const row = document.createElement('div');
        row.style.cssText = 'display:flex;align-items:flex-start';
        const robot = document.createElement('canvas');
        drawRobot(robot, { pose: 'idle', face, scale, offset: robotMoveAt(art.move, 260, motionMs) });
        row.append(robot);
        if (art.prop) {
          const prop = document.createElement('canvas');
          drawRobotProp(prop, art.prop, { scale });
          props.push({ key, width: prop.width, css: prop.style.width });
          row.append(prop);
        }
        const caption = document.createElement('figcaption');
        caption.textContent = key.replace('extra-', '+');
        figure.append(row, caption);
        sheetEl.append(figure);
      }
      return props;
    },
    { scale, reactions },
  );
}

test('every row of every part and face has one width', async () => {
  const { context, page } = await sheet(1, '#fff');
  const bad = await page.evaluate(() => {
    const { robotParts, robotFaces, robotProps, robotPalette, robotPropPalette } = window.sprites;
    const faults = [];
    for (const [name, grid] of Object.entries({ ...robotParts, ...robotFaces, ...robotProps })) {
      if (new Set(grid.map((row) => row.length)).size !== 1) faults.push(name);
      for (const row of grid)
        for (const ch of row)
          if (ch !== '.' && !robotPalette[ch] && !robotPropPalette[ch]) faults.push(`${name}:${ch}`);
    }
    for (const [name, grid] of Object.entries(robotProps))
      if (grid.length !== 8 || grid[0].length !== 8) faults.push(`${name} size`);
    const faces = Object.values(robotFaces);
    if (faces.some((f) => f.length !== 5 || f[0].length !== 10)) faults.push('face size');
    return faults;
  });
  assert.deepEqual(bad, []);
  await context.close();
});

for (const dpr of [1, 2]) {
  test(`poses draw crisply at device pixel ratio ${dpr}`, async () => {
    for (const [name, background] of [
      ['light', '#f4f1ea'],
      ['dark', '#1d2230'],
    ]) {
      const { context, page } = await sheet(dpr, background);
      const cells = await drawAll(page, 3);
      for (const cell of cells) {
        // Whole device pixels per art pixel, and the CSS size is what the scale asks for.
        assert.equal(cell.width % 24, 0, cell.label);
        assert.equal(cell.width, 24 * 3 * dpr, cell.label);
        assert.equal(cell.height, 30 * 3 * dpr, cell.label);
        assert.equal(cell.css, `${24 * 3}px`, cell.label);
      }
      const props = await drawReactions(page, 3, reactions);
      if (reactions.length) assert.ok(props.length > 30);
      for (const prop of props) assert.deepEqual([prop.width, prop.css], [8 * 3 * dpr, '24px'], prop.key);
      // Crisp: inside one art pixel every device pixel has the same colour, with no
      // blended edges: a drawn frame holds only palette colours and transparency.
      const stray = await page.evaluate(() => {
        const palette = new Set([
          ...Object.values(window.sprites.robotPalette),
          ...Object.values(window.sprites.robotPropPalette),
        ]);
        const hex = (r, g, b) => `#${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
        let found = 0;
        for (const canvas of document.querySelectorAll('canvas')) {
          const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          for (let i = 0; i < data.length; i += 4) {
            if (data[i + 3] === 0) continue;
            if (data[i + 3] !== 255 || !palette.has(hex(data[i], data[i + 1], data[i + 2]))) found++;
          }
        }
        return found;
      });
      assert.equal(stray, 0);
      // The smallest size the studio uses: one CSS pixel per art pixel.
      const small = await drawAll(page, 1);
      assert.ok(small.every((cell) => cell.width === 24 * dpr && cell.css === '24px'));
      writeFileSync(join(out, `sprites-${dpr}x-${name}.png`), await page.screenshot({ fullPage: true }));
      await context.close();
    }
  });
}

test('a frame index follows elapsed time in whole steps', async () => {
  const { context, page } = await sheet(1, '#fff');
  const rows = await page.evaluate(() => {
    const { robotFrameAt, robotTimings } = window.sprites;
    return {
      walk: [0, 149, 150, 599, 600].map((t) => robotFrameAt('walk', t)),
      guess: [0, 139, 140, 420, robotTimings.guessClankMs, 99999].map((t) => robotFrameAt('guess', t)),
      pack: [0, 1249, 1250, robotTimings.shippingMs].map((t) => robotFrameAt('pack', t)),
      odd: [-5, Number.NaN].map((t) => robotFrameAt('idle', t)),
      leap: [0, 79, 80, 160, 240, 320, 400, 480, 5000].map((t) => window.sprites.robotLeapAt(t)),
      leapTimes: [robotTimings.patrolLeapMs, robotTimings.patrolLeapRisePx, robotTimings.patrolLeapScale],
    };
  });
  const { leap, leapTimes, ...frames } = rows;
  assert.deepEqual(frames, { walk: [0, 0, 1, 3, 0], guess: [0, 0, 1, 3, 3, 3], pack: [0, 4, 5, 5], odd: [0, 0] });
  // The leap rises to the stated height, ends at the stated scale and fades out.
  const [, riseMax, endScale] = leapTimes;
  assert.equal(Math.max(...leap.map((s) => s.risePx)), riseMax);
  assert.deepEqual([leap[6].scaleX, leap[6].opacity], [endScale, 0]);
  assert.deepEqual(leap[8], leap[6]);
  assert.deepEqual(leap[1], leap[0]);
  assert.notDeepEqual(leap[2], leap[1]);
  await context.close();
});
