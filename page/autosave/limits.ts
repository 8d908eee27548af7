// The sizes and times the autosave works to. A record is stored as UTF-16 text, so these are
// counts of JavaScript characters.

/** Prefix of the storage key; the host page's path follows it, so two installs never meet. */
export const recordKeyPrefix = 'vq-plinkwell-recovery-v1:';
/** A stored record longer than this is never read, so none longer is written. */
export const limit = 1_200_000;
/** Records are shaped to stay at or under `preferred` − 128 (room for the time, added last). */
export const preferred = 900_000;
export const shapingLimit = preferred - 128;
/** Entries in the activity history. */
export const historyLimit = 12;
/** An activity's text is cut to this many characters. */
export const activityTextLimit = 640;
/** Autosave waits this long after the last request. */
export const debounceMs = 140;
