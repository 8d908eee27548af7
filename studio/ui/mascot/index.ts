// The Junkbot: its card under the text form, the profile dialog, the patrol across the Make
// header and its decorations in the other workspaces. `buildMascot` adds its views to the
// built page; `initMascot` subscribes them and registers what the other features ask of it.
import { robotEntryName } from '../../bindings/mascot';
import { hostBridge } from '../../state/bridge';
import { provide, provider, subscribe } from '../../state/events';
import {
  mergeRobotSightings as mergeSightings,
  readRobotSightings,
  robot,
  setRobotCard,
  setRobotDeck,
  setRobotDice,
  storedRobotMotionPaused,
} from '../../state/robot';
import { robotRestoreDeck } from '../../bindings/mascot';
import { lang } from '../texts';
import {
  buildCard,
  callRobotByName,
  cardMotionChanged,
  cardShown,
  clearRobot,
  followSet,
  offerRobot,
  refreshCardListening,
  restoreRobotCard,
  showRobotResult,
} from './card';
import { followPixelRatio } from './figure';
import { initMotionToggles, motionPaused, onReducedMotionChange, readMotionPreference } from './motion';
import { buildPatrol, evaluatePatrol, initPatrol, patrolCalled, startPatrol, stopPatrol } from './patrol';
import {
  buildPlaces,
  clearRobotShipping,
  paintPlaces,
  placesMotionChanged,
  prepareLayerDeal,
  robotShipping,
  stopLayerDeal,
} from './places';
import { buildProfile, onProfile } from './profile';
import { reactionKeys, robotText } from './robot-texts';
import { hooks, scene } from './scene';
import { activeKey } from '../widgets/player';
import type { Entry } from '../../state/entry';
import { workPart } from '../../state/work-record';
import { candidates, setCandidateMode } from '../../state/candidates';

export { callRobotByName, clearRobot, offerRobot, restoreRobotCard, showRobotResult } from './card';
export { clearRobotShipping, prepareLayerDeal, robotShipping, stopLayerDeal } from './places';
export { robotPatrol } from './patrol';

/** Adds the card to the text form, the rail to the Make header, the decorations and the dialog. */
export function buildMascot(): void {
  readMotionPreference();
  document.getElementById('text-form')?.append(buildCard());
  document.querySelector('#work-make .workspace-head')?.append(buildPatrol());
  buildPlaces();
  document.body.append(buildProfile());
}

/** Every robot takes or leaves its listening pose (the playback marker calls this). */
export function refreshRobotListening(): void {
  scene.playing = activeKey() !== null;
  refreshCardListening();
  paintPlaces();
}

/** The mascot's part of the work state: the reaction deck with the pause flag. */
export function robotDeckState(): { deck: string[]; previous: string | null; paused: boolean; total: number } {
  return {
    deck: [...robot.robotDeck.deck],
    previous: robot.robotDeck.previous,
    paused: motionPaused(),
    total: reactionKeys().size,
  };
}

/** Takes a carried deck; the pause stored on this machine wins over the record's. */
export function restoreRobotDeck(record: unknown): void {
  const restored = robotRestoreDeck(record);
  if (!restored.ok || restored.value.ignored) return;
  const stored = storedRobotMotionPaused();
  const recordPaused =
    typeof record === 'object' && record !== null && (record as { paused?: unknown }).paused === true;
  setRobotDeck({
    deck: restored.value.deck ?? [],
    previous: restored.value.previous ?? null,
    paused: stored ?? recordPaused,
    total: reactionKeys().size,
  });
}

export function mergeRobotSightings(list: unknown): readonly string[] {
  return mergeSightings(list, reactionKeys());
}

/** The mode title of sets the robot made, in this edition's language. */
export const robotModeTitle = (): string => robotText('mode');

/** The robot's entries in a carried state, labelled in this edition's language. */
export function translateRobotEntries(entries: Entry[]): Entry[] {
  return entries.map((entry) =>
    entry.robotMeta
      ? { ...entry, description: robotEntryName(entry.robotMeta.slot, entry.robotMeta.variant, lang) }
      : entry,
  );
}

function motionChanged(paused: boolean): void {
  if (paused && scene.diceRolling) hooks.stopDice();
  cardMotionChanged(paused);
  placesMotionChanged(paused);
  evaluatePatrol();
}

/** The mascot's members of the work state, and its two restore steps: the sightings merged,
 *  the deck and dice bag taken and its candidates named in this edition first; its card last. */
function carryMascot(): void {
  workPart('robot', {
    capture: () => ({
      robotSightings: [...robot.robotSightings],
      robotDeck: robotDeckState(),
      robotDice: { bag: [...robot.robotDice.bag], last: robot.robotDice.last },
      robotCardVisible: robot.robotCardVisible,
      robotNameCalled: robot.robotNameCalled,
    }),
    restore: {
      mascot(s) {
        mergeRobotSightings(s.robotSightings);
        restoreRobotDeck(s.robotDeck);
        const dice = s.robotDice as { bag?: unknown; last?: unknown } | undefined;
        if (dice && Array.isArray(dice.bag)) {
          setRobotDice(
            dice.bag.map((turn) => turn === true),
            dice.last === true,
          );
        }
        setRobotCard(s.robotCardVisible !== false, s.robotNameCalled === true);
        if (Array.isArray(s.all)) s.all = translateRobotEntries(s.all as Entry[]);
      },
      mascotCard: () => restoreRobotCard(),
    },
  });
  // After the candidates' own caption step: a set the robot made always shows its title.
  workPart('robotCaption', {
    restore: {
      modeCaption() {
        if (candidates.all[0]?.robotMeta) setCandidateMode(robotModeTitle());
      },
    },
  });
}

export function initMascot(): void {
  readRobotSightings(reactionKeys());
  carryMascot();
  setRobotDeck({ total: reactionKeys().size });
  hooks.patrolEvaluate = evaluatePatrol;
  hooks.patrolCalled = patrolCalled;
  hooks.refreshListening = refreshRobotListening;
  hooks.stopDice = () => provider('cancelDiceRoll')?.();
  initMotionToggles();
  initPatrol();
  followPixelRatio();
  provide('callMascotByName', callRobotByName);
  provide('offerMascot', offerRobot);
  provide('mascotMayRoll', () => !motionPaused() && !cardShown());
  provide('prepareLayerDeal', prepareLayerDeal);
  provide('stopLayerDeal', stopLayerDeal);
  provide('showRobotResult', (key: string) => showRobotResult(key));
  subscribe('mascotDismissed', clearRobot);
  subscribe('setChanged', (event) => followSet(event.cause));
  subscribe('playbackChanged', refreshRobotListening);
  subscribe('mascotMotion', (event) => motionChanged(event.paused));
  subscribe('mascotRoll', (event) => {
    scene.diceRolling = event.rolling;
    paintPlaces();
    evaluatePatrol();
  });
  subscribe('downloaded', (event) => robotShipping(event.type));
  subscribe('workspaceShown', (event) => {
    evaluatePatrol();
    if (event.page !== 'studio') stopLayerDeal();
    if (event.page !== 'finish') clearRobotShipping();
    refreshRobotListening();
  });
  subscribe('mascotPatrolReady', startPatrol);
  subscribe('halt', () => {
    stopPatrol();
    stopLayerDeal();
  });
  onProfile(() => {
    evaluatePatrol();
    refreshRobotListening();
  });
  onReducedMotionChange(() => motionChanged(motionPaused()));
  // Opened on its own (no host page to start it), the studio lets the robot walk at once.
  if (!hostBridge()) startPatrol();
}
