// Every theme's text reaches WCAG AA against the surfaces it is drawn on (4.5:1), and its
// accent and focus ring stand out as controls do (3:1); computed from the theme table itself.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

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

const textGrounds = ['page', 'surface', 'subsurface', 'control', 'control-hover', 'dock-surface', 'studio-tile',
  'dice-tile', 'notice-tile'];
const pairs = [
  ...['text', 'muted-text'].flatMap((text) => textGrounds.map((ground) => [text, ground, 4.5])),
  ['accent-fg', 'accent', 4.5],
  ['accent-fg', 'accent-hover', 4.5],
  ['active-text', 'active-surface', 4.5],
  ['accent', 'surface', 3],
  ['accent', 'page', 3],
  ['focus-ring', 'dock-surface', 3],
  ['focus-ring', 'page', 3],
];

test('the table is what this test reads: eleven themes of "#rrggbb" values', () => {
  assert.equal(themes.length, 11);
  for (const theme of themes) {
    for (const [name, value] of Object.entries(theme.values)) assert.match(value, /^#[0-9a-f]{6}$/i, `${theme.key} ${name}`);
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
