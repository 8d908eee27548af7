// Start-up of a studio document: load the sound core, build the views, make the first set,
// show Create, and report ready to the host page when staged inside it.
import { loadCore } from '../bindings/core';
import { latestActivity } from '../state/activity';
import { hostBridge, type StudioApi } from '../state/bridge';
import { logMessage } from '../state/log-catalogue';
import { buildTopBar, dockPlaybackState, drawDockWaves } from './dock';
import { el } from './dom';
import { buildEditor } from './editor';
import { buildExportDialog, refreshExportLabel } from './export-dialog';
import { buildMakeAudition } from './make-audition';
import { buildDicePanel } from './dice/dice';
import { initDice } from './dice';
import { initHistory } from './history';
import { initShelf } from './shelf';
import { broad, buildMaker, initMaker } from './maker';
import { afterMark, closeAudio, stop } from './player';
import { buildReview, redraw } from './review';
import { seams } from './seams';
import { buildTextPanel, initTextPanel } from './text-panel';
import { lang, text } from './texts';
import { buildWorkspace, onWorkspaceShown, setWorkspace, updateWorkspaceCounts, workspaceNotice } from './workspaces';

function buildPage(): void {
  const make = buildWorkspace('make');
  make.append(buildDicePanel(), el('div', { class: 'make-layout' }, buildMaker(), buildTextPanel(), buildMakeAudition()));
  const review = buildWorkspace('review');
  buildReview(review);
  buildEditor(review);
  document.body.replaceChildren(
    buildTopBar(),
    el('main', { class: 'workspaces' }, make, review, buildWorkspace('studio'), buildWorkspace('finish')),
    el('footer', { class: 'page-foot' },
      el('p', { id: 'backup-status', class: 'backup-status', role: 'status', 'aria-live': 'polite', hidden: true })),
    buildExportDialog());
}

/** Resizes are coalesced to one repaint per display frame. */
function watchResizes(): void {
  let pending = 0;
  window.addEventListener('resize', () => {
    if (pending) return;
    pending = requestAnimationFrame(() => {
      pending = 0;
      redraw();
      drawDockWaves();
    });
  });
}

function recoveryWarning(kind: string): void {
  const line = document.getElementById('backup-status');
  if (!line) return;
  line.textContent = kind === 'conflict' ? text.backupConflict : text.backupUnavailable;
  line.hidden = false;
}

function studioApi(): StudioApi {
  return {
    show(scrollY: number) {
      window.scrollTo({ top: scrollY, left: 0, behavior: 'instant' });
      // After a language switch the language button takes the focus; it arrives with the switch.
    },
    halt() {
      seams.halt?.();
      stop();
      closeAudio();
    },
    warning: recoveryWarning,
    failed: () => workspaceNotice(logMessage(62, lang)),
    timelineFailed: () => workspaceNotice(logMessage(61, lang)),
    busy: () => false,
    latest: () => latestActivity() || (document.getElementById('dock-generated')?.textContent ?? ''),
    focusTimeline: () => undefined,
    robotPatrolReady: () => seams.robotPatrolReady?.(),
  };
}

async function start(): Promise<void> {
  try {
    await loadCore();
  } catch {
    document.body.replaceChildren(el('p', { class: 'core-missing', role: 'alert', text: text.coreMissing }));
    return;
  }
  buildPage();
  afterMark(dockPlaybackState);
  onWorkspaceShown(redraw);
  onWorkspaceShown(drawDockWaves);
  watchResizes();
  initMaker();
  initTextPanel();
  initShelf();
  initHistory();
  initDice();
  refreshExportLabel();
  updateWorkspaceCounts();
  setWorkspace('make', false);
  broad();
  hostBridge()?.ready(window, studioApi());
}

void start();
