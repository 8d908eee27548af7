// Every theme's text reaches WCAG AA against the surfaces it is drawn on (4.5:1), and its
// accent and focus ring stand out as controls do (3:1); computed from the theme table itself.
// The sounds' fixed inks, which the style sheet mixes into the text colour on light themes,
// are measured as Chromium paints them: every coloured play label and card caption, at rest
// and while its sound plays, in every theme.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, openEdition } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const themes = JSON.parse(readFileSync(resolve(here, '../../studio/state/themes.json'), 'utf8'));

/** Relative luminance of a "#rrggbb" colour (WCAG 2.x). */
function luminance(hex) {
  const [r, g, b] = [1, 3, 5].map((at) => {
    const c = parseInt(hex.slice(at, at + 2), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

const textGrounds = [
  'page',
  'surface',
  'subsurface',
  'control',
  'control-hover',
  'dock-surface',
  'studio-tile',
  'dice-tile',
  'notice-tile',
];
const pairs = [
  ...['text', 'muted-text'].flatMap((text) => textGrounds.map((ground) => [text, ground, 4.5])),
  ['accent-fg', 'accent', 4.5],
  ['accent-fg', 'accent-hover', 4.5],
  ['active-text', 'active-surface', 4.5],
  ['accent', 'surface', 3],
  ['accent', 'page', 3],
  // The ring is drawn just outside the focused control, on whatever holds it.
  ...['dock-surface', 'page', 'surface', 'subsurface', 'studio-tile', 'dice-tile', 'notice-tile'].map((ground) => [
    'focus-ring',
    ground,
    3,
  ]),
];

test('the table is what this test reads: eleven themes of "#rrggbb" values', () => {
  assert.equal(themes.length, 11);
  for (const theme of themes) {
    for (const [name, value] of Object.entries(theme.values))
      assert.match(value, /^#[0-9a-f]{6}$/i, `${theme.key} ${name}`);
  }
  assert.ok(Math.abs(contrast('#000000', '#ffffff') - 21) < 1e-9);
  assert.ok(Math.abs(contrast('#777777', '#ffffff') - 4.48) < 0.01);
});

test('every theme reaches WCAG AA for its text and its controls', () => {
  const short = [];
  for (const theme of themes) {
    for (const [front, back, least] of pairs) {
      const ratio = contrast(theme.values[`--theme-${front}`], theme.values[`--theme-${back}`]);
      if (ratio < least) short.push(`${theme.key}: ${front} on ${back} ${ratio.toFixed(2)}:1 < ${least}:1`);
    }
  }
  assert.deepEqual(short, []);
});

/** "#rrggbb" from a computed colour: rgb()/rgba() or color(srgb r g b) as Chromium writes them. */
function hexOf(computed) {
  const srgb = computed.match(/^color\(srgb ([\d.e-]+) ([\d.e-]+) ([\d.e-]+)/);
  const rgb = computed.match(/^rgba?\((\d+(?:\.\d+)?), (\d+(?:\.\d+)?), (\d+(?:\.\d+)?)/);
  const channels = srgb ? srgb.slice(1).map((v) => Number(v) * 255) : rgb ? rgb.slice(1).map(Number) : null;
  if (!channels) throw new Error(`unreadable colour ${computed}`);
  return `#${channels.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('')}`;
}

/** Each coloured label's text colour and the first opaque background under it. */
const paintedLabels = (page) =>
  page.evaluate(() => {
    const selectors = [
      '.dock-play .dock-play-label',
      '#dock-mix .dock-play-label',
      '.row-play',
      '#cards .card-actions .play',
      '#cards .card-meta',
      '#pinned .card-actions .play',
      '#pinned .card-meta',
    ];
    const ground = (node) => {
      for (let at = node; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent') return colour;
      }
      return getComputedStyle(document.documentElement).backgroundColor;
    };
    return selectors.flatMap((selector) =>
      [...document.querySelectorAll(selector)].map((node, i) => ({
        what: `${selector} ${i + 1}`,
        text: getComputedStyle(node).color,
        ground: ground(node),
      })),
    );
  });

test("the sounds' coloured labels reach 4.5:1 in every theme, at rest and while playing", async () => {
  const browser = await launch();
  try {
    const { context, page, errors } = await openEdition(browser, 'en');
    // Mix M in Finish shows the top bar's "▶︎ M"; a kept sound gives the shelf a card.
    await page.click('.make-row[data-slot="0"] .make-keep');
    await page.click('.make-row[data-slot="0"] .make-layer');
    await page.click('[data-workspace="studio"]');
    await page.click('#studio-publish');
    await page.locator('#dock-mix').waitFor({ state: 'visible' });
    const short = [];
    for (const theme of themes) {
      await page.selectOption('#theme-mode', theme.key);
      await page.waitForFunction((key) => document.documentElement.dataset.theme === key, theme.key);
      for (const playing of [false, true]) {
        // The pressed look of a playing sound's buttons.
        await page.evaluate((on) => {
          for (const node of document.querySelectorAll('[data-play]')) node.setAttribute('aria-pressed', String(on));
        }, playing);
        const labels = await paintedLabels(page);
        assert.ok(labels.length >= 13, `${labels.length} labels found`);
        for (const { what, text, ground } of labels) {
          const ratio = contrast(hexOf(text), hexOf(ground));
          if (ratio < 4.5) short.push(`${theme.key}${playing ? ' playing' : ''}: ${what} ${ratio.toFixed(2)}:1`);
        }
      }
    }
    assert.deepEqual(short, []);
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await browser.close();
  }
});
