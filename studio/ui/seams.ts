// Places where later parts of the studio (sound shelf, editor, layer studio, finish, mascot)
// plug in. Each is optional: until a part registers itself, the controls that need it stay
// disabled and the refreshers that would call it are skipped.
import type { Patch } from '../bindings/core';
import type { Entry } from '../state/entry';

export interface Seams {
  /** Sound shelf: keeps an entry; true when it is on the shelf afterwards. */
  keepSound?(entry: Entry): boolean;
  /** Sound shelf: whether an equal sound is already kept. */
  isKept?(entry: Entry): boolean;
  renderSoundShelf?(): void;
  drawSoundShelf?(): void;
  /** Sound shelf: a kept card's basis and Remove buttons. */
  selectKeep?(entry: Entry): void;
  removeKeep?(key: string): void;
  /** Candidate history: refreshes the Previous 3 / Next 3 buttons. */
  updateCandidateUndo?(): void;
  /** Dice: cancels a running roll (every new set does); runs a pending finish at once (the
   *  language switch does, before it hands over). */
  stopDiceRoll?(cancelled: boolean): void;
  finishPendingDice?(): void;
  /** Mascot: whether it may take a dice turn now (motion not paused, its card not open), and
   *  the start and end of a roll it makes (its patrol pauses meanwhile). */
  robotMayRoll?(): boolean;
  robotDiceRolling?(rolling: boolean): void;
  /** Sound editor: opens an entry with its ink colour and, for a candidate, its slot; `layer`
   *  (a layer id) when a studio layer is edited. Asks before dropping unsaved edits. */
  openEditor?(entry: Entry, colour: string, slot: number | null, layer?: string | null): void;
  drawEditorWave?(): void;
  /** Sound editor: true when it is safe to drop the open edit (asks the user if it has
   *  unsaved changes); records the edit as saved; brings the edited sound up to date. */
  guardDraft?(): boolean;
  keepDraftState?(): void;
  flushDraft?(): Entry | null;
  /** Sound editor: the sound the "edit" playback key plays. */
  editorAudition?(): Entry | null;
  /** Layer studio, for the editor: a layer's shown name and swatch (null once removed), its
   *  audition with another recipe (gain, pan and mix gain applied), and the undoable apply of
   *  an edited recipe (false when the layer is gone; the studio writes its own message). */
  studioLayerInfo?(id: string): { name: string; swatch: string } | null;
  layerAudition?(id: string, recipe: Patch): Entry | null;
  applyToLayer?(id: string, recipe: Patch): boolean;
  /** Layer studio: adds a recipe as a layer under a name; `jump` shows the Layer workspace. */
  addToStudio?(entry: Entry, name: string, jump: boolean): void;
  layerCount?(): number;
  studioSay?(message: string): void;
  /** Waveform views of other workspaces, repainted when their workspace is shown. */
  redrawWorkspace?(): void;
  /** Sounds addressed by other playback keys ("keep-…", "edit", "studio", …). */
  resolveSound?(key: string): Entry | null;
  /** Text panel: the plan display and the mood result follow the visible set. */
  refreshTextDisplays?(): void;
  /** Mascot and the text panel: hide its card; answer when the input is its name (true: it
   *  did, nothing else happens); take a text the panel could not read. */
  clearRobot?(): void;
  callRobotByName?(): boolean;
  offerRobot?(mode: 'sentence' | 'mood', named: boolean): void;
  /** Mascot reactions. */
  refreshRobotListening?(): void;
  robotShipping?(type: string): void;
  robotPatrolReady?(): void;
  halt?(): void;
}

export const seams: Seams = {};
