// The WebAssembly text generators make the recipes the native command-line tool makes, and
// carry the take history as the panel needs it.
//
// Run: node --test tests/wasm/  (after scripts/build-native.sh and scripts/build-wasm.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { assertClose } from './close.mjs';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = resolve(process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli'));
const wasmModule = resolve(
  process.env.PLINKWELL_CORE_WASM ?? join(root, 'build-wasm/studio/bindings/plinkwell_page_core.mjs'),
);

const { default: createCoreModule } = await import(pathToFileURL(wasmModule).href);
const core = await createCoreModule();

const generators = { words: 'wordSetJson', sentence: 'sentenceSetJson', mood: 'moodSetJson' };

/** What the page does to typed text before it reaches the core. */
const typed = (raw) => raw.normalize('NFKC').trim();

function native(mode, text, lang, seed, take = 0) {
  const run = spawnSync(cli, [mode, text, '--lang', lang, '--seed', String(seed), '--take', String(take)], {
    encoding: 'utf8',
  });
  return { status: run.status, recipes: run.status === 0 ? JSON.parse(run.stdout) : null, stderr: run.stderr };
}

function web(mode, text, lang, seed, history = []) {
  const request = { lang, history, seeds: [seed, seed + 1, seed + 2], pacing: 1, texture: 'auto' };
  return JSON.parse(core[generators[mode]](typed(text), JSON.stringify(request)));
}

const cases = [
  ['words', 'en', 'beep beep'],
  ['words', 'en', 'tick tick… CLANG!'],
  ['words', 'en', 'Treasure chest'],
  ['words', 'ja', 'ピピッ'],
  ['words', 'ja', 'かちかち'],
  ['words', 'ja', '爆発の効果音'],
  ['sentence', 'en', 'Three short clicks, wait 250 ms, then a low thud.'],
  ['sentence', 'en', 'beep x3 then clang twice'],
  ['sentence', 'ja', '小さな電子音が2回鳴り、少し間を置いて大きな金属音'],
  ['mood', 'en', 'Calm and mysterious'],
  ['mood', 'en', 'not scary, just cute'],
  ['mood', 'ja', '不穏だけどどこか懐かしい'],
];

test('first and second generations match plinkwell-cli --seed S --take N', () => {
  for (const [mode, lang, text] of cases) {
    const seed = 4242;
    const first = web(mode, text, lang, seed);
    assert.equal(first.error, undefined, `${mode} ${text}: ${first.error}`);
    assertClose(
      first.candidates.map((c) => c.p),
      native(mode, text, lang, seed).recipes,
      `${mode} "${text}"`,
    );
    // Handing the history back makes the next take, as --take 1 does.
    const second = web(mode, text, lang, seed + 10, first.history);
    assert.equal(second.turn, 1, `${mode} "${text}": second turn`);
    assertClose(
      second.candidates.map((c) => c.p),
      native(mode, text, lang, seed + 10, 1).recipes,
      `${mode} "${text}" again`,
    );
  }
});

test("refused inputs give the tool's message, keep the history and say whether the mascot may answer", () => {
  const history = [
    ['word:coin', 3],
    ['mood:calm+mystery', 1],
  ];
  const refusals = [
    ['words', 'en', 'hello', false],
    ['words', 'ja', 'hello', false],
    ['sentence', 'en', 'hello world', true],
    ['sentence', 'en', 'no beeps', false],
    ['sentence', 'en', 'a pause of 2 seconds then a beep', false],
    ['mood', 'ja', '怖くない', true],
  ];
  for (const [mode, lang, text, robotOffer] of refusals) {
    const out = web(mode, text, lang, 1, history);
    const cliRun = native(mode, text, lang, 1);
    assert.notEqual(cliRun.status, 0, `${mode} "${text}": the tool refuses it too`);
    assert.equal(`plinkwell-cli: ${out.error}\n`, cliRun.stderr, `${mode} "${text}"`);
    assert.equal(out.robotOffer, robotOffer, `${mode} "${text}": mascot`);
    assert.equal(core.textErrorMessage(out.errorKind, lang), out.error);
    assert.deepEqual(out.history, history, `${mode} "${text}": history unchanged`);
  }
});

test('a stored history is read leniently and kept to the 120 most recent keys', () => {
  const stored = [['word:beep', 2], 'junk', [7, 1], ['word:boom', -4], ['word:x', 'y']];
  for (let i = 0; i < 130; i++) stored.push([`word:k${i}`, i]);
  const out = web('words', 'boom', 'en', 9, stored);
  // The negative count restarts at 0; junk rows and the oldest keys are gone.
  assert.equal(out.turn, 0);
  assert.equal(out.history.length, 120);
  assert.deepEqual(out.history.at(-1), ['word:boom', 1]);
  assert.ok(!out.history.some(([key]) => key === 'word:beep' || key === 'word:k0'));
});

test('hostile text gives three recipes or a refusal, never a throw', () => {
  const texts = [
    '',
    '   ',
    '🙂🙂🙂',
    '\ud800 beep',
    'beep\u0000\u0007boop',
    '!!!...???',
    'ピピッ beep 爆発 ✨',
    'beep '.repeat(10000),
    '…'.repeat(200),
    'ｂｅｅｐ　ｂｅｅｐ',
  ];
  for (const mode of Object.keys(generators)) {
    for (const lang of ['en', 'ja']) {
      for (const text of texts) {
        const out = web(mode, text, lang, 3);
        if (out.error !== undefined)
          assert.equal(typeof out.errorKind, 'string', `${mode} ${lang} ${JSON.stringify(text.slice(0, 20))}`);
        else assert.equal(out.candidates.length, 3);
      }
    }
  }
});

test('restored sets get their plan lines and mood labels back; malformed requests are values', () => {
  const plan = web('sentence', 'Two quiet beeps, then a short pause and a loud metallic clang.', 'en', 5).plan;
  assert.deepEqual(JSON.parse(core.sentencePlanLinesJson(JSON.stringify(plan), 'ja')), {
    lines: ['電子音 ×2 (弱い)', '間 220 ms', '金属音 (強い)'],
    pauses: [false, true, false],
  });
  assert.deepEqual(JSON.parse(core.moodLabelsJson('["uneasy","nope","nostalgic"]', 'en')), {
    labels: ['Uneasy', 'Nostalgic'],
    tagLine: 'Uneasy ＋ Nostalgic',
    summary: 'Uneasy / Nostalgic',
  });
  assert.match(JSON.parse(core.sentencePlanLinesJson('{', 'en')).error, /^plan: /);
  assert.match(JSON.parse(core.wordSetJson('beep', '{"lang":"en","seeds":[1,2]}')).error, /^seeds: /);
  assert.match(
    JSON.parse(core.wordSetJson('beep', '{"lang":"en","seeds":[1,2,3],"texture":"wood"}')).error,
    /^texture: /,
  );
  assert.equal(core.textVocabItems('word', 'ja').split('、')[0], 'コイン');
  assert.equal(core.textErrorMessage('nope', 'en'), '');
});
