// The whole work of the studio document, as one record of slices by owner. Each slice lives
// in its own file with the functions that change it; this file only names them, so a reader
// finds every member of the work state from here.
//
//   candidates  candidates.ts   all, candidatePast, candidateFuture, visibleSetNo, dockSequence,
//                               batch, lastAutoPurpose, mode, patternDeck, textTakeHistory
//   shelf       shelf.ts        shelf, keepSerial, favorite
//   edit        editor.ts       draft, editor, editing, draftBaseline, studioEditing, editCandidateSlot,
//                               editLayerColor, editOriginColor, editReturnWorkspace, editLayerName
//   exportSettings export-settings.ts  rate, depth
//   fields, details fields.ts   the 21 bound controls and the four fold-outs
//   workspace   workspace.ts    page, scrollMemory
//   studio      studio.ts       studio, undo, redo, designGroupIds, savedArrangements, arrangementSerial,
//                               lastRandomCue, randomCurrent, randomPast, randomFuture, stackActive
//   finish      finish.ts       mixSnapshot, mixSerial
//   uiSet       ui-set.ts       familyEntries, familyNormalized, familyManualDb
//   reference   reference.ts    referenceEntry, referenceProfile, selectedReference, refName, refFrom,
//                               refTo, traits
//   robot       robot.ts        robotSightings, robotDeck, robotDice, robotCardVisible, robotNameCalled
//   theme       themes.ts       the document's theme (documentTheme / applyTheme)
//   latestActivity activity.ts  the raw text of the last activity
//
// work-record.ts reads and restores the whole record through its registry of owners;
// recovery.ts packs it through the core and renders an unpacked one again.
import { candidates } from './candidates';
import { edit } from './editor';
import { exportSettings } from './export-settings';
import { details, fields } from './fields';
import { finish } from './finish';
import { reference } from './reference';
import { robot } from './robot';
import { shelf } from './shelf';
import { studio } from './studio';
import { uiSet } from './ui-set';
import { workspace } from './workspace';

export const work = {
  candidates,
  shelf,
  edit,
  exportSettings,
  fields,
  details,
  workspace,
  studio,
  finish,
  uiSet,
  reference,
  robot,
} as const;

export type Work = typeof work;
