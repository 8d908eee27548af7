// "Design from sound traits" in Create: the reference zone, the eight trait selectors with
// their Variation, and the two designers. The reference plays under the key "reference".
import type { Entry } from '../../state/entry';
import { provide, provideSound, subscribe } from '../../state/events';
import { reference, referenceJob } from '../../state/reference';
import { workPart } from '../../state/work-record';
import { text } from '../texts';
import { el } from '../widgets/dom';
import { buildTraitControls, initTraitControls, restoreTraitControls, syncLayerButton } from './traits';
import { buildReferenceZone, loadReference, refreshRef, showRestoredReference } from './zone';

export function buildTraitPanel(): HTMLElement {
  return el(
    'section',
    { class: 'panel trait-panel', 'aria-labelledby': 'trait-title' },
    el('p', { class: 'kicker', text: text.traitKicker }),
    el('h3', { id: 'trait-title', class: 'panel-title', text: text.traitTitle }),
    buildReferenceZone(),
    ...buildTraitControls(),
  );
}

/** The stored clip as a playable sound; it carries no recipe and is never rendered. */
function referenceSound(): Entry | null {
  return reference.referenceEntry as unknown as Entry | null;
}

export function initTraitPanel(): void {
  initTraitControls();
  provide('loadReference', loadReference);
  provide('referenceBusy', () => referenceJob.referenceLoading);
  provideSound('reference', referenceSound);
  subscribe('repaint', () => {
    if (reference.referenceEntry) refreshRef();
  });
  subscribe('workspaceShown', syncLayerButton);
  subscribe('referenceChanged', ({ cause }) => {
    if (cause === 'restore') showRestoredReference();
  });
  // The selectors take the carried traits after the controls are back.
  workPart('referenceView', { restore: { traits: () => restoreTraitControls(reference.traits) } });
}
