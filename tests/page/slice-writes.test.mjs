// The lint check that only studio/state/ writes the work state: run on a small project whose
// view writes a slice every way a view could, and reads it every way a view may; then on the
// studio itself, which writes no slice outside studio/state/.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { findSliceWrites } from '../../scripts/check-slice-writes.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const project = mkdtempSync(join(tmpdir(), 'slice-writes-'));
after(() => rmSync(project, { recursive: true, force: true }));

const slice = `
import type { ReadonlySlice } from './readonly';
const pad = { layers: [{ mute: false }], group: [] as string[], count: 0, names: new Map<string, string>(), draft: { pitch: 0 } as { pitch: number; gain?: number } };
const padView: ReadonlySlice<typeof pad> = pad;
export { padView as pad };
export function change(f: (draft: { pitch: number }) => void): void { f(pad.draft); pad.count += 1; }
`;

// Each line of the view: [code, what the check says of it, or null for a read it must leave alone]
const cases = [
  ['(pad as any).count = 2;', 'writes pad'],
  ['(pad as any).count++;', 'writes pad'],
  ['(pad as any).count -= 1;', 'writes pad'],
  ['pad.layers[0].mute = true;', 'writes pad'],
  ['pad.draft.pitch = 3;', 'writes pad'],
  ['delete pad.draft.gain;', 'deletes from pad'],
  ['(pad.group as string[]).push("x");', 'changes pad'],
  ['pad.names.set("a", "b");', 'changes pad'],
  ['Object.assign(pad.draft, { pitch: 1 });', 'changes pad'],
  ['[(pad.draft as { pitch: number }).pitch] = [4];', 'writes pad'],
  ['{ const d = pad.draft; d.pitch = 5; }', 'writes pad'],
  ['{ const { draft } = pad; draft.pitch = 6; }', 'writes pad'],
  ['{ const { draft: held } = renamed; held.pitch = 7; }', 'writes pad'],
  ['{ const copy = [...pad.group]; copy.push("y"); }', null],
  ['{ const local = { count: pad.count }; local.count = 1; }', null],
  ['change((draft) => { draft.pitch = 8; });', null],
  ['{ const n = pad.layers.length + pad.count; void n; }', null],
];

test('the check names every write of a slice from a view and no read', () => {
  mkdirSync(join(project, 'studio/state'), { recursive: true });
  mkdirSync(join(project, 'studio/ui'), { recursive: true });
  writeFileSync(
    join(project, 'tsconfig.json'),
    JSON.stringify({
      compilerOptions: {
        target: 'ES2022',
        module: 'ESNext',
        moduleResolution: 'Bundler',
        strict: true,
        noEmit: true,
        types: [],
      },
      include: ['studio/**/*.ts'],
    }),
  );
  writeFileSync(
    join(project, 'studio/state/readonly.ts'),
    `export type ReadonlySlice<T> = { readonly [K in keyof T]: T[K] };\n`,
  );
  writeFileSync(join(project, 'studio/state/pad.ts'), slice);
  const view = [
    "import { change, pad } from '../state/pad';",
    "import { pad as renamed } from '../state/pad';",
    'export function act(): void {',
    ...cases.map(([code]) => `  ${code}`),
    '}',
  ];
  writeFileSync(join(project, 'studio/ui/view.ts'), view.join('\n'));

  const found = new Map(
    findSliceWrites(project).map((line) => {
      const [, row, what] =
        /^studio\/ui\/view\.ts:(\d+):\d+: ([a-z ]+) (\w+) \(studio\/state\/pad\.ts\): /.exec(line) ?? [];
      assert.ok(row, `an unexpected line: ${line}`);
      return [Number(row), what];
    }),
  );
  cases.forEach(([code, expected], i) => {
    const said = found.get(i + 4);
    assert.equal(said ?? null, expected && expected.replace(/ pad$/, ''), code);
  });
});

test('the studio writes no slice outside studio/state/', () => {
  assert.deepEqual(findSliceWrites(root), []);
});
