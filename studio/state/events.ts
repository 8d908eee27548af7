// The one event path of the studio document. State functions emit exactly one typed event per
// change; views subscribe and repaint from the state. Where one answer is needed (the sound
// behind a playback key, opening the editor) a feature registers a provider under its key.
// Everything runs on the document's single thread: `emit` calls listeners in the order they
// subscribed and returns when all have run.
import type { Patch } from '../bindings/records';
import type { Entry } from './entry';
import type { WorkspaceKey } from './workspace-keys';

/** How a candidate set came to be shown. */
export type SetCause = 'new' | 'history' | 'edit' | 'restore';

export interface StudioEvents {
  /** A set is about to replace the visible one: playback of it and a running roll stop.
   *  `stopAll`: every playback stops, not only that of a candidate. */
  setLeaving: { stopAll: boolean };
  /** `all` and the set numbering changed; `message` is the set's status (already reported). */
  setChanged: { cause: SetCause; number: number; message: string; animate: boolean };
  /** The shelf or the variation source changed. */
  shelfChanged: { cause: 'kept' | 'selected' | 'removed' | 'restore' };
  /** A control bound in `fields` took a new value (from its element or from the state). */
  fieldChanged: { id: string; value: string; from: 'user' | 'state' };
  /** A fold-out of `details` opened or closed. */
  detailChanged: { key: string; open: boolean; from: 'user' | 'state' };
  exportSettingsChanged: { rate: number; depth: number };
  themeChanged: { key: string };
  /** `jump`: the view scrolls (to the remembered place when `remember`) and takes the focus. */
  workspaceShown: { page: WorkspaceKey; jump: boolean; remember: boolean };
  editorChanged: { cause: 'opened' | 'closed' | 'rendered' | 'saved' | 'draft' | 'applied' };
  /** The studio (layers) changed through its commit path or a history step; 'quiet' is a
   *  rename or a pan change, which takes an undo point but leaves the rows (and the focus). */
  studioChanged: { cause: 'commit' | 'undo' | 'redo' | 'restore' | 'quiet' | 'rename'; message: string | null };
  /** A random composition was dealt onto the stack picture (the mascot deals the chips). */
  layerDeal: { count: number; outgoing: number };
  /** Mix M was sent, changed its level or was removed. */
  mixChanged: { cause: 'sent' | 'level' | 'removed' | 'restore' };
  /** What plays changed; `key` is the playback key playing now, or null. */
  playbackChanged: { key: string | null };
  /** One of the two status lines takes a message. */
  status: { line: 'review' | 'studio'; message: string };
  /** A workspace notice, optionally with a workspace to open. */
  notice: { message: string; target: WorkspaceKey | null };
  /** The last-action line shows `shown`; `animate` replays its highlight. */
  activity: { shown: string; animate: boolean };
  /** A file left the studio (the mascot reacts to its type). */
  downloaded: { type: string };
  /** The dice started or ended a roll that the mascot makes. */
  mascotRoll: { rolling: boolean };
  /** The text panel asks the mascot's card to hide (typing, a submit, a mode change). */
  mascotDismissed: Record<string, never>;
  /** The host page retires this document: stop timers and sound. */
  halt: Record<string, never>;
  /** The mascot's motion was paused or resumed (every toggle follows). */
  mascotMotion: { paused: boolean };
  /** The host page's patrol of the mascot may start. */
  mascotPatrolReady: Record<string, never>;
  /** The reference, its profile or range, or the trait selectors changed. */
  referenceChanged: { cause: 'loading' | 'loaded' | 'measured' | 'failed' | 'removed' | 'traits' | 'restore' };
  /** The matched interface set was built, its level changed, or it was restored. */
  uiSetChanged: { cause: 'built' | 'level' | 'restore' };
  /** Waveform views repaint; emitted once per display frame at most (see `requestRepaint`). */
  repaint: Record<string, never>;
}

export type EventName = keyof StudioEvents;
type Listener<K extends EventName> = (event: StudioEvents[K]) => void;

const listeners = new Map<EventName, Listener<never>[]>();

/** Subscribes to an event; answers the function that unsubscribes. */
export function subscribe<K extends EventName>(name: K, listener: Listener<K>): () => void {
  const list = (listeners.get(name) ?? []) as Listener<K>[];
  list.push(listener);
  listeners.set(name, list as Listener<never>[]);
  return () => {
    const at = list.indexOf(listener);
    if (at >= 0) list.splice(at, 1);
  };
}

let depth = 0;
let repaintDue = false;
let pendingFrame = 0;

export function emit<K extends EventName>(name: K, event: StudioEvents[K]): void {
  const list = listeners.get(name) as Listener<K>[] | undefined;
  depth += 1;
  try {
    if (list) for (const listener of [...list]) listener(event);
  } finally {
    depth -= 1;
  }
  if (depth === 0 && repaintDue) flushRepaint();
}

// ---- Repaints ----

let painting = false;

function paint(): void {
  painting = true;
  try {
    emit('repaint', {});
  } finally {
    painting = false;
  }
}

function flushRepaint(): void {
  repaintDue = false;
  if (pendingFrame) cancelAnimationFrame(pendingFrame);
  pendingFrame = 0;
  paint();
}

/** Asks for a repaint of every waveform view. Requests made while an event is handled are
 *  coalesced to one repaint when its handling ends (after every view rebuilt itself), so a
 *  user action's result is painted when the action returns; requests from outside (a
 *  resize) are coalesced to one per display frame. */
export function requestRepaint(): void {
  if (painting) return;
  if (depth > 0) {
    repaintDue = true;
    return;
  }
  if (pendingFrame) return;
  pendingFrame = requestAnimationFrame(() => {
    pendingFrame = 0;
    paint();
  });
}

// ---- Providers: one answer, registered by the feature that owns it ----

export interface Providers {
  /** Sound editor: opens an entry with its ink colour and, for a candidate, its slot; `layer`
   *  (a layer id) when a studio layer is edited. Asks before dropping unsaved edits. */
  openEditor(entry: Entry, colour: string, slot: number | null, layer?: string | null): void;
  /** Sound editor: true when it is safe to drop the open edit (asks the user if it has
   *  unsaved changes). */
  guardDraft(): boolean;
  /** Sound editor: brings the edited sound up to date and answers it. */
  flushDraft(): Entry | null;
  /** Layer studio: adds a recipe as a layer under a name; `jump` shows the Layer workspace;
   *  true when a layer was added. */
  addToStudio(entry: Entry, name: string, jump: boolean): boolean;
  layerCount(): number;
  /** Layer studio: the mix of a studio record other than the live one (a restored mix M's
   *  settings), rendered from the kept layer renders where they match; null when refused. */
  mixOfSettings(settings: unknown): Entry | null;
  /** Layer studio, for the editor: a layer's shown name and swatch (null once removed), its
   *  audition with another recipe, and the undoable apply of an edited recipe. */
  studioLayerInfo(id: string): { name: string; swatch: string } | null;
  layerAudition(id: string, recipe: Patch): Entry | null;
  applyToLayer(id: string, recipe: Patch): boolean;
  /** Mascot: whether it may take a dice turn now. */
  mascotMayRoll(): boolean;
  /** Mascot and the text panel: answer when the input is its name (true: it did, nothing else
   *  happens); take a text the panel could not read. */
  callMascotByName(): boolean;
  offerMascot(mode: 'sentence' | 'mood', named: boolean): void;
  /** Mascot, for a random composition of the layer studio: the delay of each new layer's chip
   *  (`n` new layers, `outgoing` colour chips leaving), and stopping that deal. */
  prepareLayerDeal(n: number, outgoing: number): (index: number) => number;
  stopLayerDeal(): void;
  /** Mascot: a set it made returns to view (history, restore) with its stored reaction. */
  showRobotResult(reaction: string): void;
  /** Export settings dialog: opens it; the focus returns to `opener` when it closes. */
  openExportSettings(opener: HTMLElement): void;
  /** Layer studio, for trait design: appends designed layers (name, recipe, offset ms, level dB,
   *  pan) as one undoable change that also makes them the design group, with `message` as its
   *  line; false (and nothing changed) when they would exceed the 12 layers. */
  addDesignLayers(
    layers: { name: string; patch: Patch; offset: number; db: number; pan: number }[],
    message: string,
  ): boolean;
  /** Reference zone: loads a file as the reference (the trait panel's as well); true when it
   *  was loaded and measured, undefined when it failed or a later job took over. */
  loadReference(file: File): Promise<true | undefined>;
  /** Matched UI set: "Build UI set from M" (selects mix M as the source and builds), and the
   *  refresh of its mix option after mix M was sent or removed. */
  buildUiSetFromMix(): void;
  updateFamilyMixChoice(): void;
  /** Dice: runs a pending roll's finish at once (the language switch does, before it hands
   *  over); true when a roll was still showing its animation. */
  finishPendingDice(): boolean;
  /** Reference: true while a reference recording is being analysed (the language switch and
   *  history moves wait for it). */
  referenceBusy(): boolean;
  /** Dice: stops a running roll as cancelled (the mascot's card opened while it rolled). */
  cancelDiceRoll(): void;
}

export type ProviderKey = keyof Providers;

const providers: Partial<Providers> = {};

/** Registers the one answer for a key; a second registration is a wiring fault. */
export function provide<K extends ProviderKey>(key: K, answer: Providers[K]): void {
  if (providers[key]) throw new Error(`provider "${key}" registered twice`);
  providers[key] = answer;
}

/** The provider of a key, or undefined while its feature is not there. */
export function provider<K extends ProviderKey>(key: K): Providers[K] | undefined {
  return providers[key];
}

// ---- Sound sources by playback key ----

type SoundSource = (key: string) => Entry | null;
const sources = new Map<string, SoundSource>();

/** Registers the source of the playback keys that are `prefix` or start with it ("keep-",
 *  "edit", "layer-only-", …). */
export function provideSound(prefix: string, source: SoundSource): void {
  if (sources.has(prefix)) throw new Error(`sound source "${prefix}" registered twice`);
  sources.set(prefix, source);
}

/** The sound a playback key addresses, or null. The longest matching prefix answers. */
export function soundFor(key: string): Entry | null {
  let best = '';
  for (const prefix of sources.keys()) {
    if ((key === prefix || key.startsWith(prefix)) && prefix.length >= best.length) best = prefix;
  }
  const source = sources.get(best);
  return source && (key === best || key.startsWith(best)) ? source(key) : null;
}
