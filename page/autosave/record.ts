// Reading a stored recovery record. A record is only offered when it is whole: a record that
// passes here is one the studio can at least try to restore without the page breaking later.
import { limit } from './limits';

export interface Packet {
  state: Record<string, unknown>;
  pool: unknown[];
}

export interface StoredRecord {
  version: 1;
  backup: Packet;
  timeline: unknown[];
  returnPoint?: unknown;
  at?: unknown;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Whether `value` has the two members every packet has. */
export function isPacket(value: unknown): value is Packet {
  return isObject(value) && isObject(value.state) && Array.isArray(value.pool);
}

/** The record in `text`, or null when it is not one this page can offer. Besides the version
 *  and the packet, the history must be a list and the work must have a layer list: the dialog
 *  counts the layers and the history is read after the document is shown, where a wrong shape
 *  would break the start instead of counting as no record. */
export function usableRecord(text: string | null): StoredRecord | null {
  if (typeof text !== 'string' || text.length > limit) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isObject(value) || value.version !== 1 || !isPacket(value.backup) || !Array.isArray(value.timeline)) return null;
  const studio = value.backup.state.studio;
  if (!isObject(studio) || !Array.isArray(studio.layers)) return null;
  return value as unknown as StoredRecord;
}

/** The record's time of saving, or NaN when it has none. */
export function recordTime(record: StoredRecord): number {
  return typeof record.at === 'number' && Number.isFinite(record.at) ? record.at : Number.NaN;
}

/** The number of studio layers in the record's work. */
export function layerCount(record: StoredRecord): number {
  return (record.backup.state.studio as { layers: unknown[] }).layers.length;
}
