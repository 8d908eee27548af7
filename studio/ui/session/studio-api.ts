// The studio api: what this document offers the host page once it has started and built its
// views (handed over in the bridge's `ready`).
import { latestOrShownActivity } from '../../state/activity';
import { queueRecovery, type StudioApi } from '../../state/bridge';
import { lang } from '../../state/edition';
import { emit, provider } from '../../state/events';
import { logMessage } from '../../state/log-catalogue';
import { workspaceNotice } from '../../state/messages';
import { packRecovery, trimPacket, unpackRecovery } from '../../state/recovery';
import { readLocaleState, restoreLocaleState } from '../../state/work-record';
import { text } from '../texts';
import { closeAudio, stop } from '../widgets/player';
import { focusTimeline, showActivityTimeline } from './timeline';

/** The storage warning in the footer line. */
function recoveryWarning(kind: string): void {
  const line = document.getElementById('backup-status');
  if (!line) return;
  line.textContent =
    kind === 'conflict' ? text.backupConflict : kind === 'size' ? text.backupTooLarge : text.backupUnavailable;
  line.hidden = false;
}

/** While a reference recording is analysed, a history move waits and says why. */
function busy(): boolean {
  if (!provider('referenceBusy')?.()) return false;
  workspaceNotice(logMessage(60, lang));
  return true;
}

export function studioApi(): StudioApi {
  const pack = Object.assign(
    (keepHistory: boolean, force: boolean, withShelves: boolean) => packRecovery(keepHistory, force, withShelves),
    {
      trim: (packet: unknown, emptyHistories: boolean, prunePool: boolean) =>
        trimPacket(packet, emptyHistories, prunePool),
    },
  );
  return {
    capture: readLocaleState,
    restore: restoreLocaleState,
    pack,
    unpack: unpackRecovery,
    timeline: showActivityTimeline,
    show(scrollY: number, switching: boolean) {
      window.scrollTo({ top: Number.isFinite(scrollY) ? scrollY : 0, left: 0, behavior: 'instant' });
      if (switching) document.getElementById('language-switch')?.focus({ preventScroll: true });
    },
    halt() {
      emit('halt', {});
      stop();
      closeAudio();
    },
    warning: recoveryWarning,
    failed: () => workspaceNotice(logMessage(62, lang)),
    timelineFailed: () => workspaceNotice(logMessage(61, lang)),
    busy,
    latest: latestOrShownActivity,
    focusTimeline,
    robotPatrolReady: () => emit('mascotPatrolReady', {}),
  };
}

/** Every user action asks the host page for an autosave: listeners on the whole document see
 *  each click, input and change before the control does (the host page debounces them). */
export function initAutosaveTrigger(): void {
  for (const type of ['click', 'input', 'change']) document.addEventListener(type, queueRecovery, true);
}
