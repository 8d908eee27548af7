// The matched UI sound set of Finish. Members play under "family-" + index.
import { provide, provideSound, subscribe } from '../../state/events';
import { stop, activeKey } from '../widgets/player';
import { familyPreview } from './level';
import {
  buildFamilySection, drawFamily, familyFromMix, renderFamilyCards, restoredFamily, syncFamilyLevel, syncFamilyReference,
  updateFamilyMixChoice,
} from './section';

export { buildFamilySection };

export function initFamily(): void {
  provideSound('family-', (key) => familyPreview(Number(key.slice('family-'.length))));
  subscribe('uiSetChanged', ({ cause }) => {
    if (cause === 'restore') restoredFamily();
    else if (cause === 'level') {
      syncFamilyLevel();
      drawFamily();
    } else renderFamilyCards();
  });
  subscribe('referenceChanged', syncFamilyReference);
  subscribe('exportSettingsChanged', () => {
    if (activeKey()?.startsWith('family-')) stop();
    syncFamilyLevel();
    drawFamily();
  });
  subscribe('repaint', drawFamily);
  provide('buildUiSetFromMix', familyFromMix);
  provide('updateFamilyMixChoice', updateFamilyMixChoice);
  subscribe('workspaceShown', updateFamilyMixChoice);
  subscribe('mixChanged', updateFamilyMixChoice);
  updateFamilyMixChoice();
  syncFamilyReference();
}
