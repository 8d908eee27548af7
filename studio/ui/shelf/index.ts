// Plugs the sound shelf and the variation button into the page.
import { seams } from '../seams';
import { isKept, keepSound, keptFromKey, removeKeep, renderSoundShelf, drawSoundShelf, selectKeep } from './shelf';
import { similar } from './similar';

export function initShelf(): void {
  seams.keepSound = keepSound;
  seams.isKept = isKept;
  seams.renderSoundShelf = renderSoundShelf;
  seams.drawSoundShelf = drawSoundShelf;
  seams.selectKeep = selectKeep;
  seams.removeKeep = removeKeep;
  // Other parts resolve their own keys ("edit", "studio", …): keep theirs behind ours.
  const other = seams.resolveSound;
  seams.resolveSound = (key) => (key.startsWith('keep-') ? keptFromKey(key) : other?.(key) ?? null);
  document.getElementById('similar')?.addEventListener('click', similar);
}
