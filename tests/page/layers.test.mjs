// The layer studio as a user meets it: layers from candidates and kept sounds, the row
// switches, dragging a bar, ten undo and redo steps, random compositions with their history,
// the arrangement shelf, and the limits.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openEdition, openLane } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const rows = (page) => page.locator('#studio-layers .layer');
const layerIds = (page) => rows(page).evaluateAll((list) => list.map((r) => r.dataset.layer));
const status = (page) => page.locator('#studio-status').textContent();

test('layers from candidates and kept sounds, switches, a dragged bar, ten undo and redo steps (English)', async () => {
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    // From Create's candidate row, without leaving Create: the notice offers Layer.
    await page.click('.make-row[data-slot="0"] .make-keep');
    await page.locator('#make-title').focus();
    await page.click('[data-workspace="studio"]');
    assert.equal(await page.locator('#studio-peak').textContent(), 'No layers');
    assert.ok(await page.locator('#studio-empty').isVisible());
    assert.ok(await page.locator('#studio-play').isDisabled());
    assert.equal(await page.locator('#studio-random').textContent(), 'Build random mix');

    await page.selectOption('#studio-source', '1');
    await page.click('#studio-import');
    assert.match(await status(page), /^Candidate B · .+ added\.$/);
    await page.selectOption('#studio-source', 'favorite');
    await page.click('#studio-import');
    // A kept sound is named by its place on the shelf, as the choice list shows it.
    assert.match(await status(page), /^Keep 1 · .+ added\.$/);
    await page.click('#add-layer');
    assert.equal(await status(page), 'New layer added.');
    assert.equal(await rows(page).count(), 3);
    const [, kept, fresh] = await rows(page)
      .locator('.layer-name')
      .evaluateAll((l) => l.map((n) => n.value));
    assert.equal(kept, (await page.locator('#studio-source option[value^="keep-"]').textContent()).slice(0, 48));
    assert.equal(fresh, 'New layer');
    assert.equal(await page.locator('#studio-layer-count').textContent(), '3');
    assert.match(await page.locator('#studio-peak').textContent(), /^\d+ ms · Peak -?\d+\.\d dBFS/);
    assert.equal(await page.locator('#studio-random').textContent(), 'Replace with random mix');
    assert.ok(await page.locator('#studio-group').isHidden(), 'no design group without trait design');

    // Mute, solo and lock: pressed states; all locked disables the randomizer.
    await rows(page).nth(0).getByRole('button', { name: 'Mute', exact: true }).click();
    assert.match(await rows(page).nth(0).getAttribute('class'), /muted/);
    await rows(page).nth(1).getByRole('button', { name: 'Solo', exact: true }).click();
    assert.equal(
      await rows(page).nth(1).getByRole('button', { name: 'Solo', exact: true }).getAttribute('aria-pressed'),
      'true',
    );
    for (let i = 0; i < 3; i++) await rows(page).nth(i).getByRole('button', { name: 'Lock', exact: true }).click();
    assert.ok(await page.locator('#shuffle-studio').isDisabled());
    await rows(page).nth(2).getByRole('button', { name: 'Lock', exact: true }).click();
    assert.ok(await page.locator('#shuffle-studio').isEnabled());

    // Drag the third bar to the right: its start follows the travel over the strip.
    const strip = rows(page).nth(2).locator('.layer-strip');
    const box = await strip.boundingBox();
    const bar = await rows(page).nth(2).locator('.layer-clip').boundingBox();
    await page.mouse.move(bar.x + 3, bar.y + bar.height / 2);
    await page.mouse.down();
    await page.mouse.move(bar.x + 3 + box.width / 4, bar.y + bar.height / 2, { steps: 4 });
    await page.mouse.up();
    const dragged = Number(await rows(page).nth(2).locator('.layer-start').inputValue());
    assert.ok(dragged > 40, `start after the drag: ${dragged}`);

    // Typed values: a gain, then a rename (to blanks gives the position name).
    await rows(page).nth(1).locator('.layer-gain').fill('-12');
    await rows(page).nth(1).locator('.layer-gain').press('Enter');
    assert.equal(await rows(page).nth(1).locator('.layer-gain').inputValue(), '-12');
    await rows(page).nth(1).locator('.layer-name').fill('   ');
    await rows(page).nth(1).locator('.layer-name').press('Tab');
    assert.equal(await rows(page).nth(1).locator('.layer-name').inputValue(), 'Layer 2');

    // Ten steps back and ten forward: every layer is back, none lost.
    const before = await layerIds(page);
    const fields = async () =>
      rows(page).evaluateAll((list) =>
        list.map((r) => [
          r.dataset.layer,
          r.querySelector('.layer-start').value,
          r.querySelector('.layer-gain').value,
          r.className,
        ]),
      );
    const end = await fields();
    for (let i = 0; i < 10; i++) await page.click('#studio-undo');
    assert.equal(await rows(page).count(), 2, 'ten steps back leave the first two layers');
    assert.ok(await page.locator('#studio-redo').isEnabled());
    for (let i = 0; i < 10; i++) await page.click('#studio-redo');
    assert.deepEqual(await layerIds(page), before);
    assert.deepEqual(await fields(), end);
    assert.ok(await page.locator('#studio-redo').isDisabled());
    assert.equal(await page.locator('.last-action-text, #dock-generated').first().textContent(), 'Layer edit redone.');

    // Duplicate the first: the copy follows it and drops nothing else.
    await openLane(rows(page).nth(0));
    await rows(page).nth(0).getByRole('button', { name: 'Duplicate', exact: true }).click();
    assert.equal(await rows(page).count(), 4);
    assert.match(await rows(page).nth(1).locator('.layer-name').inputValue(), / copy$/);
    await openLane(rows(page).nth(1));
    await rows(page).nth(1).getByRole('button', { name: 'Delete', exact: true }).click();
    assert.deepEqual(await layerIds(page), before);

    // Randomizing leaves the two locked layers exactly as they were.
    const rowInputs = () =>
      rows(page).evaluateAll((list) => list.map((r) => [...r.querySelectorAll('input')].map((i) => i.value)));
    const lockedBefore = (await rowInputs()).slice(0, 2);
    await page.click('#shuffle-studio');
    assert.equal(
      await status(page),
      'Unlocked patterns, timbres, and timing were randomized. Locked layers are unchanged.',
    );
    assert.deepEqual((await rowInputs()).slice(0, 2), lockedBefore);
    assert.deepEqual(await layerIds(page), before);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('random compositions with their history and the arrangement shelf (English)', async () => {
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    await page.click('[data-workspace="studio"]');
    await page.selectOption('#studio-random-count', '3');
    const made = [];
    for (let i = 0; i < 3; i++) {
      await page.click('#studio-random');
      assert.match(
        await status(page),
        /^Random arrangement · .+ · 3 layers: .+ → .+ → .+\. Use Undo to restore the previous mix\.$/,
      );
      made.push(await layerIds(page));
    }
    assert.equal(await page.locator('#random-stack-caption').textContent(), '3 layers built');
    assert.equal(await page.locator('#random-next').getAttribute('aria-disabled'), 'true');
    assert.equal(await page.locator('#random-prev').getAttribute('aria-disabled'), 'false');
    await page.click('#random-prev');
    assert.equal(await status(page), 'Restored the previous random mix.');
    assert.deepEqual(await layerIds(page), made[1]);
    assert.equal(await page.locator('#random-stack-caption').textContent(), '3 layers restored');
    await page.click('#random-next');
    assert.deepEqual(await layerIds(page), made[2]);
    await page.click('#studio-undo');
    assert.deepEqual(await layerIds(page), made[1], 'a restored composition is one undo step');
    await page.click('#studio-redo');

    // Keep, refuse the same again, keep after a change, audition and load.
    await page.click('#arrangement-shelf summary');
    await page.click('#keep-mix');
    assert.equal(await status(page), 'Arrangement kept (1/24).');
    await page.click('#keep-mix');
    assert.equal(await page.locator('#work-note-text').textContent(), 'This arrangement is already on the shelf.');
    await rows(page).nth(0).locator('.layer-gain').fill('-20');
    await rows(page).nth(0).locator('.layer-gain').press('Enter');
    await page.click('#keep-mix');
    assert.equal(await page.locator('#arrangement-count').textContent(), '2 / 24');
    const titles = await page.locator('.arrangement-title').allTextContents();
    assert.equal(titles.length, 2);
    // Both still hold the composition's layers (a gain is no new layer), so both name its purpose.
    assert.match(titles[0], /^Arrangement 01 · .+$/);
    assert.equal(titles[1], titles[0].replace('01', '02'));
    await page
      .locator('.arrangement')
      .nth(0)
      .getByRole('button', { name: /· Load$/ })
      .click();
    assert.equal(await status(page), 'Kept arrangement loaded. Undo returns to the previous mix.');
    assert.deepEqual(await layerIds(page), made[2]);
    assert.notEqual(await rows(page).nth(0).locator('.layer-gain').inputValue(), '-20');
    await page
      .locator('.arrangement')
      .nth(1)
      .getByRole('button', { name: /· Remove$/ })
      .click();
    assert.equal(await page.locator('#arrangement-count').textContent(), '1 / 24');

    // A role name follows the edition: the shown names are the English role labels.
    const names = await rows(page)
      .locator('.layer-name')
      .evaluateAll((l) => l.map((n) => n.value));
    const roles = [
      'Lead-in',
      'Attack',
      'Low body',
      'Main tone',
      'Debris / Sparkle',
      'Air / Noise',
      'Pulse',
      'Response',
      'Tail',
    ];
    for (const name of names) assert.ok(roles.includes(name.replace(/ \d+$/, '')), name);

    // Clear and the empty studio.
    await page.click('#clear-studio');
    assert.equal(await status(page), 'Layers cleared. Undo restores them.');
    assert.ok(await page.locator('#studio-empty').isVisible());
    assert.ok(await page.locator('#keep-mix').isDisabled());
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('twelve layers at most; the Japanese edition words its messages (Japanese)', async () => {
  const { context, page, errors } = await openEdition(browser, 'ja');
  try {
    await page.click('[data-workspace="studio"]');
    await page.selectOption('#studio-random-count', '12');
    await page.click('#studio-random');
    assert.match(await status(page), /^ランダム構成 · .+ · 12層：.+。「元に戻す」で前のミックスを復元できます。$/);
    assert.ok(await page.locator('#add-layer').isDisabled());
    const roles = ['前触れ', 'アタック', '低音の芯', '主音', '破片・きらめき', '空気・ノイズ', '刻み', '返事', '余韻'];
    for (const name of await rows(page)
      .locator('.layer-name')
      .evaluateAll((l) => l.map((n) => n.value))) {
      assert.ok(roles.includes(name.replace(/ \d+$/, '')), name);
    }
    assert.equal(await page.locator('#studio-layers button:has-text("複製"):enabled').count(), 0);
    await page.click('#studio-import');
    assert.equal(await status(page), 'レイヤーは最大12個です。');
    assert.equal(await rows(page).count(), 12);
    await page.click('[data-workspace="make"]');
    await page.locator('.make-row[data-slot="0"] button:has-text("レイヤー")').first().click();
    assert.equal(
      await page.locator('#work-note-text').textContent(),
      'レイヤーは最大12個です。重ねる画面で空きを作れます。',
    );
    await page.click('[data-workspace="studio"]');
    await page.click('.studio-examples summary');
    await page.selectOption('#kit', 'arcade');
    await page.click('#make-kit');
    assert.equal(await status(page), '作例を読み込みました。前の構成は「元に戻す」で復元できます。');
    assert.deepEqual(
      await rows(page)
        .locator('.layer-name')
        .evaluateAll((l) => l.map((n) => n.value)),
      ['低音', '破裂', '金属の破片', '残響'],
    );
    assert.equal(await rows(page).nth(0).locator('.layer-start').inputValue(), '0');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('pan and the dB grip, solo preview, the editor on a layer, and what Finish refuses (English)', async () => {
  const { context, page, errors } = await openEdition(browser, 'en');
  try {
    await page.click('[data-workspace="studio"]');
    await page.click('#studio-import');
    await page.click('#add-layer');
    const activity = () => page.locator('#dock-generated').textContent();

    // Pan: the readout follows, a commit is one undo step with no message and no log line.
    const slider = rows(page).nth(0).getByRole('slider', { name: 'Layer 1 pan' });
    await page.locator('#studio-status').evaluate((n) => {
      n.textContent = 'unchanged';
    });
    const logged = await activity();
    await slider.fill('-40');
    assert.equal(await rows(page).nth(0).locator('.pan-readout').textContent(), 'L 40');
    assert.equal(await slider.getAttribute('aria-valuetext'), 'Left 40');
    assert.equal(await status(page), 'unchanged');
    assert.equal(await activity(), logged);
    await rows(page).nth(0).getByRole('button', { name: 'Layer 1: center pan' }).click();
    assert.equal(await rows(page).nth(0).locator('.pan-readout').textContent(), '0');
    await page.click('#studio-undo');
    assert.equal(await rows(page).nth(0).locator('.pan-readout').textContent(), 'L 40');
    await page.selectOption('#studio-format', 'mono');
    assert.ok(await rows(page).nth(0).getByRole('slider').isDisabled());
    assert.equal(
      await rows(page).nth(0).locator('.pan-control').getAttribute('title'),
      'Choose stereo output to use pan.',
    );
    await page.selectOption('#studio-format', 'stereo');

    // The layer gain grip: 40 pixels up from -6 shows 4 and commits once on release.
    const grip = rows(page).nth(1).getByRole('button', { name: 'Layer gain: drag vertically to adjust' });
    const at = await grip.boundingBox();
    const undoBefore = await page.locator('#studio-undo').isEnabled();
    assert.ok(undoBefore);
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
    await page.mouse.down();
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2 - 40, { steps: 5 });
    assert.equal(await rows(page).nth(1).locator('.layer-gain').inputValue(), '4');
    await page.mouse.up();
    assert.equal(await rows(page).nth(1).locator('.layer-gain').inputValue(), '4');
    await page.click('#studio-undo');
    assert.equal(await rows(page).nth(1).locator('.layer-gain').inputValue(), '-6');

    // Solo preview names the layer.
    await openLane(rows(page).nth(1));
    await rows(page).nth(1).getByRole('button', { name: 'New layer: play alone' }).click();
    await page.waitForFunction(() => document.getElementById('studio-status').textContent.startsWith('Solo preview'));
    assert.equal(await status(page), 'Solo preview: New layer');
    await page.click('.dock-stop');

    // The editor on a layer: its changes come back as one commit with the layer's name.
    await rows(page).nth(1).getByRole('button', { name: 'Edit layer', exact: true }).click();
    assert.ok(await page.locator('#sound-editor').isVisible());
    assert.ok(await page.locator('#edit-apply-studio').isVisible());
    await page.selectOption('#edit-voice', 'sine');
    await page.click('#edit-apply-studio');
    assert.equal(await status(page), 'New layer: edits applied.');
    assert.ok(await page.locator('#studio-layers').isVisible());

    // Finish refuses a silent mix; sending twice counts M up and starts at 0 dB.
    for (let i = 0; i < 2; i++) await rows(page).nth(i).getByRole('button', { name: 'Mute', exact: true }).click();
    await page.click('#studio-publish');
    assert.equal(await status(page), 'Nothing is audible in this mix. Check mute and solo.');
    assert.equal(
      await page.locator('#work-note-text').textContent(),
      'Nothing is audible in this mix. Check mute and solo.',
    );
    assert.ok(await page.locator('#dock-mix').isHidden());
    await rows(page).nth(0).getByRole('button', { name: 'Mute', exact: true }).click();
    await page.click('#studio-publish');
    await page.locator('#finish-gain-db').fill('-3');
    await page.locator('#finish-gain-db').press('Enter');
    await page.click('[data-workspace="studio"]');
    await page.click('#studio-publish-quick');
    assert.match(await page.locator('#mix-review-info').textContent(), /^M02 · 2 layers · /);
    assert.equal(await page.locator('#finish-gain-db').inputValue(), '0');
    assert.ok(await page.locator('#dock-mix').isVisible());
    assert.equal(await activity(), 'M02 sent to Finish.');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
