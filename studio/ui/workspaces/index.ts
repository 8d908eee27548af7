// The four workspaces: their sections, the navigation, and the workspace notice.
export { buildNavigation, buildNotice, buildWorkspace, initWorkspaces } from './workspaces';
