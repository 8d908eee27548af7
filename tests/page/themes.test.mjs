// The colour themes as a user meets them: the choice in the header, the page and its waveforms
// in every theme (one screenshot each under test-results/themes/), the theme remembered across
// a reload and on the page before its body exists, and storage that refuses or holds nonsense.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, openStudio } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const shots = resolve(here, '../../test-results/themes');
const table = JSON.parse(readFileSync(resolve(here, '../../studio/state/themes.json'), 'utf8'));

const order = [
  'slate',
  'sage',
  'mono',
  'white',
  'amber',
  'vivid',
  'famicom',
  'nes',
  'super-famicom',
  'super-nes',
  'game-boy',
];
const light = new Set(['white', 'famicom', 'nes', 'super-famicom', 'super-nes', 'game-boy']);

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;

/** What the user sees of the theme: the root's theme, native control scheme, page colour, and
 *  the top-left pixel (the bed) of the first dock and Create row waveforms. */
function looks(frame) {
  return frame.evaluate(() => {
    const corner = (selector) => {
      const canvas = document.querySelector(selector);
      const [r, g, b] = canvas.getContext('2d').getImageData(0, 0, 1, 1).data;
      return `rgb(${r}, ${g}, ${b})`;
    };
    return {
      theme: document.documentElement.dataset.theme,
      choice: document.getElementById('theme-mode').value,
      scheme: getComputedStyle(document.documentElement).colorScheme,
      page: getComputedStyle(document.documentElement).backgroundColor,
      dockBed: corner('.dock-wave'),
      rowBed: corner('.make-row-wave'),
    };
  });
}

test('the theme choice offers the eleven themes, and each recolours the page and repaints its waveforms', async () => {
  mkdirSync(shots, { recursive: true });
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    const options = await frame.$$eval('#theme-mode option', (nodes) => nodes.map((n) => [n.value, n.textContent]));
    assert.deepEqual(
      options.map(([value]) => value),
      order,
    );
    assert.deepEqual(options.slice(0, 2), [
      ['slate', 'スレートブルー'],
      ['sage', 'セージ'],
    ]);
    assert.equal(await frame.locator('.theme-choice').textContent(), `配色${options.map(([, c]) => c).join('')}`);
    assert.equal((await looks(frame)).theme, 'slate', 'the document starts in slate');

    for (const key of order) {
      await frame.selectOption('#theme-mode', key);
      const values = table.find((t) => t.key === key).values;
      const seen = await looks(frame);
      assert.deepEqual(
        seen,
        {
          theme: key,
          choice: key,
          scheme: light.has(key) ? 'light' : 'dark',
          page: rgb(values['--theme-page']),
          dockBed: rgb(values['--theme-wave-bed']),
          rowBed: rgb(values['--theme-wave-bed']),
        },
        key,
      );
      await page.screenshot({ path: join(shots, `${key}.png`) });
    }
    // Views that were hidden during the change are painted in the theme when shown.
    await frame.click('[data-workspace="review"]');
    const cardBed = await frame.evaluate(() => {
      const [r, g, b] = document.querySelector('#cards canvas').getContext('2d').getImageData(0, 0, 1, 1).data;
      return `rgb(${r}, ${g}, ${b})`;
    });
    assert.equal(cardBed, rgb(table.find((t) => t.key === 'game-boy').values['--theme-wave-bed']));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the chosen theme survives a reload and is on the page before its body exists', async () => {
  // Records, in every document, the theme at the moment the body element is created.
  const init = () => {
    new MutationObserver((changes, observer) => {
      if (!document.body) return;
      observer.disconnect();
      window.themeAtBody = document.documentElement.dataset.theme;
    }).observe(document, { childList: true, subtree: true });
  };
  const { context, page, frame } = await openStudio(browser, { init });
  try {
    await frame.selectOption('#theme-mode', 'game-boy');
    assert.equal(await page.evaluate(() => localStorage.getItem('vq-plinkwell-theme')), 'game-boy');
    await page.reload();
    await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached' });
    const again = await (await page.$('#studio-host iframe:not(.staged)')).contentFrame();
    await again.waitForSelector('#cards .candidate', { state: 'attached' });
    assert.equal(await again.evaluate(() => window.themeAtBody), 'game-boy');
    const seen = await looks(again);
    assert.equal(seen.choice, 'game-boy');
    assert.equal(seen.dockBed, rgb(table.find((t) => t.key === 'game-boy').values['--theme-wave-bed']));
  } finally {
    await context.close();
  }
});

test('a stored key that is no theme is ignored and the page shows slate', async () => {
  const { context, frame, errors } = await openStudio(browser, {
    init: () => localStorage.setItem('vq-plinkwell-theme', 'neon'),
  });
  try {
    const seen = await looks(frame);
    assert.equal(seen.theme, 'slate');
    assert.equal(seen.choice, 'slate');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('with storage refusing, the theme still changes for the page but is not remembered', async () => {
  const init = () => {
    Storage.prototype.getItem = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    Storage.prototype.setItem = () => {
      throw new DOMException('denied', 'SecurityError');
    };
  };
  const { context, page, frame, errors } = await openStudio(browser, { init });
  try {
    await frame.selectOption('#theme-mode', 'nes');
    const seen = await looks(frame);
    assert.equal(seen.theme, 'nes');
    assert.equal(seen.page, rgb(table.find((t) => t.key === 'nes').values['--theme-page']));
    await page.reload();
    await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached' });
    const again = await (await page.$('#studio-host iframe:not(.staged)')).contentFrame();
    await again.waitForSelector('#theme-mode', { state: 'attached' });
    assert.equal((await looks(again)).theme, 'slate');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the mark in the top bar is drawn once: its holder adds no tile or glyph of its own', async () => {
  const { context, frame, errors } = await openStudio(browser);
  try {
    await frame.selectOption('#theme-mode', 'famicom');
    const mark = await frame.$eval('.logo', (holder) => ({
      glyph: getComputedStyle(holder, '::after').content,
      edge: getComputedStyle(holder).borderTopStyle,
      tile: getComputedStyle(holder.querySelector('.logo-tile')).fill,
    }));
    const values = table.find((t) => t.key === 'famicom').values;
    assert.deepEqual(mark, { glyph: 'none', edge: 'none', tile: rgb(values['--theme-logo-tile']) });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("a kept sound's wave is repainted on the new theme's bed like every other wave", async () => {
  const { context, frame, errors } = await openStudio(browser);
  try {
    await frame.click('[data-workspace="review"]');
    await frame.click('#cards button[aria-label="候補 Aをキープ"]');
    await frame.selectOption('#theme-mode', 'white');
    const bed = await frame.evaluate(() => {
      const [r, g, b] = document.querySelector('#pinned canvas').getContext('2d').getImageData(0, 0, 1, 1).data;
      return `rgb(${r}, ${g}, ${b})`;
    });
    assert.equal(bed, rgb(table.find((t) => t.key === 'white').values['--theme-wave-bed']));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
