// Which workspace is shown and the remembered scroll position of each (`page`,
// `scrollMemory`). Changed only by `setWorkspace`, which emits `workspaceShown`.
import { emit } from './events';
import { isWorkspace, type WorkspaceKey } from './workspace-keys';
import type { ReadonlySlice } from './readonly';

export { isWorkspace, workspaceKeys, type WorkspaceKey } from './workspace-keys';

const workspace = {
  page: 'make' as WorkspaceKey,
  scrollMemory: { make: null, review: null, studio: null, finish: null } as Record<WorkspaceKey, number | null>,
};
const workspaceView: ReadonlySlice<typeof workspace> = workspace;
export { workspaceView as workspace };

/** Shows a workspace; with `jump` its view scrolls to the remembered place (`remember`) or the
 *  top and focuses its heading. The page left behind remembers the current scroll position. */
export function setWorkspace(name: string, jump = true, remember = false): void {
  if (!isWorkspace(name)) return;
  if (name !== workspace.page) {
    workspace.scrollMemory[workspace.page] = window.scrollY;
    workspace.page = name;
  }
  emit('workspaceShown', { page: name, jump, remember });
}

/** Takes the carried remembered scroll positions (finite numbers or null per workspace).
 *  Nothing shows them until a workspace is shown again, so no event. */
export function restoreScrollMemory(carried: unknown): void {
  const stored = (carried ?? {}) as Record<string, unknown>;
  for (const key of Object.keys(workspace.scrollMemory) as WorkspaceKey[]) {
    const value = stored[key];
    workspace.scrollMemory[key] = typeof value === 'number' && Number.isFinite(value) ? value : null;
  }
}
