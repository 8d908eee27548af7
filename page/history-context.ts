// What going back in the activity history never undoes: choices about the studio itself (theme,
// export setting, volume) and what the user keeps (the shelves, the reference recording). These
// are taken from the work before the move and written over the point being restored.

const kept = [
  'theme',
  'exportSettings',
  'favorite',
  'shelf',
  'keepSerial',
  'savedArrangements',
  'arrangementSerial',
  'referenceEntry',
  'referenceProfile',
  'selectedReference',
  'refName',
  'refFrom',
  'refTo',
] as const;

export interface MoveContext {
  members: Record<string, unknown>;
  /** the preview volume, kept among the control values */
  volume: unknown;
}

/** A deep copy of the parts of `state` that a move keeps. One copy for all of them, so that the
 *  selected kept sound stays the same object as its shelf row. */
export function moveContext(state: unknown): MoveContext {
  const source = (state ?? {}) as Record<string, unknown>;
  const members: Record<string, unknown> = {};
  for (const key of kept) if (Object.hasOwn(source, key)) members[key] = source[key];
  const fields = source.fields as Record<string, unknown> | undefined;
  return structuredClone({ members, volume: fields?.volume });
}

/** Writes the context over `state` (a record of the receiving document). */
export function applyContext(state: Record<string, unknown>, context: MoveContext): void {
  Object.assign(state, context.members);
  if (context.volume !== undefined) {
    const fields = state.fields && typeof state.fields === 'object' ? (state.fields as Record<string, unknown>) : {};
    state.fields = { ...fields, volume: context.volume };
  }
}
