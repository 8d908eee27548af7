// The four workspaces: their sections, the navigation, and the workspace notice.
export { buildNavigation, buildNotice, buildSkipLink, buildWorkspace, initWorkspaces } from './workspaces';
