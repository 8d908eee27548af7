// Start-up of a studio document: load the sound core, build the views, make the first set,
// show Create, and report ready to the host page when staged inside it. This is the one place
// that knows every feature: each builds its view here and subscribes in its `init…`.
import { loadCore } from '../bindings/core/loader';
import { hostBridge } from '../state/bridge';
import { requestRepaint, subscribe } from '../state/events';
import { initExportSettings } from '../state/export-settings';
import { setWorkspace } from '../state/workspace';
import { buildDicePanel, initDice } from './dice';
import { buildEditor } from './editor';
import { buildExportDialog } from './export';
import { buildFinish, initFinish } from './finish';
import { buildLayerStudio, initLayerStudio } from './layers';
import { buildMascot, initMascot } from './mascot';
import { broad, buildMakeAudition, buildMaker, initMakeAudition, initMaker } from './make';
import { buildTraitPanel, initTraitPanel } from './reference';
import { buildReview, initReview } from './review';
import { buildShelfPanel, initShelf } from './shelf';
import { buildTextPanel, initTextPanel } from './text-panel';
import { buildLanguageSwitch, initAutosaveTrigger, initTimeline, studioApi } from './session';
import { text } from './texts';
import { buildTopBar, initTopBar } from './top-bar';
import { buildFamilySection, initFamily } from './uiset';
import { el } from './widgets/dom';
import { initPlayer } from './widgets/player';
import { buildNavigation, buildNotice, buildSkipLink, buildWorkspace, initWorkspaces } from './workspaces';

function buildPage(): void {
  const make = buildWorkspace('make');
  make.append(
    buildDicePanel(),
    el('div', { class: 'make-layout' }, buildMaker(), buildTextPanel(), buildMakeAudition()),
    buildTraitPanel(),
  );
  const review = buildWorkspace('review');
  buildReview(review);
  buildEditor(review);
  review.append(buildShelfPanel());
  const layer = buildWorkspace('studio');
  buildLayerStudio(layer);
  const finishing = buildWorkspace('finish');
  buildFinish(finishing);
  finishing.append(buildFamilySection());
  document.body.replaceChildren(
    buildSkipLink(),
    buildTopBar(buildNavigation(), buildNotice(), buildLanguageSwitch()),
    el('main', { class: 'workspaces' }, make, review, layer, finishing),
    el(
      'footer',
      { class: 'page-foot' },
      el('p', { id: 'backup-status', class: 'backup-status', role: 'status', 'aria-live': 'polite', hidden: true }),
    ),
    buildExportDialog(),
  );
}

/** What changes the pictures of waveforms: each asks for one repaint (coalesced). */
function repaintOnChange(): void {
  subscribe('setChanged', requestRepaint);
  subscribe('shelfChanged', requestRepaint);
  subscribe('referenceChanged', requestRepaint);
  subscribe('uiSetChanged', requestRepaint);
  subscribe('themeChanged', requestRepaint);
  subscribe('workspaceShown', requestRepaint);
  subscribe('mixChanged', requestRepaint);
  window.addEventListener('resize', requestRepaint);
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
  buildMascot();
  repaintOnChange();
  initPlayer();
  initTopBar();
  initTimeline();
  initAutosaveTrigger();
  initWorkspaces();
  initReview();
  initMaker();
  initMakeAudition();
  initTextPanel();
  initShelf();
  initLayerStudio();
  initFinish();
  initDice();
  initTraitPanel();
  initFamily();
  initMascot();
  setWorkspace('make', false);
  broad();
  hostBridge()?.ready(window, studioApi());
}

void start();
