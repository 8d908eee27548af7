// Start-up of a studio document: load the sound core, build the views, make the first set,
// show Create, and report ready to the host page when staged inside it. This is the one place
// that knows every feature: each builds its view here and subscribes in its `init…`.
import { loadCore } from '../bindings/core/loader';
import { latestActivity } from '../state/activity';
import { hostBridge, type StudioApi } from '../state/bridge';
import { emit, requestRepaint, subscribe } from '../state/events';
import { initExportSettings } from '../state/export-settings';
import { logMessage } from '../state/log-catalogue';
import { workspaceNotice } from '../state/messages';
import { setWorkspace } from '../state/workspace';
import { buildDicePanel, initDice } from './dice';
import { buildEditor } from './editor';
import { buildExportDialog } from './export';
import { broad, buildMakeAudition, buildMaker, initMakeAudition, initMaker } from './make';
import { buildReview, initReview } from './review';
import { buildShelfPanel, initShelf } from './shelf';
import { buildTextPanel, initTextPanel } from './text-panel';
import { lang, text } from './texts';
import { buildTopBar, initTopBar } from './top-bar';
import { el } from './widgets/dom';
import { closeAudio, initPlayer, stop } from './widgets/player';
import { buildNavigation, buildNotice, buildWorkspace, initWorkspaces } from './workspaces';

function buildPage(): void {
  const make = buildWorkspace('make');
  make.append(buildDicePanel(), el('div', { class: 'make-layout' }, buildMaker(), buildTextPanel(), buildMakeAudition()));
  const review = buildWorkspace('review');
  buildReview(review);
  buildEditor(review);
  review.append(buildShelfPanel());
  document.body.replaceChildren(
    buildTopBar(buildNavigation(), buildNotice()),
    el('main', { class: 'workspaces' }, make, review, buildWorkspace('studio'), buildWorkspace('finish')),
    el('footer', { class: 'page-foot' },
      el('p', { id: 'backup-status', class: 'backup-status', role: 'status', 'aria-live': 'polite', hidden: true })),
    buildExportDialog());
}

/** What changes the pictures of waveforms: each asks for one repaint (coalesced). */
function repaintOnChange(): void {
  subscribe('setChanged', requestRepaint);
  subscribe('shelfChanged', requestRepaint);
  subscribe('themeChanged', requestRepaint);
  subscribe('workspaceShown', requestRepaint);
  window.addEventListener('resize', requestRepaint);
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
      emit('halt', {});
      stop();
      closeAudio();
    },
    warning: recoveryWarning,
    failed: () => workspaceNotice(logMessage(62, lang)),
    timelineFailed: () => workspaceNotice(logMessage(61, lang)),
    busy: () => false,
    latest: () => latestActivity() || (document.getElementById('dock-generated')?.textContent ?? ''),
    focusTimeline: () => undefined,
    robotPatrolReady: () => emit('mascotPatrolReady', {}),
  };
}

async function start(): Promise<void> {
  try {
    await loadCore();
  } catch {
    document.body.replaceChildren(el('p', { class: 'core-missing', role: 'alert', text: text.coreMissing }));
    return;
  }
  initExportSettings();
  buildPage();
  repaintOnChange();
  initPlayer();
  initTopBar();
  initWorkspaces();
  initReview();
  initMaker();
  initMakeAudition();
  initTextPanel();
  initShelf();
  initDice();
  setWorkspace('make', false);
  broad();
  hostBridge()?.ready(window, studioApi());
}

void start();
