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

export interface TimelineRow { id: number; text: string; at: number; restorable: boolean }

/** What a studio document offers its host page. Members marked optional arrive with the work
 *  state capture, the recovery packet and the activity history. */
export interface StudioApi {
  capture?(): unknown;
  restore?(state: unknown): number;
  pack?(keepHistory: boolean, force: boolean, withShelves: boolean): unknown;
  unpack?(packet: unknown): unknown;
  timeline?(rows: TimelineRow[], canReturn: boolean): void;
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
