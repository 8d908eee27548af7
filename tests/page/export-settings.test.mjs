// "↓ WAV" writes a file at the chosen rate and depth; the settings dialog applies, resets and
// discards as a user expects.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { downloadFrom, launch, openStudio, readFloatHeader, readWave } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const saveA = '#cards .candidate >> nth=0 >> button[aria-label="候補 AをWAVで保存"]';
// The candidate view's shortcut; the sound editor in the same workspace has its own.
const shortcut = '#work-review .candidates-panel .export-shortcut';

async function choose(frame, rate, depth) {
  await frame.click(shortcut);
  await frame.selectOption('#wav-rate', String(rate));
  await frame.selectOption('#wav-depth', String(depth));
  await frame.click('#wav-apply');
}

test('the default export is 48 kHz / 24-bit mono under the suggested name', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    await frame.click('[data-workspace="review"]');
    assert.equal(await frame.locator(shortcut).textContent(), 'WAV設定 · 48 kHz / 24-bit');
    const expected = await frame.evaluate(() => document.querySelector('#cards .candidate .card-detail').textContent);
    const { path, name } = await downloadFrom(page, frame, saveA);
    assert.match(name, /^vq-retro-[a-zA-Z]+-[a-zA-Z0-9]+-[0-9a-f]{8}\.wav$/);
    const wave = readWave(path);
    assert.deepEqual([wave.channels, wave.rate, wave.width], [1, 48000, 3]);
    const ms = Number(expected.match(/(\d+) ms$/)[1]);
    assert.ok(Math.abs((wave.frames / 48000) * 1000 - ms) <= 1, 'the file is as long as the card says');
    assert.equal(await frame.locator('#status').textContent(), 'WAVをダウンロードに送りました。');
    assert.equal(await frame.locator('#work-note-text').textContent(), 'WAVのダウンロードを開始しました。');
    assert.equal(await frame.locator('#dock-generated').textContent(), 'WAVのダウンロードを開始しました。');
  } finally {
    await context.close();
  }
});

test('Apply changes every export; Reset and closing change nothing until applied', async () => {
  const { context, page, frame } = await openStudio(browser);
  try {
    await frame.click('[data-workspace="review"]');
    // Reset only moves the menus; closing discards them.
    await frame.click(shortcut);
    await frame.selectOption('#wav-rate', '44100');
    await frame.selectOption('#wav-depth', '16');
    await frame.click('#wav-reset');
    assert.equal(await frame.inputValue('#wav-rate'), '48000');
    assert.equal(await frame.inputValue('#wav-depth'), '24');
    await frame.selectOption('#wav-rate', '8000');
    await frame.click('#wav-settings .dialog-close');
    assert.equal(await frame.locator('#wav-settings').isVisible(), false);
    assert.equal(await frame.locator(shortcut).textContent(), 'WAV設定 · 48 kHz / 24-bit');
    assert.equal(await frame.evaluate(() => document.activeElement?.classList.contains('export-shortcut')), true);
    await frame.click(shortcut);
    assert.equal(await frame.inputValue('#wav-rate'), '48000', 'unapplied values are reloaded on opening');
    await frame.press('#wav-rate', 'Escape');

    const table = [
      { rate: 22050, depth: 8, label: '22.05 kHz / 8-bit', width: 1 },
      { rate: 44100, depth: 16, label: '44.1 kHz / 16-bit', width: 2 },
      { rate: 11025, depth: 24, label: '11.025 kHz / 24-bit', width: 3 },
    ];
    for (const row of table) {
      await choose(frame, row.rate, row.depth);
      assert.equal(await frame.locator(shortcut).textContent(), `WAV設定 · ${row.label}`);
      assert.equal(await frame.locator('#work-note-text').textContent(), `WAV書き出し：${row.label}`);
      const wave = readWave((await downloadFrom(page, frame, saveA)).path);
      assert.deepEqual([wave.channels, wave.rate, wave.width], [1, row.rate, row.width], row.label);
    }

    await choose(frame, 96000, 32);
    assert.equal(await frame.locator(shortcut).textContent(), 'WAV設定 · 96 kHz / 32-bit Float');
    const header = readFloatHeader((await downloadFrom(page, frame, saveA)).path);
    assert.deepEqual([header.riff, header.wave, header.fact, header.data], ['RIFF', 'WAVE', 'fact', 'data']);
    assert.deepEqual([header.tag, header.channels, header.rate, header.bits], [3, 1, 96000, 32]);
    assert.equal(header.dataLength, header.frames * 4);
    assert.equal(header.fileLength, 58 + header.dataLength);
    assert.equal(header.riffLength, header.fileLength - 8);
  } finally {
    await context.close();
  }
});
