// The four workspaces under the fixed top bar, switching between them with a remembered scroll
// position each, the layer count in the navigation, and the transient workspace notice.
import { provider, subscribe } from '../../state/events';
import { setWorkspace, workspace, type WorkspaceKey } from '../../state/workspace';
import { text } from '../texts';
import { el } from '../widgets/dom';

interface WorkspaceInfo {
  key: WorkspaceKey;
  section: string;
  number: string;
  caption: string;
  title: string;
  heading: string;
  hint: string;
}

export const workspaces: readonly WorkspaceInfo[] = [
  {
    key: 'make',
    section: 'work-make',
    number: '01',
    caption: text.navMake,
    title: text.titleMake,
    heading: 'make-title',
    hint: text.hintMake,
  },
  {
    key: 'review',
    section: 'work-review',
    number: '02',
    caption: text.navReview,
    title: text.titleReview,
    heading: 'review',
    hint: text.hintReview,
  },
  {
    key: 'studio',
    section: 'work-studio',
    number: '03',
    caption: text.navStudio,
    title: text.titleStudio,
    heading: 'mix-title',
    hint: text.hintStudio,
  },
  {
    key: 'finish',
    section: 'work-finish',
    number: '04',
    caption: text.navFinish,
    title: text.titleFinish,
    heading: 'finish-title',
    hint: text.hintFinish,
  },
];

/** Notices with a target stay longer: the user may want to follow them. */
const noticeMs = { plain: 4200, withTarget: 11000 };
let noticeTimer = 0;
let noticeTarget: WorkspaceKey | null = null;

/** The navigation: one button per workspace; the Layer one carries the layer count. */
export function buildNavigation(): HTMLElement {
  const nav = el('nav', { class: 'workspace-nav', 'aria-label': text.workspaceNav });
  for (const info of workspaces) {
    const button = el(
      'button',
      { type: 'button', class: 'nav-button', 'data-workspace': info.key },
      el('span', { class: 'nav-number', text: info.number }),
      ' ',
      el('span', { class: 'nav-caption', text: info.caption }),
    );
    if (info.key === 'studio') {
      button.id = 'nav-studio';
      button.append(' ', el('span', { id: 'studio-layer-count', class: 'nav-count', hidden: true }));
    }
    button.addEventListener('click', () => setWorkspace(info.key, true, true));
    nav.append(button);
  }
  return nav;
}

/** The page's first Tab stop: past the top bar's controls to the shown workspace's heading. */
export function buildSkipLink(): HTMLElement {
  const link = el('a', { href: '#', class: 'skip-link', text: text.skipToWorkspace });
  link.addEventListener('click', (event) => {
    event.preventDefault();
    const info = workspaces.find((w) => w.key === workspace.page);
    const heading = info ? document.getElementById(info.heading) : null;
    heading?.focus({ preventScroll: true });
    heading?.scrollIntoView({ block: 'start', behavior: 'instant' });
  });
  return link;
}

/** A workspace section with its heading (the focus target) and hint; content is added by its view. */
export function buildWorkspace(key: WorkspaceKey): HTMLElement {
  const info = workspaces.find((w) => w.key === key) as WorkspaceInfo;
  return el(
    'section',
    { id: info.section, class: 'workspace', 'data-workspace-section': key, 'aria-labelledby': info.heading },
    el(
      'header',
      { class: 'workspace-head' },
      el('h2', { id: info.heading, tabindex: -1, text: info.title }),
      el('p', { class: 'workspace-hint', text: info.hint }),
    ),
  );
}

/** The notice panel: results of an action that concern another workspace. */
export function buildNotice(): HTMLElement {
  const open = el('button', {
    type: 'button',
    id: 'work-note-open',
    class: 'notice-open',
    hidden: true,
    text: text.noticeOpenLayer,
  });
  open.addEventListener('click', () => {
    const target = noticeTarget;
    hideNotice();
    if (target) setWorkspace(target, true, true);
  });
  const close = el('button', { type: 'button', class: 'notice-close', 'aria-label': text.noticeDismiss, text: '×' });
  close.addEventListener('click', hideNotice);
  return el(
    'div',
    { id: 'work-note', class: 'work-note', hidden: true },
    el('p', { id: 'work-note-text', role: 'status', 'aria-live': 'polite' }),
    open,
    close,
  );
}

/** The sections and navigation follow the shown workspace; with `jump` the page scrolls to
 *  its remembered place (`remember`) or the top and its heading takes the focus. */
function showWorkspace(name: WorkspaceKey, jump: boolean, remember: boolean): void {
  for (const info of workspaces) {
    const section = document.getElementById(info.section);
    if (section) section.hidden = info.key !== name;
  }
  for (const button of document.querySelectorAll<HTMLElement>('[data-workspace]')) {
    if (button.dataset.workspace === name) button.setAttribute('aria-current', 'page');
    else button.removeAttribute('aria-current');
  }
  if (jump) {
    const stored = workspace.scrollMemory[name];
    window.scrollTo({ top: remember && stored !== null ? stored : 0, left: 0, behavior: 'instant' });
    const info = workspaces.find((w) => w.key === name) as WorkspaceInfo;
    document.getElementById(info.heading)?.focus({ preventScroll: true });
  }
}

export function hideNotice(): void {
  clearTimeout(noticeTimer);
  noticeTimer = 0;
  noticeTarget = null;
  const panel = document.getElementById('work-note');
  if (panel) panel.hidden = true;
}

/** Shows a notice; a target workspace adds the "Open Layer" button. A newer notice replaces an
 *  older one and gets its own full time. */
function showNotice(message: string, target: WorkspaceKey | null): void {
  clearTimeout(noticeTimer);
  const panel = document.getElementById('work-note');
  const line = document.getElementById('work-note-text');
  const open = document.getElementById('work-note-open');
  if (!panel || !line || !open) return;
  line.textContent = message;
  noticeTarget = target;
  open.hidden = target === null;
  panel.hidden = false;
  noticeTimer = window.setTimeout(hideNotice, target ? noticeMs.withTarget : noticeMs.plain);
}

/** The layer count in the Layer navigation button; hidden while there are no layers. */
function updateWorkspaceCounts(): void {
  const count = provider('layerCount')?.() ?? 0;
  const badge = document.getElementById('studio-layer-count');
  if (badge) {
    badge.textContent = String(count);
    badge.hidden = count === 0;
  }
  // The visible number leads the name, as the caption does.
  const number = workspaces.find((w) => w.key === 'studio')?.number ?? '';
  document.getElementById('nav-studio')?.setAttribute('aria-label', `${number} ${text.layerNavName(count)}`);
}

export function initWorkspaces(): void {
  subscribe('workspaceShown', ({ page, jump, remember }) => showWorkspace(page, jump, remember));
  subscribe('notice', ({ message, target }) => showNotice(message, target));
  subscribe('studioChanged', updateWorkspaceCounts);
  updateWorkspaceCounts();
}
