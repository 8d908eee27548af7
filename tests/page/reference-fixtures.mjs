// Reference clips for the page tests, written by Python's own WAV writer into a fresh folder:
// a decaying tone, a stereo pair in opposite phase, silence, 10 ms, a 20 s clip, the tone cut off
// after 15,000 frames (its header still giving 24,000), and bad files (empty, cut inside its
// header, text named .wav, a 30 MiB file).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const script = String.raw`
import math, struct, sys, wave, os
out = sys.argv[1]
def write(name, frames, channels=1, rate=48000):
    w = wave.open(os.path.join(out, name), 'wb')
    w.setnchannels(channels); w.setsampwidth(2); w.setframerate(rate)
    w.writeframes(b''.join(struct.pack('<h', int(max(-1, min(1, v)) * 32767)) for v in frames))
    w.close()
tone = [0.6 * math.sin(2 * math.pi * 440 * i / 48000) * math.exp(-6 * i / 48000) for i in range(24000)]
write('tone.wav', tone)
clicks = [(0.8 if (i % 6000) < 200 else 0.0) * math.sin(i * 0.9) for i in range(48000)]
write('clicks.wav', clicks)
write('silence.wav', [0.0] * 48000)
write('short.wav', tone[:480])
write('long.wav', [0.4 * math.sin(2 * math.pi * 300 * i / 48000) * (0.6 + 0.4 * math.sin(2 * math.pi * 3 * i / 48000)) for i in range(20 * 48000)])
inverted = []
for v in tone: inverted += [v, -v]
write('inverted.wav', inverted, channels=2)
open(os.path.join(out, 'empty.wav'), 'wb').close()
with open(os.path.join(out, 'tone.wav'), 'rb') as f: head = f.read(30)
with open(os.path.join(out, 'truncated.wav'), 'wb') as f: f.write(head)
with open(os.path.join(out, 'tone.wav'), 'rb') as f: whole = f.read()
with open(os.path.join(out, 'cut.wav'), 'wb') as f: f.write(whole[:44 + 2 * 15000])
with open(os.path.join(out, 'notes.wav'), 'w') as f: f.write('not audio at all\n' * 20)
# 20 s of 8-bit mono at 8 kHz, the kind of long low-rate clip the decoder once took whole; the
# same samples again behind a 70 KiB chunk, too far in for the short way, so decoded whole.
low = bytes(128 + int(100 * math.sin(2 * math.pi * 300 * i / 8000) * (0.3 + 0.7 * ((i // 2000) % 2))) for i in range(20 * 8000))
w = wave.open(os.path.join(out, 'low-rate.wav'), 'wb')
w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000); w.writeframes(low); w.close()
fmt = struct.pack('<HHIIHH', 1, 1, 8000, 8000, 1, 8)
body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + fmt + b'JUNK' + struct.pack('<I', 70000) + bytes(70000) + b'data' + struct.pack('<I', len(low)) + low
with open(os.path.join(out, 'low-rate-far.wav'), 'wb') as f: f.write(b'RIFF' + struct.pack('<I', len(body)) + body)
with open(os.path.join(out, 'huge.wav'), 'wb') as f:
    f.seek(30 * 1024 * 1024 - 1); f.write(b'\0')
`;

export function referenceFixtures() {
  const folder = mkdtempSync(join(tmpdir(), 'plinkwell-reference-'));
  execFileSync('python3', ['-c', script, folder]);
  const path = (name) => join(folder, name);
  return { folder, path, bytes: (name) => readFileSync(path(name)) };
}

/** Drops a file onto an element of the page, as a file manager would. */
export async function dropFile(frame, selector, name, bytes) {
  const transfer = await frame.evaluateHandle(
    ({ name, data }) => {
      const t = new DataTransfer();
      t.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name, { type: 'audio/wav' }));
      return t;
    },
    { name, data: Buffer.from(bytes).toString('base64') },
  );
  await frame.dispatchEvent(selector, 'dragover', { dataTransfer: transfer });
  const over = await frame.locator(selector).evaluate((node) => node.classList.contains('over'));
  await frame.dispatchEvent(selector, 'drop', { dataTransfer: transfer });
  return over;
}

/** Waits until the reference status leaves its in-progress text; answers the status. */
export async function settledStatus(frame, id = 'reference-result') {
  await frame.waitForFunction(
    (line) => {
      const text = document.getElementById(line)?.textContent ?? '';
      return !text.startsWith('Analyzing') && !text.startsWith('端末内');
    },
    id,
    { timeout: 15000 },
  );
  return frame.locator(`#${id}`).textContent();
}

/** The eight trait selectors as a traits record. */
export function selectedTraits(frame) {
  return frame.evaluate(() =>
    Object.fromEntries(
      [...document.querySelectorAll('#trait-controls select')].map((s) => [s.id.slice('trait-'.length), s.value]),
    ),
  );
}
