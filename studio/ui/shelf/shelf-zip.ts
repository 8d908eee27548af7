// "Download kept sounds (ZIP)": every kept sound as its own "↓ WAV" would save it, in shelf
// order, in one stored archive through the one download path, so a whole set of sounds takes
// one Save As.
import { storedZip } from '../../bindings/reference';
import { blobSave } from '../../state/downloads';
import { say } from '../../state/messages';
import { shelf } from '../../state/shelf';
import { text } from '../texts';
import { entryWav, wavFileName } from '../widgets/download';

export const keptZipName = 'vq-retro-kept-sounds.zip';

/** Each name once: a sound edited from another keeps its id, and so its file name; the later
 *  one gets "-2" (then "-3") before the extension. */
export function uniqueNames(names: readonly string[]): string[] {
  const taken = new Set<string>();
  return names.map((name) => {
    let candidate = name;
    for (let n = 2; taken.has(candidate); n++) candidate = name.replace(/\.wav$/, `-${n}.wav`);
    taken.add(candidate);
    return candidate;
  });
}

export function downloadKeptSounds(): void {
  const items = shelf.shelf;
  if (items.length === 0) return;
  const names = uniqueNames(items.map((item) => wavFileName(item.entry)));
  const files: { path: string; data: Uint8Array }[] = [];
  for (const [i, item] of items.entries()) {
    const bytes = entryWav(item.entry);
    if (!bytes.ok) {
      say(bytes.error);
      return;
    }
    files.push({ path: names[i], data: bytes.value });
  }
  const zip = storedZip(files);
  if (!zip.ok) {
    say(zip.error);
    return;
  }
  if (blobSave(zip.value, keptZipName, 'application/zip')) say(text.shelfZipStarted(files.length));
}
