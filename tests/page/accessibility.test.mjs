// Every control named in Chromium's accessibility tree, and axe-core's WCAG 2.1 A and AA rules,
// over the studio as a user leaves it after the main job: candidates made, a notice shown, the
// last-action fold-out open, a sound kept and open in the editor, a layer in the studio and
// mix M in Finish, in both editions and (for axe) every theme. An unnamed control or a serious
// or critical finding fails; the message names the rule, the state, the theme and the elements.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, openEdition } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const themes = JSON.parse(readFileSync(resolve(here, '../../studio/state/themes.json'), 'utf8')).map((t) => t.key);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** The serious and critical findings on the page as it is now, one line each. */
async function findings(page) {
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      resultTypes: ['violations'],
    });
    return result.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// What a control is in Chromium's accessibility tree; each of them needs a name there.
const controlRoles = new Set([
  'button',
  'slider',
  'combobox',
  'textbox',
  'spinbutton',
  'checkbox',
  'radio',
  'link',
  'menuitem',
  'switch',
  'tab',
  'DisclosureTriangle',
]);

/** Controls that the accessibility tree shows without a name (axe misses a slider whose
 *  wrapping label names another element). */
async function unnamedControls(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const unnamed = [];
  for (const n of nodes.filter((n) => !n.ignored && controlRoles.has(n.role?.value) && !n.name?.value?.trim())) {
    const { node } = await session.send('DOM.describeNode', { backendNodeId: n.backendDOMNodeId });
    const attributes = node.attributes ?? [];
    const id = attributes[attributes.indexOf('id') + 1];
    unnamed.push(`${n.role.value} without a name: ${attributes.includes('id') ? `#${id}` : node.localName}`);
  }
  await session.detach();
  return unnamed;
}

async function inEveryTheme(page, state, short) {
  for (const line of await unnamedControls(page)) short.push(`${state}: ${line}`);
  for (const theme of themes) {
    await page.selectOption('#theme-mode', theme);
    await page.waitForFunction((key) => document.documentElement.dataset.theme === key, theme);
    for (const line of await findings(page)) short.push(`${state}, ${theme}: ${line}`);
  }
}

const editions = {
  en: {
    edit: 'Candidate A: edit',
    keep: 'Candidate A: keep',
    layer: 'Layer — Candidate A: add to layers',
    publish: 'Send to Finish (M)',
  },
  ja: { edit: '候補 Aを編集', keep: '候補 Aをキープ', layer: '候補 Aをレイヤーへ追加', publish: '仕上げへ送る（M）' },
};

for (const [lang, names] of Object.entries(editions)) {
  test(`${lang}: no serious or critical axe finding in any theme`, async () => {
    const { context, page, errors } = await openEdition(browser, lang);
    try {
      await page.addScriptTag({ content: axeSource });
      const short = [];

      // Create after a new set, with the notice of a layer added from here and the fold-out open.
      await page.click('#generate');
      await page.getByRole('button', { name: names.keep, exact: true }).first().click();
      await page.getByRole('button', { name: names.layer, exact: true }).click();
      await page.locator('#work-note').waitFor({ state: 'visible' });
      await page.click('.last-action summary');
      await inEveryTheme(page, 'Create', short);

      // Compare & Edit: the kept sound on the shelf, candidate A open in the editor with its events.
      await page.click('.last-action summary');
      await page.getByRole('button', { name: names.edit, exact: true }).first().click();
      await page.evaluate(() => {
        document.querySelector('.edit-events').open = true;
      });
      await inEveryTheme(page, 'Compare & Edit', short);

      // Layer with one layer, then Finish with mix M (the top bar's "▶︎ M" shown).
      await page.click('[data-workspace="studio"]');
      await inEveryTheme(page, 'Layer', short);
      await page.locator('#studio-publish').click();
      await page.locator('#dock-mix').waitFor({ state: 'visible' });
      await inEveryTheme(page, 'Finish', short);

      assert.deepEqual(short, []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
