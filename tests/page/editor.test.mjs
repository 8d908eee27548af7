// The sound editor as a user meets it: open a candidate, change it, hear it, save it, write
// it back over the candidate, and the question before unsaved changes are dropped.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { downloadFrom, launch, openStudio, pageAddress, readWave } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const discard = 'いまの編集内容を破棄しますか？\n元の候補やレイヤーは変わりません。';

/** Answers every confirmation with the next of `answers` and records what it asked. */
function answerDialogs(page, answers) {
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    if (answers.shift()) await dialog.accept();
    else await dialog.dismiss();
  });
  return asked;
}

/** Moves a range slider as a drag would: value set, input raised. */
function slide(frame, id, value) {
  return frame.evaluate(
    ([sliderId, v]) => {
      const slider = document.getElementById(sliderId);
      slider.value = String(v);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    },
    [id, value],
  );
}

/** Types into a number field and commits it by leaving it. */
async function commit(locator, value) {
  await locator.fill(value);
  await locator.press('Tab');
}

const nextFrame = (frame) =>
  frame.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function openCard(frame, index) {
  await frame.click('[data-workspace="review"]');
  await frame.locator(`#cards .candidate >> nth=${index} >> .card-actions button:has-text("編集")`).click();
  await frame.waitForSelector('#sound-editor:not([hidden])');
}

test('editing candidate B: sliders, events and gain change only the copy, which plays and goes back over B', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    const asked = answerDialogs(page, []);
    const originalB = await frame.locator('#cards .candidate >> nth=1 >> .card-detail').textContent();
    await openCard(frame, 1);
    assert.equal(
      await frame.locator('#status').textContent(),
      '編集用のコピーを開きました。元の候補には手を加えません。',
    );
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'edit-title');
    assert.equal(await frame.locator('#sound-editor').evaluate((n) => n.style.getPropertyValue('--ink')), '#72d9b8');
    assert.equal(await frame.locator('#edit-peak').textContent(), 'Peak -2.73 dBFS');
    const apply = frame.locator('#edit-apply-candidate');
    assert.equal(await apply.textContent(), '候補 B に反映');
    assert.equal(await apply.isDisabled(), true, 'nothing to apply yet');

    // Gain: above the cap is held at 2.63 with the note; back to 0 is the unedited recipe again.
    const gain = frame.locator('#edit-gain-db');
    await commit(gain, '5');
    assert.equal(await gain.inputValue(), '2.63');
    assert.equal(
      await frame.locator('#edit-gain-note').textContent(),
      '音割れを防ぐため、ゲインの上限は +2.63 dB です。',
    );
    await nextFrame(frame);
    assert.equal(await frame.locator('#edit-peak').textContent(), 'Peak -0.10 dBFS');
    await commit(gain, '');
    assert.equal(await gain.inputValue(), '2.63', 'an empty entry reverts');
    await gain.fill('-3.456');
    await gain.press('Enter');
    assert.equal(await gain.inputValue(), '-3.46');
    assert.equal(await frame.locator('#edit-gain-note').textContent(), '');
    // The grip: a step from the keyboard, then a drag far upward, held at whole steps from its
    // start within the field's range (-2.46 + 5).
    const grip = frame.locator('#edit-gain-db-scrub');
    await grip.focus();
    await grip.press('ArrowUp');
    assert.equal(await gain.inputValue(), '-2.46');
    const box = await grip.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, box.y - 60, { steps: 6 });
    assert.equal(await gain.inputValue(), '2.54');
    await page.mouse.up();
    await nextFrame(frame);
    assert.equal(await frame.locator('#edit-peak').textContent(), 'Peak -0.19 dBFS');
    await commit(gain, '0');
    await nextFrame(frame);
    assert.equal(await frame.locator('#edit-peak').textContent(), 'Peak -2.73 dBFS');
    assert.equal(await apply.isDisabled(), true, 'gain 0 leaves no editGainDb behind');

    // Duration slider, and an End typed below Start in milliseconds.
    await slide(frame, 'edit-ms', 500);
    assert.equal(await frame.locator('#edit-ms-readout').textContent(), '500');
    await frame.click('#edit-events summary');
    await frame.selectOption('#event-units', 'ms');
    const start = frame.locator('[aria-label="発音 1の開始位置"]');
    const end = frame.locator('[aria-label="発音 1の終了位置"]');
    assert.equal(await end.getAttribute('max'), String(24000 / 48));
    await commit(end, '400');
    await commit(start, '100');
    await commit(end, '20');
    assert.equal(await start.inputValue(), '100');
    assert.equal(await end.inputValue(), '101.5', 'End is kept 0.3 % of the length after Start');
    await slide(frame, 'edit-ms', 1000);
    assert.equal(await end.getAttribute('max'), '1000', 'rows follow the new length');
    assert.equal(await start.inputValue(), '200', 'the stored fraction stays; its milliseconds double');
    await slide(frame, 'edit-ms', 500);
    await frame.selectOption('[data-event="0"] select.event-voice', 'modal');
    await commit(frame.locator('[aria-label="発音 1の開始音程"]'), '55');
    assert.equal(await frame.locator('[aria-label="発音 1の開始音程"]').inputValue(), '40');

    // Hear it; a change while it plays stops it.
    const play = frame.locator('#edit-play');
    await play.click();
    await frame.waitForFunction(() => document.getElementById('edit-play').getAttribute('aria-pressed') === 'true');
    assert.match(await frame.locator('#status').textContent(), /^試聴中：.+ · .+ · 500 ms$/);
    await slide(frame, 'edit-pitch', 3);
    assert.equal(await play.getAttribute('aria-pressed'), 'false');

    // Back over B: a new set whose B is the edit; the cards and the dock say so.
    assert.equal(await apply.isDisabled(), false);
    await apply.click();
    const message = '候補 B に編集を反映しました。';
    assert.equal(await frame.locator('#status').textContent(), message);
    assert.equal(await frame.locator('#dock-generated').textContent(), `#02 · ${message}`);
    assert.equal(await frame.locator('#edit-gain-note').textContent(), message + '「前の3案へ」で元に戻せます。');
    assert.match(await frame.locator('#cards .candidate >> nth=1 >> .card-detail').textContent(), / · 500 ms$/);
    assert.equal(await apply.isDisabled(), true, 'the applied edit counts as saved');
    assert.equal(
      await frame.evaluate(() => document.activeElement?.id),
      'edit-play',
      'the focus is not dropped with the button',
    );
    assert.equal(await apply.isHidden(), false, 'B is still the sound being edited');

    // Previous 3 brings the unedited B back, and the editor no longer writes over that set.
    await frame.click('#work-review [data-history="previous"]');
    assert.equal(await frame.locator('#cards .candidate >> nth=1 >> .card-detail').textContent(), originalB);
    assert.equal(await apply.isHidden(), true);
    assert.deepEqual(asked, [], 'nothing was dropped, nothing was asked');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the discard question: asked only for unsaved edits; cancelling keeps them, confirming drops them', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    const answers = [];
    const asked = answerDialogs(page, answers);
    // From Create's row: closing returns there, and without changes nothing is asked.
    await frame.click('#work-make .make-edit >> nth=0');
    await frame.waitForSelector('#sound-editor:not([hidden])');
    assert.equal(await frame.locator('#work-review').isVisible(), true);
    await frame.click('#edit-close');
    assert.equal(await frame.locator('#work-make').isVisible(), true);
    assert.equal(await frame.locator('#sound-editor').isHidden(), true);
    assert.deepEqual(asked, []);

    await openCard(frame, 0);
    await slide(frame, 'edit-sweep', 40);
    // Another sound, declined: the edit of A stays open as it was.
    answers.push(false);
    await frame.locator('#cards .candidate >> nth=2 >> .card-actions button:has-text("編集")').click();
    assert.deepEqual(asked, [discard]);
    assert.equal(await frame.locator('#edit-sweep-readout').textContent(), '40');
    assert.equal(await frame.locator('#edit-apply-candidate').textContent(), '候補 A に反映');
    // Close, declined: still open.
    answers.push(false);
    await frame.click('#edit-close');
    assert.equal(asked.length, 2);
    assert.equal(await frame.locator('#sound-editor').isVisible(), true);
    assert.equal(await frame.locator('#edit-sweep-readout').textContent(), '40');

    // Saving as WAV counts as saved: the file is the fresh render, named after the seed.
    const cardName = (
      await downloadFrom(page, frame, '#cards .candidate >> nth=0 >> .card-actions button:has-text("↓ WAV")')
    ).name;
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      frame.evaluate(() => {
        // Moved and saved within one task: the save must not take the render still pending.
        const slider = document.getElementById('edit-ms');
        slider.value = '321';
        slider.dispatchEvent(new Event('input', { bubbles: true }));
        document.getElementById('edit-save').click();
      }),
    ]);
    assert.equal(download.suggestedFilename(), cardName);
    const saved = `${await download.path()}`;
    assert.deepEqual(readWave(saved), { channels: 1, rate: 48000, width: 3, frames: 321 * 48 });
    await frame.click('#edit-close');
    assert.equal(asked.length, 2, 'saved: closing asks nothing');

    // Restore original settings drops the change without a question; confirming a close drops an edit.
    await openCard(frame, 1);
    await slide(frame, 'edit-drive', 70);
    await frame.click('#edit-restore');
    assert.equal(asked.length, 2);
    assert.notEqual(await frame.locator('#edit-drive-readout').textContent(), '70');
    await slide(frame, 'edit-drive', 70);
    answers.push(true);
    await frame.click('#edit-close');
    assert.equal(asked.length, 3);
    assert.equal(await frame.locator('#sound-editor').isHidden(), true);
    await openCard(frame, 1);
    assert.notEqual(await frame.locator('#edit-drive-readout').textContent(), '70', 'the dropped edit is gone');
  } finally {
    await context.close();
  }
});

test('keeping the edited sound counts as saved; the kept card opens in the shelf ink without apply', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    const asked = answerDialogs(page, []);
    await openCard(frame, 0);
    await slide(frame, 'edit-echo', 60);
    await frame.click('#edit-keep');
    assert.equal(await frame.locator('#keep-count').textContent(), '1 / 24');
    await frame.click('#edit-close');
    assert.deepEqual(asked, []);
    await frame.locator('#pinned .candidate >> nth=0 >> .card-actions button:has-text("編集")').click();
    assert.equal(await frame.locator('#sound-editor').evaluate((n) => n.style.getPropertyValue('--ink')), '#efcc86');
    assert.equal(await frame.locator('#edit-echo-readout').textContent(), '60');
    assert.equal(await frame.locator('#edit-apply-candidate').isHidden(), true);
  } finally {
    await context.close();
  }
});

test('events: Delete needs two, at most 16, a new event is focused', async () => {
  const { context, frame } = await openStudio(browser);
  try {
    await openCard(frame, 0);
    await frame.click('#edit-events summary');
    const rows = frame.locator('#edit-event-list .event-row');
    // A candidate may start with one event; one more makes sure a Delete is pressed below.
    await frame.click('#edit-add-event');
    while ((await rows.count()) > 1) await rows.first().locator('.event-delete').click();
    assert.equal(await rows.first().locator('.event-delete').isDisabled(), true);
    assert.equal(await frame.evaluate(() => document.activeElement?.id), 'edit-add-event');
    for (let i = 1; i < 18; i++) await frame.click('#edit-add-event');
    assert.equal(await rows.count(), 16);
    assert.equal(await rows.nth(15).locator('.event-label').textContent(), '発音 16');
    assert.deepEqual(
      await rows
        .nth(15)
        .locator('input')
        .evaluateAll((inputs) => inputs.map((n) => n.value)),
      ['50', '75', '80', '0', '0'],
    );
    // The values are what the user edits: in the text colour, not the muted caption colour.
    const colours = await frame.evaluate(() => {
      const row = document.querySelector('#edit-event-list .event-row');
      const colour = (node) => getComputedStyle(node).color;
      return {
        value: colour(row.querySelector('input')),
        menu: colour(row.querySelector('select')),
        caption: colour(row.querySelector('.event-field')),
        text: colour(document.body),
      };
    });
    assert.deepEqual([colours.value, colours.menu], [colours.text, colours.text]);
    assert.notEqual(colours.caption, colours.text);
  } finally {
    await context.close();
  }
});

test('a narrow window: each event row keeps its waveform menu clear of Delete (English)', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  try {
    const page = await context.newPage();
    await page.goto(pageAddress('studio.en.html'));
    await page.waitForSelector('#cards .candidate', { state: 'attached' });
    await page.click('[data-workspace="review"]');
    await page.locator('#cards .candidate >> nth=0 >> .card-actions button:text-is("Edit")').click();
    await page.click('#edit-events summary');
    await page.click('#edit-add-event');
    const clear = await page.$$eval('#edit-event-list .event-row', (rows) =>
      rows.map((row) => {
        const menu = row.querySelector('select.event-voice').getBoundingClientRect();
        const remove = row.querySelector('.event-delete').getBoundingClientRect();
        const edge = row.getBoundingClientRect().right;
        const apart =
          menu.right <= remove.left ||
          remove.right <= menu.left ||
          menu.bottom <= remove.top ||
          remove.bottom <= menu.top;
        return apart && menu.right <= edge && remove.right <= edge;
      }),
    );
    assert.deepEqual(
      clear,
      clear.map(() => true),
    );
    assert.ok(clear.length >= 2);
  } finally {
    await context.close();
  }
});

test('millisecond positions of a long sound fit their fields, with room for spin buttons', async () => {
  const { context, frame } = await openStudio(browser);
  try {
    await openCard(frame, 0);
    await slide(frame, 'edit-ms', 3200);
    await frame.click('#edit-events summary');
    await frame.selectOption('#event-units', 'ms');
    const start = frame.locator('[aria-label="発音 1の開始位置"]');
    await commit(frame.locator('[aria-label="発音 1の終了位置"]'), '3200');
    await commit(start, '2963.4');
    assert.equal(await start.inputValue(), '2963.4');
    // The desktop web view draws its spin buttons inside the field, about 16 px wide.
    const spare = await start.evaluate((input) => {
      const style = getComputedStyle(input);
      const pen = document.createElement('canvas').getContext('2d');
      pen.font = `${style.fontSize} ${style.fontFamily}`;
      const inner = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return inner - pen.measureText(input.value).width;
    });
    assert.ok(spare >= 16, `only ${spare.toFixed(1)} px beside the value`);
  } finally {
    await context.close();
  }
});

test('in milliseconds an event ending at the end is a valid value: the maximum is the length rounded up to 0.1', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    answerDialogs(page, [true, true, true]);
    // Generated lengths are rarely whole tenths of a millisecond; of three candidates, one is
    // all but certainly not.
    for (const index of [0, 1, 2]) {
      await openCard(frame, index);
      if (index === 0) await frame.click('#edit-events summary');
      await frame.selectOption('#event-units', 'ms');
      const end = frame.locator('[aria-label="発音 1の終了位置"]');
      await commit(end, '99999');
      const field = await end.evaluate((input) => ({
        value: Number(input.value),
        max: Number(input.max),
        invalid: input.matches(':invalid'),
      }));
      assert.equal(field.invalid, false, `candidate ${index}: ${field.value} with max ${field.max}`);
      assert.ok(
        field.value <= field.max && field.max - field.value < 0.1 + 1e-9,
        `candidate ${index}: the end shows the length`,
      );
      assert.equal(Math.round(field.max * 10), field.max * 10, `candidate ${index}: max ${field.max} is a whole tenth`);
      await frame.selectOption('#event-units', 'percent');
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('"Play after each change" is off at first and remembered; P plays the edited sound', async () => {
  const { context, page, frame, errors } = await openStudio(browser);
  try {
    // The page's timers run on the test's clock, so "nothing plays it again" is checked past
    // the autoplay's wait however busy the machine is.
    await page.clock.install();
    answerDialogs(page, [true]);
    await openCard(frame, 0);
    const play = frame.locator('#edit-play');
    const autoplay = frame.locator('#edit-autoplay');
    assert.equal(await autoplay.isChecked(), false);
    await slide(frame, 'edit-ms', 3000); // long enough to be still playing when looked at

    // P, from anywhere but a field that takes typing, plays the sound the editor shows.
    await frame.locator('#edit-title').focus();
    await frame.locator('#edit-title').press('p');
    await frame.waitForSelector('#edit-play[aria-pressed="true"]');
    // Off, a change stops the sound and nothing plays it again.
    await slide(frame, 'edit-pitch', 3);
    assert.equal(await play.getAttribute('aria-pressed'), 'false');
    await page.clock.runFor(600);
    assert.equal(await play.getAttribute('aria-pressed'), 'false');
    // Typed into a number field, P stays with the field.
    await frame.locator('#edit-gain-db').press('p');
    await page.clock.runFor(100);
    assert.equal(await play.getAttribute('aria-pressed'), 'false');

    // On, the changed sound plays once the changes pause.
    await autoplay.check();
    await slide(frame, 'edit-pitch', 5);
    await slide(frame, 'edit-pitch', 6);
    await frame.waitForSelector('#edit-play[aria-pressed="true"]', { timeout: 3000 });

    await page.reload();
    await page.waitForSelector('#studio-host iframe:not(.staged)', { state: 'attached' });
    // The edited sound was saved for recovery; this start begins anew.
    if (await page.locator('#recovery-dialog[open]').count()) await page.click('#recovery-new');
    const again = await (await page.$('#studio-host iframe:not(.staged)')).contentFrame();
    await again.waitForSelector('#cards .candidate', { state: 'attached' });
    await openCard(again, 0);
    assert.equal(await again.locator('#edit-autoplay').isChecked(), true, 'the choice is remembered');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Per edition: what the main controls read, and the duty/ratio captions of three voices.
const editions = [
  {
    lang: 'en',
    file: 'studio.en.html',
    edit: 'Edit',
    controls: {
      'edit-title': 'Sound Editor',
      'edit-close': 'Close',
      'edit-play': '\u25B6\uFE0E Play',
      'edit-save': 'Save edited WAV',
      'edit-add-layer': '＋ Layer edited sound',
      'edit-keep': 'Keep edited sound',
      'edit-apply-candidate': 'Apply to candidate A',
      'edit-restore': 'Restore original settings',
      'edit-add-event': '＋ Add event',
      'edit-guide': 'Only the edit copy changes. The original sound stays intact.',
    },
    gain: 'Gain',
    grip: 'Edited sound gain: drag vertically to adjust',
    summary: 'Edit event timing, level, and pitch',
    eventName: 'Event 1: Start',
    units: ['Percent of duration', 'Milliseconds (ms)'],
    mainWave: 'Use main waveform',
    captions: {
      pulse: ['Pulse width (%)', 'FM ratio (×100)'],
      lfsr: ['Bit sequence length (%)', 'Noise clock (×100)'],
      fm3: ['Inner modulation index (%)', 'Modulator ratio (×100)'],
    },
  },
  {
    lang: 'ja',
    file: 'studio.ja.html',
    edit: '編集',
    controls: {
      'edit-title': '効果音エディター',
      'edit-close': '閉じる',
      'edit-play': '▶ 試聴',
      'edit-save': '編集した音をWAVで保存',
      'edit-add-layer': '＋ 編集した音を重ねる',
      'edit-keep': '編集した音をキープ',
      'edit-apply-candidate': '候補 A に反映',
      'edit-restore': '元の設定に戻す',
      'edit-add-event': '＋ 発音を追加',
      'edit-guide': '元の音はそのまま。変更は編集用のコピーにだけ反映されます。',
    },
    gain: 'ゲイン',
    grip: '編集した音のゲイン：上下にドラッグで調整',
    summary: '発音ごとにタイミング・音量・ピッチを編集',
    eventName: '発音 1の開始位置',
    units: ['全体に対する %', 'ミリ秒 (ms)'],
    mainWave: '全体に従う',
    captions: {
      pulse: ['パルス幅（%）', 'FM倍率（×100）'],
      lfsr: ['ビット列の長さ（%）', 'ノイズクロック（×100）'],
      fm3: ['内側の変調量（%）', '変調周波数比（×100）'],
    },
  },
];

for (const edition of editions) {
  test(`${edition.lang} edition: texts of the main controls and the captions per engine`, async () => {
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(pageAddress(edition.file));
      await page.waitForSelector('#cards .candidate', { state: 'attached' });
      await page.click('[data-workspace="review"]');
      await page.locator(`#cards .candidate >> nth=0 >> .card-actions button:text-is("${edition.edit}")`).click();
      for (const [id, caption] of Object.entries(edition.controls)) {
        assert.equal(await page.locator(`#${id}`).textContent(), caption, id);
      }
      assert.equal(await page.locator('.gain-field .field-caption').textContent(), edition.gain);
      assert.equal(await page.locator('#edit-gain-db-scrub').getAttribute('aria-label'), edition.grip);
      assert.equal(await page.locator('#edit-events summary').textContent(), edition.summary);
      assert.equal(await page.locator(`[aria-label="${edition.eventName}"]`).count(), 1);
      assert.deepEqual(await page.locator('#event-units option').allTextContents(), edition.units);
      assert.equal(
        await page.locator('[data-event="0"] select.event-voice option >> nth=0').textContent(),
        edition.mainWave,
      );
      assert.equal(await page.locator('[data-event="0"] select.event-voice optgroup').count(), 4);
      for (const [voice, [duty, ratio]] of Object.entries(edition.captions)) {
        await page.selectOption('#edit-voice', voice);
        assert.equal(await page.locator('[data-param="duty"] .param-caption').textContent(), duty, voice);
        assert.equal(await page.locator('[data-param="ratio"] .param-caption').textContent(), ratio, voice);
      }
    } finally {
      await context.close();
    }
  });
}
