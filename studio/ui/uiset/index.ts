// The matched UI sound set of Finish. Members play under "family-" + index.
import { provide, provideSound, subscribe } from '../../state/events';
import { setField } from '../../state/fields';
import { storedFamilySource, workPart } from '../../state/work-record';
import { stop, activeKey } from '../widgets/player';
import { familyPreview } from './level';
import {
  buildFamilySection,
  drawFamily,
  familyFromMix,
  nameFamilyMembers,
  renderFamilyCards,
  restoredFamily,
  syncFamilyLevel,
  syncFamilyReference,
  updateFamilyMixChoice,
} from './section';

export { buildFamilySection };

export function initFamily(): void {
  provideSound('family-', (key) => familyPreview(Number(key.slice('family-'.length))));
  subscribe('uiSetChanged', ({ cause }) => {
    if (cause === 'restore') nameFamilyMembers();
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
  // After mix M is shown: the source (the mix choice is offered by then), the reference
  // state, the cards and the count.
  workPart('uiSetView', {
    restore: {
      finishView(s) {
        const source = storedFamilySource(s);
        if (source !== null) setField('family-source', source);
        syncFamilyReference();
        restoredFamily();
      },
    },
  });
  provide('buildUiSetFromMix', familyFromMix);
  provide('updateFamilyMixChoice', updateFamilyMixChoice);
  subscribe('workspaceShown', updateFamilyMixChoice);
  subscribe('mixChanged', updateFamilyMixChoice);
  updateFamilyMixChoice();
  syncFamilyReference();
}
