// What code outside studio/state/ sees of a slice: every member can be read, none assigned,
// and a member that is a list cannot be changed in place (no `push`, `splice`, ...). Each
// slice file keeps its own object writable and exports it under this type, so tsc refuses a
// write from a view and the change goes through the slice's functions. Writes deeper inside
// a record (a layer of `studio`, a field of the draft) are kept out by
// scripts/check-slice-writes.mjs.
export type ReadonlySlice<T> = {
  readonly [K in keyof T]: T[K] extends readonly (infer E)[] ? readonly E[] : T[K];
};
