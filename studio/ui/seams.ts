// Places where later parts of the studio (sound shelf, editor, layer studio, finish, mascot)
// plug in. Each is optional: until a part registers itself, the controls that need it stay
// disabled and the refreshers that would call it are skipped.
import type { Entry } from '../state/entry';

export interface Seams {
  /** Sound shelf: keeps an entry; true when it is on the shelf afterwards. */
  keepSound?(entry: Entry): boolean;
  /** Sound shelf: whether an equal sound is already kept. */
  isKept?(entry: Entry): boolean;
  renderSoundShelf?(): void;
  drawSoundShelf?(): void;
  /** Sound editor: opens an entry with its ink colour and, for a candidate, its slot. */
  openEditor?(entry: Entry, colour: string, slot: number | null): void;
  drawEditorWave?(): void;
  /** Layer studio: adds a recipe as a layer under a name; `jump` shows the Layer workspace. */
  addToStudio?(entry: Entry, name: string, jump: boolean): void;
  layerCount?(): number;
  studioSay?(message: string): void;
  /** Waveform views of other workspaces, repainted when their workspace is shown. */
  redrawWorkspace?(): void;
  /** Sounds addressed by other playback keys ("keep-…", "edit", "studio", …). */
  resolveSound?(key: string): Entry | null;
  /** Mascot reactions. */
  refreshRobotListening?(): void;
  robotShipping?(type: string): void;
  robotPatrolReady?(): void;
  halt?(): void;
}

export const seams: Seams = {};
