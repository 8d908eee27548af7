// The four workspaces' keys, in navigation order.
export type WorkspaceKey = 'make' | 'review' | 'studio' | 'finish';
export const workspaceKeys: readonly WorkspaceKey[] = ['make', 'review', 'studio', 'finish'];

export function isWorkspace(name: unknown): name is WorkspaceKey {
  return typeof name === 'string' && (workspaceKeys as readonly string[]).includes(name);
}
