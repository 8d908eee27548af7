// The Junkbot as a user meets it: called by name in every input mode, offered for an unread
// description or mood, guessing and guessing again, dismissed with "I didn’t call", paused for
// good across a restart, and collecting sightings that two windows share without loss.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, pageAddress } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const sightingsKey = 'vq-plinkwell-robot-sightings-v1';
const motionKey = 'vq-plinkwell-robot-motion-paused';

async function newContext(options = {}) {
  return browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
}

/** One edition on its own in `context` (pages of one context share their storage). */
async function openPage(context, lang = 'en') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress(`studio.${lang}.html`));
  await page.waitForSelector('#cards .candidate', { state: 'attached' });
  return { page, errors };
}

const fieldOf = { word: '#word-sfx', sentence: '#sentence-input', mood: '#mood-input' };

async function submit(page, mode, value) {
  await page.selectOption('#word-input-mode', mode);
  await page.fill(fieldOf[mode], value);
  await page.click('#word-generate');
}

const cardTitles = (page) => page.locator('#cards .card-title').allTextContents();
const setNumber = (page) => page.locator('#dock-set-no').textContent();

async function guess(page) {
  const before = await setNumber(page);
  await page.click('#junkbot-generate');
  await page.waitForFunction((n) => document.getElementById('dock-set-no')?.textContent !== n, before);
}

const stored = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? '[]'), sightingsKey);

test('the robot answers its name in every input mode, and only its name', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    assert.equal(await page.locator('#junkbot').isHidden(), true, 'hidden at start');
    // name, with a trailing "!", joined by a non-breaking hyphen, and the Japanese name
    const calls = [
      ['word', 'Raruvazud VQ!'],
      ['sentence', 'VQ\u201101'],
      ['mood', ' dazizvq。'],
    ];
    for (const [mode, name] of calls) {
      await submit(page, mode, name);
      assert.equal(await page.locator('#junkbot').isVisible(), true, `${mode}: ${name}`);
      assert.equal(await page.locator('#junkbot-line').textContent(), 'YOU CALLED?');
      assert.equal(
        await page.locator('#junkbot-note').textContent(),
        'I heard my name. Leave it to me and I will make three wildly inaccurate sounds.',
      );
      assert.equal(await page.locator('#junkbot-generate').textContent(), 'Make sounds anyway');
      assert.equal(await page.locator('#junkbot-dismiss').isVisible(), true);
      assert.equal(await page.locator('#junkbot-listen').isHidden(), true);
      assert.equal(await page.locator('#word-result').textContent(), '', 'the feedback line steps aside');
      // typing hides the card again
      await page.locator(fieldOf[mode]).press('End');
      await page.locator(fieldOf[mode]).pressSequentially('x');
      assert.equal(await page.locator('#junkbot').isHidden(), true, `${mode}: typing hides the card`);
    }
    await submit(page, 'word', 'Raruvazud VQ please');
    assert.equal(await page.locator('#junkbot').isHidden(), true, 'the name and another word are no call');
    assert.match(await page.locator('#word-result').textContent(), /Try an effect or sound word/);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('unread descriptions and moods offer the robot; long or punctuation-only text never does', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    const cases = [
      ['sentence', 'hello world', true],
      ['mood', 'spreadsheet', true],
      ['sentence', 'no beeps', false],
      ['mood', '?!…', false],
      ['mood', 'q'.repeat(199) + 'zz', false],
    ];
    for (const [mode, value, offered] of cases) {
      await page.selectOption('#word-input-mode', mode);
      // the box holds 200 characters; a longer text arrives through the field binding only
      await page.evaluate(
        ([id, v]) => {
          const box = document.querySelector(id);
          box.removeAttribute('maxlength');
        },
        [fieldOf[mode], value],
      );
      await page.fill(fieldOf[mode], value);
      await page.click('#word-generate');
      assert.equal(await page.locator('#junkbot').isVisible(), offered, `${mode}: ${value.slice(0, 20)}`);
      if (offered) {
        assert.equal(await page.locator('#junkbot-line').textContent(), 'UNKNOWN WORDS DETECTED.');
        assert.equal(await page.locator('#junkbot-dismiss').isHidden(), true, 'no "I didn’t call" without a call');
        assert.equal(
          await page.locator('#word-result').evaluate((n) => n.classList.contains('error')),
          true,
          'the mode’s own message stays above the card',
        );
      }
    }
    // A changed mode closes the card; a guess on text that changed since the offer does nothing.
    await submit(page, 'sentence', 'hello world');
    await page.selectOption('#word-input-mode', 'mood');
    assert.equal(await page.locator('#junkbot').isHidden(), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('guesses: three robot sounds, a new turn on each guess, the same start for a fresh offer', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    await submit(page, 'sentence', 'hello world');
    await guess(page);
    const first = await cardTitles(page);
    assert.equal(first.length, 3);
    assert.equal(await page.locator('#mode').textContent(), 'Junkbot Guess');
    assert.equal(await page.locator('#status').textContent(), 'Three deliberately off-target guesses.');
    assert.match(await page.locator('#dock-generated').textContent(), /Junkbot Guess: created three sounds\.$/);
    assert.equal(await page.locator('#junkbot-line').textContent(), 'I UNDERSTOOD EVERYTHING.');
    assert.equal(await page.locator('#junkbot-note').textContent(), 'Junkbot Guess · 3 sounds ready');
    assert.equal(await page.locator('#junkbot-generate').textContent(), 'Guess again');
    assert.equal(await page.locator('#junkbot-listen').isVisible(), true);
    assert.ok((await page.locator('#junkbot-talk').textContent()).length > 0, 'the reaction speaks');

    const seen = new Set([first.join('|')]);
    const bank = [new Set([first[0]]), new Set([first[1]]), new Set([first[2]])];
    const reactions = [];
    for (let turn = 1; turn < 20; turn++) {
      await guess(page);
      const titles = await cardTitles(page);
      titles.forEach((t, i) => bank[i].add(t));
      seen.add(titles.join('|'));
      reactions.push(await page.locator('#junkbot-talk').textContent());
    }
    assert.deepEqual(
      bank.map((b) => b.size),
      [20, 20, 20],
      'twenty guesses walk through every bank',
    );
    for (let i = 1; i < reactions.length; i++)
      assert.notEqual(reactions[i], reactions[i - 1], 'no reaction twice in a row');

    // a fresh offer of the same text starts at turn 0 again
    await page.locator('#sentence-input').press('End');
    await page.locator('#sentence-input').press('Space');
    await page.click('#word-generate');
    await guess(page);
    assert.deepEqual(await cardTitles(page), first);

    // "Play latest 3" brings the latest candidates into view and focuses their title
    await page.click('#junkbot-listen');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'make-audition-title');

    // A set not made by the robot closes the card; stepping back to a robot set reopens it
    // without an offer (no "Guess again").
    await page.click('#generate');
    assert.equal(await page.locator('#junkbot').isHidden(), true);
    await page.locator('#work-make [data-history="previous"]').first().click();
    assert.equal(await page.locator('#junkbot').isVisible(), true);
    assert.equal(await page.locator('#junkbot-generate').isHidden(), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('"I didn’t call" hands the focus back and the robot leaves after 825 ms (575 ms when paused)', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    for (const [paused, leaveMs] of [
      [false, 825],
      [true, 575],
    ]) {
      if (paused) await page.click('#robot-patrol-toggle');
      await page.clock.install();
      await page.clock.pauseAt(Date.now() + 1000);
      await submit(page, 'word', 'daziz');
      await page.click('#junkbot-dismiss');
      assert.equal(await page.locator('#junkbot-line').textContent(), 'I SEE…');
      assert.equal(await page.locator('#junkbot-note').textContent(), '');
      assert.equal(await page.locator('#junkbot').getAttribute('data-state'), 'departing');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'word-sfx');
      assert.equal(await page.locator('.junkbot-actions').evaluate((n) => n.inert), true);
      await page.clock.runFor(leaveMs - 5);
      assert.equal(await page.locator('#junkbot').isVisible(), true, `still there at ${leaveMs - 5} ms`);
      await page.clock.runFor(10);
      assert.equal(await page.locator('#junkbot').isHidden(), true, `gone after ${leaveMs} ms`);
      await page.reload();
      await page.waitForSelector('#cards .candidate', { state: 'attached' });
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the motion pause: every toggle follows, the patrol parks, and it survives a restart', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    assert.equal(await page.locator('#robot-patrol').getAttribute('data-phase'), 'walking');
    assert.equal(await page.locator('#robot-patrol-toggle').textContent(), 'Ⅱ');
    assert.equal(await page.locator('#robot-patrol-toggle').getAttribute('aria-label'), 'Pause robot stroll');
    await page.click('#robot-patrol-toggle');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), motionKey), 'true');
    assert.equal(await page.locator('#robot-patrol').getAttribute('data-phase'), 'parked');
    const captions = await page
      .locator('[data-robot-motion]')
      .evaluateAll((nodes) => nodes.map((n) => [n.id, n.textContent, n.getAttribute('aria-label')]));
    assert.deepEqual(Object.fromEntries(captions.map(([id, caption, name]) => [id, [caption, name]])), {
      'junkbot-motion-toggle': ['Resume animation', null],
      'robot-patrol-toggle': ['▶', 'Resume robot stroll'],
      'robot-review-toggle': ['▶', 'Resume robot motion'],
      'robot-nap-toggle': ['▶', 'Resume robot motion'],
      'robot-ship-toggle': ['▶', 'Resume robot motion'],
    });
    // a paused robot never rolls the dice
    for (let roll = 0; roll < 6; roll++) {
      await page.click('#dice-roll');
      assert.equal((await page.locator('#dice-status').textContent()) !== 'Raruvazud VQ is rolling the dice…', true);
      await page.waitForFunction(() => document.getElementById('dice-roll')?.getAttribute('aria-disabled') === 'false');
    }

    const again = await openPage(context);
    assert.equal(
      await again.page.locator('#robot-patrol').getAttribute('data-phase'),
      'parked',
      'paused after a restart',
    );
    assert.equal(await again.page.locator('#robot-review-toggle').textContent(), '▶');
    await again.page.click('nav [data-workspace="review"]');
    await again.page.click('#robot-review-toggle');
    await again.page.click('nav [data-workspace="make"]');
    assert.equal(await again.page.evaluate((key) => localStorage.getItem(key), motionKey), 'false');
    assert.equal(await again.page.locator('#robot-patrol').getAttribute('data-phase'), 'walking');
    assert.deepEqual([...errors, ...again.errors], []);
  } finally {
    await context.close();
  }
});

test('reduced motion parks the patrol without touching the stored pause', async () => {
  const context = await newContext({ reducedMotion: 'reduce' });
  const { page, errors } = await openPage(context);
  try {
    assert.equal(await page.locator('#robot-patrol').getAttribute('data-phase'), 'parked');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), motionKey), null);
    await submit(page, 'word', 'Raruvazud');
    assert.equal(await page.locator('#robot-patrol').getAttribute('data-phase'), 'off', 'the card takes the robot');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('sightings: counted in the profile, kept over a reload, shared by two windows without loss', async () => {
  const context = await newContext();
  const one = await openPage(context);
  const two = await openPage(context);
  try {
    await submit(one.page, 'sentence', 'hello world');
    await guess(one.page);
    await guess(one.page);
    await submit(two.page, 'mood', 'spreadsheet');
    await guess(two.page);
    // the second window knew nothing of the first one's sightings, yet the stored set holds all three
    const keys = await stored(two.page);
    assert.equal(keys.length, 3, keys.join());
    assert.equal(new Set(keys).size, 3);

    await one.page.click('#junkbot-picture');
    assert.equal(await one.page.locator('#robot-profile').evaluate((d) => d.open), true);
    assert.equal(
      await one.page.evaluate(() => document.activeElement?.id),
      'robot-profile-close',
      'Close is focused first',
    );
    assert.equal(await one.page.locator('#robot-sightings-count').textContent(), '3/48');
    assert.equal(await one.page.locator('#robot-sightings-crown').isHidden(), true);
    const items = await one.page.locator('#robot-sightings-list li').allTextContents();
    assert.equal(items.length, 48);
    assert.match(items[0], /^01 /);
    assert.match(items[47], /^48 /);
    assert.equal(items.filter((t) => t.endsWith('Not spotted yet')).length, 45);
    assert.equal(
      await one.page.locator('#robot-profile-quip').textContent(),
      'I UNDERSTOOD EVERYTHING. EXCEPT MYSELF.',
    );
    await one.page.click('#robot-profile-close');
    // the dialog's close event comes a task later
    await one.page.waitForFunction(() => document.activeElement?.id !== 'junkbot-picture', null, { timeout: 2000 });
    // the second opening of the same place brings the other quip; a keyboard opening gets the focus back
    await one.page.focus('#junkbot-picture');
    await one.page.keyboard.press('Enter');
    assert.equal(await one.page.locator('#robot-profile-quip').textContent(), 'I TOOK A WILD GUESS AT MY OWN MANUAL.');
    await one.page.keyboard.press('Escape');
    assert.equal(await one.page.evaluate(() => document.activeElement?.id), 'junkbot-picture');

    await one.page.reload();
    await one.page.waitForSelector('#cards .candidate', { state: 'attached' });
    await one.page.focus('#robot-walker');
    await one.page.keyboard.press('Enter');
    assert.equal(await one.page.locator('#robot-sightings-count').textContent(), '3/48', 'kept over a reload');
    assert.equal(await one.page.locator('#robot-profile-quip').textContent(), 'ON PATROL. DEFINITELY NOT LOST.');
    assert.deepEqual([...one.errors, ...two.errors], []);
  } finally {
    await context.close();
  }
});

test('all 48 sightings: 48/48 and the crown; storage junk is ignored', async () => {
  const context = await newContext();
  await context.addInitScript(() => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('vq-plinkwell-robot-sightings-v1', '{not json');
    localStorage.setItem('vq-plinkwell-robot-motion-paused', 'maybe');
  });
  const { page, errors } = await openPage(context);
  try {
    assert.equal(
      await page.locator('#robot-patrol').getAttribute('data-phase'),
      'walking',
      'an unreadable flag is no pause',
    );
    await page.focus('#robot-walker');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#robot-sightings-count').textContent(), '0/48');
    await page.keyboard.press('Escape');
    const all = await page.evaluate(() =>
      [...document.querySelectorAll('#robot-sightings-list li')].map((li) => li.dataset.reaction),
    );
    assert.equal(all.length, 48);
    await page.evaluate(
      (keys) => localStorage.setItem('vq-plinkwell-robot-sightings-v1', JSON.stringify([...keys, 'no-such-key'])),
      all,
    );
    await page.focus('#robot-walker');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#robot-sightings-count').textContent(), '48/48');
    assert.equal(await page.locator('#robot-sightings-crown').isVisible(), true);
    assert.equal(await page.locator('#robot-sightings-crown').getAttribute('aria-label'), 'All 48 sightings collected');
    assert.equal(await page.locator('#robot-sightings-list li.unseen').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the dice robot: its turn comes within five rolls, holds the patrol, and an offer cancels it', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    let turn = false;
    for (let roll = 0; roll < 5 && !turn; roll++) {
      await page.click('#dice-roll');
      turn = (await page.locator('#dice-panel').getAttribute('data-junkbot-roll')) === 'true';
      if (!turn) await page.clock.runFor(500);
    }
    assert.ok(turn, 'one turn in every bag of five is the robot’s');
    assert.equal(await page.locator('#dice-status').textContent(), 'Raruvazud VQ is rolling the dice…');
    assert.equal(await page.locator('#robot-dice').isVisible(), true);
    assert.equal(await page.locator('#robot-dice canvas').getAttribute('data-pose'), 'dice');
    const before = await page.locator('#robot-walker').evaluate((n) => n.style.transform);
    await page.clock.runFor(300);
    assert.equal(
      await page.locator('#robot-walker').evaluate((n) => n.style.transform),
      before,
      'the patrol holds while the robot rolls',
    );
    await submit(page, 'word', 'Raruvazud');
    assert.equal(await page.locator('#dice-panel').getAttribute('data-junkbot-roll'), null);
    assert.equal(
      await page.locator('#dice-status').textContent(),
      'Stopped the dice because another generator was used.',
    );
    // with the card open the robot takes no dice turn; the rolled set then closes the card
    await page.click('#dice-roll');
    assert.equal(await page.locator('#dice-panel').getAttribute('data-junkbot-roll'), null);
    assert.equal(await page.locator('#dice-status').textContent(), 'Rolling the dice…');
    await page.clock.runFor(500);
    assert.equal(await page.locator('#junkbot').isHidden(), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a paused card shows its reaction at once; the robot offered again after leaving is usable', async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    // The page's timers run on the test's clock: the departure's moment is passed for certain.
    await page.clock.install();
    await submit(page, 'word', 'vq01');
    await page.click('#junkbot-motion-toggle');
    assert.equal(await page.locator('#junkbot-motion-toggle').textContent(), 'Resume animation');
    await guess(page);
    assert.equal(await page.locator('#junkbot-talk').isVisible(), true, 'the bubble is there without waiting');
    assert.equal(await page.locator('#junkbot-talk').evaluate((n) => n.classList.contains('arriving')), false);
    assert.equal(await page.locator('#junkbot canvas[data-pose]').getAttribute('data-pose'), 'idle');
    // a call by name, dismissed, then called again before it has left
    await page.fill('#word-sfx', 'Raruvazud');
    await page.click('#word-generate');
    await page.click('#junkbot-dismiss');
    await page.click('#word-generate');
    assert.equal(await page.locator('#junkbot').getAttribute('data-state'), 'awaiting');
    assert.equal(await page.locator('.junkbot-actions').evaluate((n) => n.inert), false);
    await page.clock.runFor(900); // past the 825 ms a departure takes
    assert.equal(await page.locator('#junkbot').isVisible(), true, 'the old departure no longer hides it');
    await guess(page);
    assert.equal(await page.locator('#mode').textContent(), 'Junkbot Guess');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("a new offer takes the last reaction's prop away; the prop keeps clear of the name; the pause button looks like its neighbours", async () => {
  const context = await newContext();
  const { page, errors } = await openPage(context);
  try {
    await submit(page, 'sentence', 'hello world');
    // Paused, each reaction is drawn at once, prop included.
    await page.click('#junkbot-motion-toggle');
    const prop = page.locator('#junkbot-prop');
    for (let turn = 0; turn < 20 && (await prop.getAttribute('hidden')) !== null; turn++) await guess(page);
    assert.equal(await prop.isVisible(), true, 'some reaction within twenty guesses has a prop');
    const [propBox, tagBox] = [await prop.boundingBox(), await page.locator('.junkbot-tag').boundingBox()];
    assert.ok(
      propBox.x + propBox.width + 8 <= tagBox.x,
      `prop ${JSON.stringify(propBox)} against the name ${JSON.stringify(tagBox)}`,
    );

    const look = (selector) =>
      page.locator(selector).evaluate((n) => {
        const s = getComputedStyle(n);
        return [
          s.fontSize,
          s.lineHeight,
          s.paddingTop,
          s.paddingLeft,
          s.borderTopWidth,
          s.borderRadius,
          s.backgroundColor,
        ];
      });
    await page.click('#junkbot-motion-toggle'); // pressed, it takes the pressed look of every toggle
    await page.mouse.move(0, 0);
    assert.deepEqual(await look('#junkbot-motion-toggle'), await look('#junkbot-listen'));

    // A fresh offer of other text: the robot waits again, without the old prop.
    await page.locator('#sentence-input').press('End');
    await page.locator('#sentence-input').pressSequentially(' again');
    await page.click('#word-generate');
    assert.equal(await page.locator('#junkbot').getAttribute('data-state'), 'awaiting');
    assert.equal(await prop.isHidden(), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
