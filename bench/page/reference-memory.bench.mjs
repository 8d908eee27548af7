#!/usr/bin/env node
// Peak memory of the page's process while a 25 MiB reference clip loads, in Chromium: a legal
// 54-minute clip of 8-bit mono at 8 kHz taken the short way (its first seconds only go to the
// decoder), beside the same audio behind a chunk that keeps it from being shortened, so that
// the decoder takes it whole as it took every file before. Each way runs in a browser of its
// own; the figure is the peak resident size (VmHWM) of its page processes.
//
//   PLINKWELL_DIST=dist node bench/page/reference-memory.bench.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openEdition } from '../../tests/page/harness.mjs';
import { settledStatus } from '../../tests/page/reference-fixtures.mjs';

const folder = mkdtempSync(join(tmpdir(), 'plinkwell-reference-memory-'));
execFileSync('python3', [
  '-c',
  String.raw`
import math, struct, sys, os
out = sys.argv[1]
limit = 25 * 1024 * 1024
fmt = b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 1, 8000, 8000, 1, 8)
def clip(name, junk):
    extra = (b'JUNK' + struct.pack('<I', junk) + bytes(junk)) if junk else b''
    size = limit - 12 - len(fmt) - len(extra) - 8
    tone = bytes(128 + int(90 * math.sin(2 * math.pi * 300 * i / 8000)) for i in range(8000))
    data = (tone * (size // 8000 + 1))[:size]
    body = b'WAVE' + fmt + extra + b'data' + struct.pack('<I', size) + data
    with open(os.path.join(out, name), 'wb') as f: f.write(b'RIFF' + struct.pack('<I', len(body)) + body)
clip('short-way.wav', 0)
clip('whole.wav', 70000)
`,
  folder,
]);

/** The process ids whose parent chain reaches `root`. */
function descendants(root) {
  const parent = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parent.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  return [...parent.keys()].filter((pid) => {
    for (let at = parent.get(pid); at; at = parent.get(at)) if (at === root) return true;
    return false;
  });
}

/** The peak resident size of the page processes of the browser this process started. */
function pagePeakMiB() {
  let peak = 0;
  for (const pid of descendants(process.pid)) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const line = readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmHWM:\s+(\d+) kB/);
      if (line) peak = Math.max(peak, Number(line[1]) / 1024);
    } catch {
      // gone meanwhile
    }
  }
  return peak;
}

const figures = {};
for (const name of ['short-way.wav', 'whole.wav']) {
  const browser = await launch();
  try {
    const { context, page } = await openEdition(browser);
    const before = pagePeakMiB();
    await page.setInputFiles('#reference-file', join(folder, name));
    const status = await settledStatus(page);
    if (!/First 8 seconds only/.test(status)) throw new Error(`${name}: ${status}`);
    figures[name] = { before, after: pagePeakMiB(), status };
    await context.close();
  } finally {
    await browser.close();
  }
}
const short = figures['short-way.wav'];
const whole = figures['whole.wav'];
console.log(`page process peak before the load: ${short.before.toFixed(0)} MiB / ${whole.before.toFixed(0)} MiB`);
console.log(`peak with the clip, first seconds to the decoder: ${short.after.toFixed(0)} MiB`);
console.log(`peak with the clip, decoded whole:               ${whole.after.toFixed(0)} MiB`);
console.log(
  `ratio whole / short way: ${(whole.after / short.after).toFixed(2)}; same status: ${short.status === whole.status}`,
);
