// Plugs the candidate history into the top bar's refreshers.
import { seams } from '../seams';
import { updateCandidateUndo } from './candidate-sets';

export function initHistory(): void {
  seams.updateCandidateUndo = updateCandidateUndo;
  updateCandidateUndo();
}
