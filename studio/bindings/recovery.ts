// The recovery packet (recovery_bindings.cpp): a work state record in, its compact packet out,
// and back. Records cross as JSON text without sample buffers; the core refuses a bad packet
// whole, with the field's path in its message.
import { core } from './core/loader';
import { failed, ok, parseResult, type Result } from './core/result';

/** A recovery packet as the core writes it: the record with sounds as pool indexes. */
export interface RecoveryPacket {
  state: Record<string, unknown>;
  pool: Record<string, unknown>[];
}

/** A work state record as unpacking answers it: every sound a design without samples. */
export type UnpackedState = Record<string, unknown>;

/** JSON text of a captured record without its sample buffers (and anything else binary): the
 *  core drops them anyway, and writing 48,000 numbers per sound as text is what costs. Maps
 *  become lists of pairs, the form the core reads. */
export function stateText(state: unknown): string {
  return JSON.stringify(state, (_key, value: unknown) => {
    if (ArrayBuffer.isView(value) || value instanceof ArrayBuffer) return undefined;
    if (value instanceof Map) return [...value.entries()];
    return value;
  });
}

function packetOf(text: string): Result<RecoveryPacket | null> {
  const read = parseResult<RecoveryPacket | null>(text);
  if (!read.ok) return read;
  if (read.value === null) return ok(null);
  return read.value && typeof read.value === 'object' && 'state' in read.value ? read : failed('packet: not a packet');
}

/** The packet of a captured record, or null when `force` is false and nothing is worth saving. */
export function packRecovery(
  state: unknown,
  keepHistory: boolean,
  force: boolean,
  withShelves: boolean,
): Result<RecoveryPacket | null> {
  return packetOf(core().packRecoveryJson(stateText(state), keepHistory, force, withShelves));
}

/** A history checkpoint or return point: histories kept (undo and redo trimmed to their last
 *  10), no shelves, forced. */
export function packCheckpoint(state: unknown): Result<RecoveryPacket> {
  const packed = packetOf(core().packCheckpointJson(stateText(state)));
  if (!packed.ok) return packed;
  return packed.value ? ok(packed.value) : failed('packet: nothing packed');
}

/** A stored packet made smaller: the six history lists emptied, and with `prunePool` the pool
 *  reduced to the sounds still used (indexes renumbered). */
export function trimRecoveryPacket(
  packet: unknown,
  emptyHistories: boolean,
  prunePool: boolean,
): Result<RecoveryPacket> {
  let text: string;
  try {
    text = JSON.stringify(packet);
  } catch {
    return failed('Unsupported recovery record');
  }
  const trimmed = packetOf(core().trimRecoveryPacketJson(text ?? 'null', emptyHistories, prunePool));
  if (!trimmed.ok) return trimmed;
  return trimmed.value ? ok(trimmed.value) : failed('Unsupported recovery record');
}

/** The work state record of a packet, every recipe read and clamped as a project file is;
 *  sounds come back without samples for the page to render. */
export function unpackRecovery(packet: unknown): Result<UnpackedState> {
  let text: string;
  try {
    text = JSON.stringify(packet);
  } catch {
    return failed('Unsupported recovery record');
  }
  const read = parseResult<UnpackedState | null>(core().unpackRecoveryJson(text ?? 'null'));
  if (!read.ok) return read;
  return read.value && typeof read.value === 'object' ? ok(read.value) : failed('Unsupported recovery record');
}
