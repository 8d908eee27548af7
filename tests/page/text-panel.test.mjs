// The text panel of Create in both editions: every example button makes three candidates
// with the right descriptions, generating again moves to the next takes, an unreadable input
// shows the mode's message and keeps the candidates, and hostile text never breaks the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openEdition as openStandalone, pageAddress } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

/** One edition on its own (no host page): the panel needs nothing from the bridge. */
const openEdition = (lang) => openStandalone(browser, lang);

const rowTitles = (page) => page.locator('#make-audition .make-row-title').allTextContents();
const cardTitles = (page) => page.locator('#cards .card-title').allTextContents();
const setNumber = (page) => page.locator('#dock-set-no').textContent();

async function chooseMode(page, mode) {
  await page.selectOption('#word-input-mode', mode);
}

/** Clicks an example of the active mode and waits for the new set to be numbered. */
async function clickExample(page, index) {
  const before = await setNumber(page);
  await page.locator('.text-examples:not([hidden]) .text-example').nth(index).click();
  await page.waitForFunction((n) => document.getElementById('dock-set-no')?.textContent !== n, before);
}

const wordTakes = {
  en: ['Clean outline', 'Crisp articulation', 'Unhurried gesture'],
  ja: ['素直な輪郭', '歯切れよく', 'ゆったり鳴る'],
};
const withReadings = (readings, lang) => readings.map((r, i) => `${r} · ${wordTakes[lang][i]}`);

// First generations: each example's key is new, so every set is take 0 of its input.
const editions = {
  en: {
    word: [
      wordTakes.en,
      wordTakes.en,
      wordTakes.en,
      wordTakes.en,
      withReadings(['ching', 'blip↑ ding↑ chime', 'tick… ping'], 'en'),
      withReadings(['bzzzt click beep↓', 'zip… buzz buzz', 'pip crackle chirp↓'], 'en'),
      wordTakes.en,
    ],
    sentence: Array(3).fill(['Clean tone', 'Bright tone', 'Crunchy chip tone']),
    plan: ['Beep ×2 (quiet)', 'Pause 220 ms', 'Metal clang (loud)'],
    mood: [
      [
        'Low 8-bit tones a semitone apart',
        'Startup-like pair with a falling end',
        'Distant bell with a chip-noise tail',
      ],
      ['Round little hop', 'Quick bright answer', 'Four little bubbles'],
      ['Breathy sustained tone', 'Slow-emerging sound', 'Overlapping drifting sustain'],
      ['One bright bell', 'Three mechanical replies', 'Slow-emerging sound'],
      ['Quick bright answer', 'Two spreading bright tones', 'One bright bell'],
    ],
    tags: 'Uneasy ＋ Nostalgic',
    coinAgain: [
      'clink pip ping · Short and clipped',
      'tick… chime · Longer resonance',
      'pip blip ding chime↑ · More defined',
    ],
    wordError:
      'Try an effect or sound word like “treasure chest”, “water drop”, or “tick tick… CLANG!”. For words like “warm”, switch to Mood.',
    sentenceHelp: 'Name recognizable sounds and specify their count, pauses, or strength. Try one of the examples.',
    moodError:
      'No supported mood found. Try “uneasy,” “nostalgic,” “cute,” or “calm and mysterious.” The current candidates are unchanged.',
  },
  ja: {
    word: [
      wordTakes.ja,
      wordTakes.ja,
      wordTakes.ja,
      wordTakes.ja,
      withReadings(['キラン', 'ピリリン↑', 'チキ…ピン'], 'ja'),
      withReadings(['ガガッピー', 'ビリ…ブブッ', 'ピ・ザザ・キ↓'], 'ja'),
      wordTakes.ja,
    ],
    sentence: Array(3).fill(['素直な音色', '軽く明るい音色', '荒めのチップ音色']),
    plan: ['電子音 ×2 (弱い)', '間 220 ms', '金属音 (強い)'],
    mood: [
      ['半音ずれる低い8bit音', '起動音のような2音、最後だけ沈む', '遠いベルに残るチップノイズ'],
      ['丸く弾む音', '短く返す高音', '泡のような4音'],
      ['息のように伸びる音', '静かに現れる響き', '重なって漂う余韻'],
      ['明るいベル1音', '機械が応答する3音', '静かに現れる響き'],
      ['短く返す高音', '光が広がる2音', '明るいベル1音'],
    ],
    tags: '不穏 ＋ 懐かしい',
    coinAgain: ['チャリン・ピピン · 短く刻む', 'キッ…キラン · 長めに響く', 'ピラリラ↑ · 輪郭を強調'],
    wordError:
      '対応する用途や擬音を入力してください。例：宝箱、水滴、警報、カチカチ…ガンッ。「温かい」などの印象から作る場合は「雰囲気」を選んでください。',
    sentenceHelp: '例文のように、音の種類や回数、間、強弱を具体的に書いてください。',
    moodError:
      '雰囲気を読み取れませんでした。「不穏」「懐かしい」「かわいい」「静かで神秘的」などを試してください。今の候補はそのままです。',
  },
};

for (const [lang, expected] of Object.entries(editions)) {
  test(`${lang}: every example makes three candidates with their descriptions`, async () => {
    const { context, page, errors } = await openEdition(lang);
    try {
      for (const mode of ['word', 'sentence', 'mood']) {
        await chooseMode(page, mode);
        for (const [i, descriptions] of expected[mode].entries()) {
          await clickExample(page, i);
          assert.deepEqual(await rowTitles(page), descriptions, `${mode} example ${i}`);
          assert.deepEqual(await cardTitles(page), descriptions, `${mode} example ${i}: cards`);
          assert.equal(await page.locator('#word-result').getAttribute('class'), 'text-result success');
          if (mode === 'sentence' && i === 0) {
            assert.deepEqual(await page.locator('#sentence-plan li').allTextContents(), expected.plan);
            assert.equal(await page.locator('#sentence-plan li.sentence-gap').count(), 1);
          }
          if (mode === 'mood' && i === 0) {
            assert.equal(await page.locator('#mood-tags').textContent(), expected.tags);
            assert.deepEqual(
              await page.locator('#mood-ideas li').allTextContents(),
              descriptions.map((d, j) => `${'ABC'[j]} ${d}`),
            );
          }
        }
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`${lang}: the take history carries over, a restored set shows its plan, unreadable text keeps the set`, async () => {
    const { context, page, errors } = await openEdition(lang);
    try {
      await clickExample(page, 4); // coin
      await clickExample(page, 4);
      assert.deepEqual(await rowTitles(page), expected.coinAgain, 'second generation: the next readings and takes');

      await chooseMode(page, 'sentence');
      await clickExample(page, 0);
      await chooseMode(page, 'word');
      await clickExample(page, 0);
      await chooseMode(page, 'sentence');
      assert.equal(await page.locator('#sentence-plan').isHidden(), true, 'the word set has no plan');
      await page.locator('#make-audition [data-history="previous"]').click();
      assert.deepEqual(
        await page.locator('#sentence-plan li').allTextContents(),
        expected.plan,
        'the restored set brings its plan',
      );

      // Two sets of the same moods hold different takes: stepping back shows the older one's lines.
      await chooseMode(page, 'mood');
      await clickExample(page, 2);
      const firstTakes = await rowTitles(page);
      await clickExample(page, 2);
      assert.notDeepEqual(await rowTitles(page), firstTakes, 'generating again gives other recipes');
      await page.locator('#make-audition [data-history="previous"]').click();
      assert.deepEqual(
        await page.locator('#mood-ideas li').allTextContents(),
        firstTakes.map((d, j) => `${'ABC'[j]} ${d}`),
      );

      const refusals = [
        ['word', 'hello', expected.wordError],
        ['sentence', 'hello world', expected.sentenceHelp],
        ['mood', lang === 'en' ? 'darkness' : '怖くない', expected.moodError],
      ];
      for (const [mode, input, message] of refusals) {
        await chooseMode(page, mode);
        const shown = [await setNumber(page), await rowTitles(page), await cardTitles(page)];
        await page.fill(`#${mode === 'word' ? 'word-sfx' : `${mode}-input`}`, input);
        await page.click('#word-generate');
        assert.equal(await page.locator('#word-result').textContent(), message, `${mode} "${input}"`);
        assert.equal(await page.locator('#word-result').getAttribute('class'), 'text-result error');
        assert.deepEqual(
          [await setNumber(page), await rowTitles(page), await cardTitles(page)],
          shown,
          `${mode}: candidates kept`,
        );
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test("hostile text gives three sounds or the mode's message, never a page error", async () => {
  const { context, page, errors } = await openEdition('en');
  try {
    const texts = [
      '',
      '   ',
      '🙂🙂🙂 beep',
      'ピピッ beep 爆発 ✨',
      'beep\u0000\u0007\u001b boop',
      '!!!...???',
      'beep'.repeat(10000),
    ];
    for (const mode of ['word', 'sentence', 'mood']) {
      await chooseMode(page, mode);
      const id = mode === 'word' ? 'word-sfx' : `${mode}-input`;
      for (const value of texts) {
        // Set directly, as a paste or a script could, past the field's own limit.
        await page.evaluate(
          ([fieldId, v]) => {
            document.getElementById(fieldId).value = v;
          },
          [id, value],
        );
        await page.click('#word-generate');
        const line = page.locator('#word-result');
        const mark = await line.getAttribute('class');
        const label = `${mode} ${JSON.stringify(value.slice(0, 24))}`;
        assert.ok(mark === 'text-result success' || mark === 'text-result error', label);
        assert.notEqual((await line.textContent()).trim(), '', label);
        assert.equal((await rowTitles(page)).length, 3, label);
      }
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('in a narrow window Pacing and Texture keep room for their captions (English)', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  try {
    const page = await context.newPage();
    await page.goto(pageAddress('studio.en.html'));
    await page.waitForSelector('#cards .candidate', { state: 'attached' });
    // A menu's natural width is what it needs for its widest option and its arrow.
    const squeezed = await page.$$eval('.text-controls select', (menus) =>
      menus
        .filter((menu) => {
          const natural = menu.cloneNode(true);
          natural.style.cssText = 'position: absolute; width: max-content; visibility: hidden';
          menu.parentElement.append(natural);
          const need = natural.getBoundingClientRect().width;
          natural.remove();
          return menu.getBoundingClientRect().width < need;
        })
        .map((menu) => menu.id),
    );
    assert.deepEqual(squeezed, []);
  } finally {
    await context.close();
  }
});

test("an effect word's result line repeats the words as typed, trimmed; parsing reads them normalised", async () => {
  const cases = {
    en: [
      [' ｃｏｉｎ ', 'Effect: ｃｏｉｎ. Three different rhythmic interpretations.'],
      ['ZAP…', 'Effect: ZAP…. Three different rhythmic interpretations.'],
    ],
    ja: [['盾！', '用途：盾！。鳴る回数や間隔の異なる3案です。']],
  };
  for (const [lang, rows] of Object.entries(cases)) {
    const { context, page, errors } = await openEdition(lang);
    try {
      for (const [typed, line] of rows) {
        const before = await setNumber(page);
        await page.fill('#word-sfx', typed);
        await page.click('#word-generate');
        await page.waitForFunction((n) => document.getElementById('dock-set-no')?.textContent !== n, before);
        assert.equal(await page.locator('#word-result').textContent(), line, `${lang} ${typed}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});

test('the input mode shows its longest choice, and the voice hint keeps the panels below in place', async () => {
  for (const lang of ['en', 'ja']) {
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 1000, height: 700 },
    ]) {
      const context = await browser.newContext({ viewport });
      try {
        const page = await context.newPage();
        await page.goto(pageAddress(`studio.${lang}.html`));
        await page.waitForSelector('#cards .candidate', { state: 'attached' });
        const label = `${lang} ${viewport.width}×${viewport.height}`;
        const [width, need] = await page.$eval('#word-input-mode', (menu) => {
          const natural = menu.cloneNode(true);
          natural.style.cssText = 'position: absolute; width: max-content; visibility: hidden';
          menu.parentElement.append(natural);
          const widths = [menu.getBoundingClientRect().width, natural.getBoundingClientRect().width];
          natural.remove();
          return widths;
        });
        assert.ok(width >= need, `${label}: the input mode is ${width} px wide, its choices need ${need}`);
        const tops = new Set();
        for (const voice of await page.$$eval('#voice option', (options) => options.map((o) => o.value))) {
          await page.selectOption('#voice', voice);
          tops.add(
            await page.evaluate(() =>
              Math.round(document.querySelector('.text-panel').getBoundingClientRect().top + scrollY),
            ),
          );
        }
        assert.equal(tops.size, 1, `${label}: the text panel moved with the voice hint (${[...tops]})`);
      } finally {
        await context.close();
      }
    }
  }
});
