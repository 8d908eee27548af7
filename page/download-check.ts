// What the host page checks before it takes a download from the studio document: a name and
// type the desktop program will offer in Save As, and one download per task.

/** The media types the studio saves, each with the one extension its files carry. */
const downloadExtensions: Record<string, string> = {
  'audio/wav': '.wav',
  'application/zip': '.zip',
  'application/json': '.json',
};
// Control characters make the web view show the bytes in place of the page instead of saving
// them; bidirectional controls can make a name read as if it ended otherwise.
const unusableInName = /[\u0000-\u001f\u007f\u202a-\u202e\u2066-\u2069/\\]/;

/** Set from a download until the current task ends. A second download in the same task is
 *  cancelled, as the desktop host cancels one that starts while Save As is open for another;
 *  without this the web view would keep the later of two links clicked together and silently
 *  drop the first. */
let downloadThisTask = false;

/** Whether the desktop host will offer `name` for `type`, so the studio never reports a
 *  download as started that the host then refuses. */
export function downloadNameFits(name: unknown, type: unknown): boolean {
  if (typeof name !== 'string' || typeof type !== 'string' || !Object.hasOwn(downloadExtensions, type)) return false;
  if (name === '' || name === '.' || name === '..' || unusableInName.test(name)) return false;
  const dot = name.lastIndexOf('.');
  return dot >= 0 && name.slice(dot).toLowerCase() === downloadExtensions[type];
}

/** Whether a download may start now: the first of its task may, any later one in the same task
 *  is taken and cancelled. */
export function takeDownloadTurn(): boolean {
  if (downloadThisTask) return false;
  downloadThisTask = true;
  setTimeout(() => {
    downloadThisTask = false;
  }, 0);
  return true;
}
