// End-to-end batch rendering: `plinkwell-cli generate --kind auto --count 100` (300 sounds,
// recipes, WAV encoding and file writes) and `render-all` of what it wrote, on 1, 2, 4 and
// every core, beside jsfxr rendering as many of its own sounds in this process. Prints
// seconds of audio per wall-clock second, the ratio to jsfxr, and each job count's speed-up
// over one job (ideal: N).
//
// Run: node bench/node/batch.bench.mjs  (after scripts/build-native.sh)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const cli = process.env.PLINKWELL_CLI ?? join(root, 'build/cli/plinkwell-cli');
const repeats = Number(process.env.BENCH_REPEATS ?? 5);
const cores = availableParallelism();
const jobCounts = [...new Set([1, 2, 4, cores])].filter((n) => n <= cores);

const { default: jsfxr } = await import('jsfxr');
const presets = ['pickupCoin', 'laserShoot', 'explosion', 'powerUp', 'hitHurt', 'jump', 'blipSelect'];

/** Wall-clock seconds of one run of the tool. */
function timed(args) {
  const start = process.hrtime.bigint();
  execFileSync(cli, args, { stdio: 'ignore' });
  return Number(process.hrtime.bigint() - start) / 1e9;
}

/** The best rate of `repeats` runs of `run`, which returns [seconds of audio, seconds taken]. */
function bestRate(run) {
  let rate = 0;
  for (let r = 0; r < repeats; r++) {
    const [audio, seconds] = run();
    rate = Math.max(rate, audio / seconds);
  }
  return rate;
}

/** Seconds of audio of the recipes in `dir`. */
function audioIn(dir) {
  return readdirSync(dir)
    .filter((f) => f.endsWith('.json'))
    .reduce((sum, f) => sum + JSON.parse(readFileSync(join(dir, f), 'utf8')).n / 48000, 0);
}

// jsfxr: 300 of its preset sounds, rendered and turned into WAV bytes as its own export does.
const jsfxrRate = bestRate(() => {
  const start = process.hrtime.bigint();
  let audio = 0;
  for (let i = 0; i < 300; i++) {
    const params = jsfxr.sfxr.generate(presets[i % presets.length]);
    const sound = new jsfxr.SoundEffect(params).generate();
    audio += sound.buffer.length / params.sample_rate;
  }
  return [audio, Number(process.hrtime.bigint() - start) / 1e9];
});

const work = mkdtempSync(join(tmpdir(), 'plinkwell-batch-'));
try {
  const made = join(work, 'made');
  execFileSync(cli, ['generate', '--kind', 'auto', '--count', '100', '-o', made], { stdio: 'ignore' });
  const audio = audioIn(made);
  console.log(`jsfxr, 300 of its sounds: ${jsfxrRate.toFixed(0)} s of audio per second (one core)`);
  console.log(
    `${cores} cores; best of ${repeats}; render-all renders ${audio.toFixed(0)} s of audio; generate makes new sounds each run`,
  );
  console.log('command        jobs   audio s/s   vs jsfxr   vs 1 job   per core');
  const runs = {
    generate: (n) => {
      const dir = join(work, `g${n}`);
      rmSync(dir, { recursive: true, force: true });
      const seconds = timed(['generate', '--kind', 'auto', '--count', '100', '--jobs', String(n), '-o', dir]);
      return [audioIn(dir), seconds];
    },
    'render-all': (n) => [audio, timed(['render-all', made, '--jobs', String(n), '-o', join(work, `r${n}`)])],
  };
  for (const [name, run] of Object.entries(runs)) {
    let single = 0;
    for (const n of jobCounts) {
      const rate = bestRate(() => run(n));
      if (n === 1) single = rate;
      const speedUp = rate / single;
      console.log(
        `${name.padEnd(14)} ${String(n).padStart(4)}   ${rate.toFixed(0).padStart(9)}   x${(rate / jsfxrRate).toFixed(1).padEnd(8)}` +
          ` x${speedUp.toFixed(2).padEnd(8)} ${(speedUp / n).toFixed(2)}`,
      );
    }
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
