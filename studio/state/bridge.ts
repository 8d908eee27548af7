// The two objects through which the host page and a studio document call each other directly:
// the host bridge on the host page and the studio api that the document hands over in `ready`.

export const bridgeName = '__vqRetroLocale';

export type Edition = 'ja' | 'en';

export interface HostBridge {
  /** true when the host page took the download; false means the document saves it itself */
  download(source: Window, bytes: Uint8Array, name: string, type: string): boolean;
  log(source: Window, text: string, checkpoint: boolean): void;
  rewind(source: Window, id: number | null): void;
  schedule(source: Window): void;
  change(source: Window, edition: Edition): void;
  ready(source: Window, api: StudioApi): void;
}

export interface TimelineRow {
  id: number;
  text: string;
  at: number;
  restorable: boolean;
}

/** The studio api's `pack`: `pack(keepHistory, force, withShelves)` answers the recovery packet of
 *  the live work, or null when `force` is false and nothing is worth saving (a history
 *  checkpoint is `pack(true, true, false)`). `pack.trim(packet, emptyHistories, prunePool)`
 *  shrinks a stored packet (a return point): the six history lists emptied and, with
 *  `prunePool`, the pool reduced to the sounds still used. Both throw on a core refusal. */
export interface PackOperation {
  (keepHistory: boolean, force: boolean, withShelves: boolean): unknown;
  trim(packet: unknown, emptyHistories: boolean, prunePool: boolean): unknown;
}

/** What a studio document offers its host page. `restore` and `unpack` throw on a bad record
 *  or packet; nothing of it is applied then. */
export interface StudioApi {
  /** the live work state record (sounds with their samples; maps stay maps): deep copy it */
  capture(): unknown;
  /** restores a record into this freshly started document; answers the scroll position */
  restore(state: unknown): number;
  pack: PackOperation;
  /** a packet back into a record with every sound rendered again */
  unpack(packet: unknown): unknown;
  timeline(rows: TimelineRow[], canReturn: boolean): void;
  show(scrollY: number, switching: boolean): void;
  halt(): void;
  warning(kind: string): void;
  failed(): void;
  timelineFailed(): void;
  busy(): boolean;
  latest(): string;
  focusTimeline(): void;
  robotPatrolReady(): void;
}

/** The host page's bridge when this document is staged inside it; null when opened on its own. */
export function hostBridge(): HostBridge | null {
  try {
    if (window.parent === window) return null;
    const found = (window.parent as unknown as Record<string, unknown>)[bridgeName];
    return found && typeof found === 'object' ? (found as HostBridge) : null;
  } catch {
    // A parent of another origin: not our host page.
    return null;
  }
}

/** Asks the host page for an autosave; the host page debounces these. */
export function queueRecovery(): void {
  hostBridge()?.schedule(window);
}
