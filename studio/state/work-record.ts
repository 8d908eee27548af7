// The work state record: `readLocaleState` gathers it from the slices, `restoreLocaleState`
// rebuilds a freshly started document from one, step by step in a fixed order. Both go through
// one registry: each owner (a slice, or the view that shows it) contributes the members it
// captures and the restore steps it runs, under its own name. The slices' defaults are
// registered below; a feature that arrives later registers under the same name to take its
// members over, or adds steps under its own name, without touching this file.
import { layerShownName } from '../bindings/layers';
import { latestOrShownActivity, restoreLatestActivity } from './activity';
import {
  candidates,
  redrawCandidates,
  setCandidateMode,
  showRestoredSet,
  swapCandidateEntries,
  takeCandidates,
} from './candidates';
import { lang } from './edition';
import { edit } from './editor';
import { type Entry } from './entry';
import { emit, provider } from './events';
import { restoreExportSettings, exportSettings } from './export-settings';
import { detailKeys, details, fieldIds, fields, setDetail, setField, type FieldId } from './fields';
import { finish, isMixAudio, restoreMix } from './finish';
import { logMessage } from './log-catalogue';
import { currentCaption, moodCaption, sentenceCaption, translateCaption } from './mode-captions';
import { reference, restoreReference, restoreTraits } from './reference';
import { addRobotSightings, robot, setRobotCard, setRobotDeck, setRobotDice } from './robot';
import { restoreShelf, sameKept, shelf, type KeptItem } from './shelf';
import { freshStudio, restoreArrangements, restoreStudio, studio, type Studio } from './studio';
import { documentTheme, setDocumentTheme } from './themes';
import { restoreFamily, uiSet, type FamilyEntry } from './ui-set';
import { isWorkspace, restoreScrollMemory, setWorkspace, workspace } from './workspace';

/** The members of the record, in the record's order. */
export const workMembers = [
  'version',
  'robotSightings',
  'robotDeck',
  'robotDice',
  'robotCardVisible',
  'robotNameCalled',
  'page',
  'scroll',
  'scrollMemory',
  'fields',
  'details',
  'theme',
  'exportSettings',
  'traits',
  'all',
  'favorite',
  'shelf',
  'keepSerial',
  'savedArrangements',
  'arrangementSerial',
  'candidatePast',
  'candidateFuture',
  'visibleSetNo',
  'dockSequence',
  'batch',
  'lastAutoPurpose',
  'latestActivity',
  'mode',
  'patternDeck',
  'textTakeHistory',
  'studio',
  'undo',
  'redo',
  'designGroupIds',
  'lastRandomCue',
  'randomCurrent',
  'randomPast',
  'randomFuture',
  'stackActive',
  'mixSnapshot',
  'mixSerial',
  'familyEntries',
  'familyNormalized',
  'familyManualDb',
  'draft',
  'editor',
  'editing',
  'draftBaseline',
  'studioEditing',
  'editCandidateSlot',
  'editLayerColor',
  'editOriginColor',
  'editReturnWorkspace',
  'editLayerName',
  'referenceEntry',
  'referenceProfile',
  'selectedReference',
  'refName',
  'refFrom',
  'refTo',
] as const;

export type WorkMember = (typeof workMembers)[number];

/** A work state record. Captured, it refers to the live objects (sounds with their samples);
 *  whoever keeps it makes a deep copy. */
export type WorkStateRecord = { version: 1 } & Partial<Record<WorkMember, unknown>>;

/** The restore sequence after the record's check, in order. */
export const restoreSteps = [
  'mascot',
  'candidates',
  'numbering',
  'studio',
  'finish',
  'reference',
  'controls',
  'traits',
  'theme',
  'finishView',
  'drawCandidates',
  'editor',
  'details',
  'studioView',
  'modeCaption',
  'mascotCard',
  'workspace',
  'candidateSet',
  'activity',
] as const;

export type RestoreStep = (typeof restoreSteps)[number];
type Step = (record: WorkStateRecord) => void;

/** What one owner contributes: `capture` answers its members (any subset of `workMembers`);
 *  `restore` its steps. */
export interface WorkPart {
  capture?: () => Partial<Record<WorkMember, unknown>>;
  restore?: Partial<Record<RestoreStep, Step>>;
}

const parts = new Map<string, WorkPart>();

/** Registers an owner's part; a second registration under the same name replaces the first
 *  (that is how a feature takes over its slice's default). Steps of one restore step run in
 *  the order their owners were first registered. */
export function workPart(owner: string, part: WorkPart): void {
  parts.set(owner, part);
}

/** Reads the whole work state. The editor's pending render is brought up to date first. */
export function readLocaleState(): WorkStateRecord {
  provider('flushDraft')?.();
  const gathered: Partial<Record<WorkMember, unknown>> = {};
  for (const part of parts.values()) Object.assign(gathered, part.capture?.() ?? {});
  const record = { version: 1 } as WorkStateRecord;
  for (const member of workMembers) if (member !== 'version' && member in gathered) record[member] = gathered[member];
  return record;
}

/** Rebuilds this freshly started document from a record and answers the scroll position to
 *  show. A record that is not version 1 or names no workspace is refused ("Invalid session")
 *  before anything changes; a later failure throws, and the host page discards the document. */
export function restoreLocaleState(record: unknown): number {
  const s = record as WorkStateRecord | null;
  if (!s || typeof s !== 'object' || s.version !== 1 || !isWorkspace(s.page)) throw new Error('Invalid session');
  for (const step of restoreSteps) {
    for (const part of parts.values()) part.restore?.[step]?.(s);
  }
  return finite(s.scroll, 0);
}

// ---- Helpers for the parts ----

const finite = (value: unknown, fallback: number): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : fallback;
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);
const isEntry = (value: unknown): value is Entry =>
  Boolean(value) && typeof value === 'object' && 'p' in (value as object);
const isStudioRecord = (value: unknown): value is Studio =>
  Boolean(value) && typeof value === 'object' && Array.isArray((value as Studio).layers);

/** A carried sound that is a kept one becomes the shelf's own object, so "is it kept", the
 *  variation source and the shelf row stay one sound even after a deep copy split them. */
function keptObject(entry: unknown): Entry | null {
  if (!isEntry(entry)) return null;
  return shelf.shelf.find((row) => sameKept(row.entry, entry))?.entry ?? entry;
}

/** Sources of the mode caption for a first candidate that are not text modes (the mascot
 *  registers its title here); the first answer that is text wins. */
const captionSources: ((first: Entry) => string | null)[] = [];
export function captionSource(source: (first: Entry) => string | null): void {
  captionSources.push(source);
}

function derivedCaption(first: Entry | undefined): string {
  if (first) {
    for (const source of captionSources) {
      const caption = source(first);
      if (typeof caption === 'string') return caption;
    }
    if (first.moodMeta) return moodCaption[lang];
    if (first.sentenceMeta) return sentenceCaption[lang];
  }
  return currentCaption[lang];
}

// ---- The slices' defaults ----

workPart('robot', {
  capture: () => ({
    robotSightings: robot.robotSightings,
    robotDeck: robot.robotDeck,
    robotDice: robot.robotDice,
    robotCardVisible: robot.robotCardVisible,
    robotNameCalled: robot.robotNameCalled,
  }),
  restore: {
    mascot(s) {
      addRobotSightings(list(s.robotSightings).filter((v): v is string => typeof v === 'string'));
      const deck = s.robotDeck as typeof robot.robotDeck | undefined;
      if (deck && Array.isArray(deck.deck)) {
        setRobotDeck({
          deck: deck.deck.filter((v) => typeof v === 'string'),
          previous: typeof deck.previous === 'string' ? deck.previous : null,
          paused: deck.paused === true,
          total: Math.max(0, Math.floor(finite(deck.total, 0))),
        });
      }
      const dice = s.robotDice as typeof robot.robotDice | undefined;
      if (dice && Array.isArray(dice.bag))
        setRobotDice(
          dice.bag.map((turn) => turn === true),
          dice.last === true,
        );
      setRobotCard(s.robotCardVisible === true, s.robotNameCalled === true);
    },
  },
});

workPart('workspace', {
  capture: () => ({ page: workspace.page, scroll: window.scrollY, scrollMemory: { ...workspace.scrollMemory } }),
  restore: {
    workspace(s) {
      setWorkspace(s.page as string, false);
      restoreScrollMemory(s.scrollMemory);
    },
  },
});

workPart('fields', {
  capture: () => ({
    fields: Object.fromEntries(fieldIds.map((id) => [id, fields[id]])),
    details: Object.fromEntries(detailKeys.map((key) => [key, details[key]])),
  }),
  restore: {
    controls(s) {
      const stored = (s.fields ?? {}) as Record<string, unknown>;
      const take = (id: FieldId) => {
        if (typeof stored[id] === 'string') setField(id, stored[id] as string);
      };
      for (const id of fieldIds) if (id !== 'pattern-mode' && id !== 'family-source') take(id);
      // The pattern choices follow the purpose restored above.
      take('pattern-mode');
    },
    // `family-source` waits for mix M to be shown: the set's view takes it (`storedFamilySource`).
    details(s) {
      const stored = (s.details ?? {}) as Record<string, unknown>;
      for (const key of detailKeys) if (typeof stored[key] === 'boolean') setDetail(key, stored[key] as boolean);
    },
  },
});

workPart('theme', {
  capture: () => ({ theme: documentTheme() }),
  restore: { theme: (s) => void setDocumentTheme(s.theme, true) },
});

workPart('exportSettings', {
  capture: () => ({ exportSettings: { rate: exportSettings.rate, depth: exportSettings.depth } }),
  restore: { theme: (s) => void restoreExportSettings(s.exportSettings) },
});

workPart('candidates', {
  capture: () => ({
    all: candidates.all,
    candidatePast: candidates.candidatePast,
    candidateFuture: candidates.candidateFuture,
    visibleSetNo: candidates.visibleSetNo,
    dockSequence: candidates.dockSequence,
    batch: candidates.batch,
    lastAutoPurpose: candidates.lastAutoPurpose,
    mode: candidates.mode,
    patternDeck: candidates.patternDeck,
    textTakeHistory: candidates.textTakeHistory,
  }),
  restore: {
    candidates(s) {
      emit('setLeaving', { stopAll: true });
      takeCandidates(s);
    },
    numbering() {
      // Taken with the candidates; the shelf (restored with them) decides the kept objects.
      swapCandidateEntries((entry) => keptObject(entry) ?? entry);
    },
    drawCandidates: redrawCandidates,
    studioView: redrawCandidates,
    modeCaption(s) {
      setCandidateMode(translateCaption(s.mode, lang) ?? derivedCaption(candidates.all[0]));
    },
    candidateSet: () => showRestoredSet(candidates.visibleSetNo, logMessage(13, lang)),
  },
});

workPart('shelf', {
  capture: () => ({ favorite: shelf.favorite, shelf: shelf.shelf, keepSerial: shelf.keepSerial }),
  restore: {
    candidates(s) {
      const rows = Array.isArray(s.shelf) ? (s.shelf as KeptItem[]) : null;
      restoreShelf(rows, isEntry(s.favorite) ? s.favorite : null, finite(s.keepSerial, 0));
    },
  },
});

workPart('studio', {
  capture: () => ({
    savedArrangements: studio.savedArrangements,
    arrangementSerial: studio.arrangementSerial,
    studio: studio.studio,
    undo: studio.undo,
    redo: studio.redo,
    designGroupIds: studio.designGroupIds,
    lastRandomCue: studio.lastRandomCue,
    randomCurrent: studio.randomCurrent,
    randomPast: studio.randomPast,
    randomFuture: studio.randomFuture,
    stackActive: studio.stackActive,
  }),
  restore: {
    candidates: (s) => restoreArrangements(s.savedArrangements, s.arrangementSerial),
    // The studio view forgets its kept renders in this same step (registered after this part).
    studio: (s) => restoreStudio(s),
    studioView: () => emit('studioChanged', { cause: 'restore', message: null }),
  },
});

workPart('finish', {
  capture: () => ({ mixSnapshot: finish.mixSnapshot, mixSerial: finish.mixSerial }),
  restore: {
    finish(s) {
      const mixSerial = Math.max(0, Math.floor(finite(s.mixSerial, 0)));
      const m = s.mixSnapshot as { audio?: unknown; settings?: unknown; serial?: unknown; gainDb?: unknown } | null;
      const settings = m && typeof m === 'object' && isStudioRecord(m.settings) ? m.settings : null;
      const serial = m && Number.isInteger(m.serial) && Number(m.serial) > 0 ? Number(m.serial) : 0;
      if (!settings || !serial) {
        restoreMix(null, freshStudio(), 0, 0, mixSerial);
        return;
      }
      // A capture carries M's audio; a record without it (or with one this document cannot
      // play) has it rendered again from the settings.
      const audio = isMixAudio(m?.audio) ? m.audio : (provider('mixOfSettings')?.(settings) ?? null);
      restoreMix(audio, settings, serial, finite(m?.gainDb, 0), mixSerial);
    },
  },
});

workPart('uiSet', {
  capture: () => ({
    familyEntries: uiSet.familyEntries,
    familyNormalized: uiSet.familyNormalized,
    familyManualDb: uiSet.familyManualDb,
  }),
  restore: {
    finish(s) {
      restoreFamily({
        familyEntries: list(s.familyEntries).filter(isEntry) as FamilyEntry[],
        familyNormalized: s.familyNormalized === true,
        familyManualDb: finite(s.familyManualDb, 0),
      });
    },
  },
});

workPart('reference', {
  capture: () => ({
    traits: reference.traits,
    referenceEntry: reference.referenceEntry,
    referenceProfile: reference.referenceProfile,
    selectedReference: reference.selectedReference,
    refName: reference.refName,
    refFrom: reference.refFrom,
    refTo: reference.refTo,
  }),
  restore: {
    reference(s) {
      // The stored traits come back in their own step, after the controls.
      restoreReference({ ...s, traits: reference.traits });
    },
    traits: (s) => restoreTraits(s.traits),
  },
});

workPart('edit', {
  capture: () => ({
    draft: edit.draft,
    editor: edit.editor,
    editing: edit.editing,
    draftBaseline: edit.draftBaseline,
    studioEditing: edit.studioEditing,
    editCandidateSlot: edit.editCandidateSlot,
    editLayerColor: edit.editLayerColor,
    editOriginColor: edit.editOriginColor,
    editReturnWorkspace: edit.editReturnWorkspace,
    editLayerName: edit.editLayerName,
  }),
  // The editor view reopens a carried edit in its own `editor` step (ui/editor).
});

workPart('activity', {
  capture: () => ({ latestActivity: latestOrShownActivity() }),
  restore: { activity: (s) => restoreLatestActivity(s.latestActivity) },
});

/** What the editor view needs of a carried edit: the kept objects again. */
export function carriedEdit(s: WorkStateRecord): typeof edit | null {
  if (!s.draft || typeof s.draft !== 'object' || !isEntry(s.editor)) return null;
  const editing = keptObject(s.editing) ?? keptObject(s.editor);
  return {
    draft: s.draft as typeof edit.draft,
    editor: keptObject(s.editor),
    editing,
    draftBaseline: textOr(s.draftBaseline, ''),
    studioEditing: typeof s.studioEditing === 'string' ? s.studioEditing : null,
    editCandidateSlot: Number.isInteger(s.editCandidateSlot) ? (s.editCandidateSlot as number) : null,
    editLayerColor: textOr(s.editLayerColor, edit.editLayerColor),
    editOriginColor: textOr(s.editOriginColor, edit.editOriginColor),
    editReturnWorkspace: isWorkspace(s.editReturnWorkspace) ? s.editReturnWorkspace : 'review',
    editLayerName: editedLayerName(s),
  };
}

/** The edited layer's shown name: its automatic role name in this edition when it has one,
 *  else the stored name. */
function editedLayerName(s: WorkStateRecord): string {
  const layer = studio.studio.layers.find((l) => l.id === s.studioEditing);
  return layer?.autoRole ? layerShownName(layer, lang) : textOr(s.editLayerName, '');
}

/** The stored `family-source`, for the set's view once mix M is shown. */
export function storedFamilySource(s: WorkStateRecord): string | null {
  const stored = (s.fields ?? {}) as Record<string, unknown>;
  return typeof stored['family-source'] === 'string' ? stored['family-source'] : null;
}
