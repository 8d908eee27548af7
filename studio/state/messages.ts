// The three message channels of the studio: the review status line, the studio status line
// and the workspace notice. State functions report through these; the views that own the
// lines subscribe to `status` and `notice`.
import { noteActivity } from './activity';
import { emit } from './events';
import type { WorkspaceKey } from './workspace';

/** Replaces the review status line. */
export function say(message: string): void {
  emit('status', { line: 'review', message });
}

/** Replaces the studio status line. */
export function studioSay(message: string): void {
  emit('status', { line: 'studio', message });
}

/** Shows a notice (logged without a restore point); a target workspace adds the button that
 *  opens it. */
export function workspaceNotice(message: string, target: WorkspaceKey | null = null): void {
  noteActivity(message, true, false);
  emit('notice', { message, target });
}
