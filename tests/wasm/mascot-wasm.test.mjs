// The WebAssembly mascot makes the guesses the native command-line tool makes, and its deck,
// sightings and name check answer as the page needs them.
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

/** What the page does to typed text before it reaches the core. */
const typed = (raw) => raw.normalize('NFKC').trim();

function native(text, lang, turn, seed, pacing) {
  const run = spawnSync(
    cli,
    ['robot', text, '--lang', lang, '--turn', String(turn), '--seed', String(seed), '--pacing', String(pacing)],
    { encoding: 'utf8' },
  );
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

function guess(
  text,
  { lang = 'en', previousTurn = null, seeds = [1, 2, 3], pacing = 1, reaction = 'bob', named } = {},
) {
  return JSON.parse(
    core.robotGuessJson(typed(text), JSON.stringify({ lang, previousTurn, seeds, pacing, reaction, named })),
  );
}

const cases = [
  ['en', 'hello world', 0, 1],
  ['en', 'Ｆｕｌｌ　ｗｉｄｔｈ  ', 5, 0.72],
  ['ja', 'わからない言葉', 19, 1.43],
  ['ja', '🤖 ピポ?', 11, 1],
];

test('guesses match plinkwell-cli robot --turn N --seed S', () => {
  for (const [lang, text, turn, pacing] of cases) {
    const seed = 4242;
    const web = guess(text, {
      lang,
      previousTurn: turn === 0 ? null : turn - 1,
      seeds: [seed, seed + 1, seed + 2],
      pacing,
    });
    assert.equal(web.error, undefined, `${text}: ${web.error}`);
    assert.equal(web.turn, turn);
    const want = native(text, lang, turn, seed, pacing);
    for (let i = 0; i < 3; i++) {
      const c = web.candidates[i];
      assert.deepEqual(
        [c.robotMeta.slot, c.robotMeta.variant, c.description],
        [want[i].slot, want[i].variant, want[i].description],
      );
      assertClose(c.p, want[i].p, `${text} ${'ABC'[i]}`);
      assert.equal(c.id, (seed + i).toString(16).padStart(8, '0'));
      assert.ok(core.synthSamples(JSON.stringify(c.p)).length === c.p.n, `${text}: renders`);
    }
  }
});

test('twenty guesses walk every bank; the same text and turn always pick the same entries', () => {
  const seen = [new Set(), new Set(), new Set()];
  let previousTurn = null;
  for (let k = 0; k < 20; k++) {
    const g = guess('purple thunder', { previousTurn, seeds: [k, k * 7, k * 13] });
    for (const c of g.candidates) seen[c.robotMeta.slot].add(c.robotMeta.variant);
    const again = guess('purple thunder', { previousTurn, seeds: [99, 98, 97], lang: 'ja' });
    assert.deepEqual(
      again.candidates.map((c) => c.robotMeta.variant),
      g.candidates.map((c) => c.robotMeta.variant),
    );
    previousTurn = g.turn;
  }
  assert.deepEqual(
    seen.map((s) => s.size),
    [20, 20, 20],
  );
  assert.equal(guess('purple thunder', { previousTurn }).turn, 0);
  const g = guess('x', { lang: 'ja', named: true, reaction: 'extra-trophy' });
  assert.deepEqual(g.candidates[0].robotMeta, {
    slot: 0,
    variant: g.candidates[0].robotMeta.variant,
    reaction: 'extra-trophy',
    named: true,
  });
  assert.equal(g.mode, 'ポンコツ解釈');
  assert.equal(core.robotEntryName(2, 19, 'en'), 'Pocket Wakes From a Dream');
  assert.equal(core.robotEntryName(3, 0, 'en'), '');
});

test('the deck shows all 48 reactions before a repeat and never one twice in a row', () => {
  let state = { deck: [], previous: null, sightings: [] };
  const drawn = [];
  for (let k = 0; k < 48 * 3; k++) {
    const next = JSON.parse(core.robotNextReactionJson(JSON.stringify(state), k * 2654435761));
    drawn.push(next.reaction);
    const sightings = JSON.parse(
      core.robotMergeSightingsJson(JSON.stringify(state.sightings), JSON.stringify([next.reaction])),
    );
    state = { deck: next.deck, previous: next.previous, sightings };
  }
  assert.equal(new Set(drawn.slice(0, 48)).size, 48);
  for (let k = 1; k < drawn.length; k++) assert.notEqual(drawn[k], drawn[k - 1], `draw ${k}`);
  const table = JSON.parse(core.robotReactionsJson());
  assert.equal(table.length, 48);
  assert.deepEqual(table[30], {
    key: 'extra-medal',
    face: 'wink',
    en: 'FIRST PRIZE. AWARDED BY ME.',
    ja: '自己採点、一等賞デス。採点者モ私デス。',
    motionMs: 2250,
  });
});

test('restore and merge keep only what the table knows; broken input is a value, not a throw', () => {
  assert.deepEqual(
    JSON.parse(core.robotRestoreDeckJson('{"deck":["bob","ghost","bob","sway"],"previous":"sway","total":48}')),
    { deck: ['bob'], previous: 'sway' },
  );
  assert.deepEqual(JSON.parse(core.robotRestoreDeckJson('{"deck":["bob"],"total":47}')), { deck: [], previous: null });
  assert.deepEqual(JSON.parse(core.robotRestoreDeckJson('{"previous":"bob"}')), { ignored: true });
  assert.deepEqual(JSON.parse(core.robotMergeSightingsJson('not json', '["smoke",7,"smoke","nope"]')), ['smoke']);
  const errors = [
    ['{', 'request: expected a JSON object'],
    ['{"lang":"fr","seeds":[1,2,3],"reaction":"bob"}', 'lang: expected "en" or "ja"'],
    ['{"lang":"en","seeds":[1,2],"reaction":"bob"}', 'seeds: expected three seeds'],
    ['{"lang":"en","seeds":[1,2,3],"reaction":"ghost"}', 'reaction: expected a reaction key'],
    [
      '{"lang":"en","seeds":[1,2,3],"reaction":"bob","previousTurn":20}',
      'previousTurn: expected null or a whole number 0 to 19',
    ],
  ];
  for (const [request, error] of errors) assert.deepEqual(JSON.parse(core.robotGuessJson('hi', request)), { error });
});

test('name check, length limit and scene timings', () => {
  const names = [
    ['Raruvazud VQ!', true],
    [typed('ＶＱ‑０１'), true],
    ['daziz vq', true],
    ['Raruvazud VQ please', false],
  ];
  for (const [text, want] of names) assert.equal(core.isRobotName(text), want, text);
  assert.equal(core.robotTextFits('x'.repeat(200)), true);
  assert.equal(core.robotTextFits('x'.repeat(201)), false);
  assert.equal(core.robotPatrolPassMs(300), 13440);
  const ja = JSON.parse(core.robotMessagesJson('ja'));
  assert.equal(ja.lineNamed, '呼ビマシタカ。');
  assert.deepEqual(JSON.parse(core.robotMessagesJson('en')).quips.ship, [
    'PACKING NOW. CONTENTS: SOUND.',
    'CHECKING THE BOX. IT IS NOT A HEPTAGON.',
  ]);
  assert.deepEqual(JSON.parse(core.robotMessagesJson('fr')), { error: 'lang: expected "en" or "ja"' });
  assert.deepEqual(JSON.parse(core.robotLayerDealJson(3, 2, true)).layerDelayMs, [370, 473, 576]);
});
