// The layer studio: its view, its providers for the other workspaces and its playback keys.
import { provide, provideSound, subscribe } from '../../state/events';
import { studio, type Studio } from '../../state/studio';
import { workPart } from '../../state/work-record';
import { addDesignLayers, addToStudio, applyToLayer } from './actions';
import { designGroupEntry, forgetRenders, invalidate, layerAudition, mixOf, shownName, studioEntry } from './mixer';
import { arrangementAudition } from './shelf';
import { layerSwatch } from './swatches';
import { drawStudio, refreshMix, renderStudio, syncRandomStack, updateHistoryButtons } from './view';

export { buildLayerStudio } from './view';
export { liveMix, mixOf, mixValueOf, mixWav } from './mixer';

export function initLayerStudio(): void {
  // A carried studio starts with no kept renders: they go as the studio is taken, before M
  // is rendered again from its settings; the view is rebuilt once the document is in place.
  workPart('layerView', { restore: { studio: forgetRenders } });
  subscribe('studioChanged', ({ cause }) => {
    // A name renders nothing: the mix, its kept renders and what plays stay as they are.
    if (cause === 'rename') {
      updateHistoryButtons();
      return;
    }
    invalidate();
    if (cause === 'quiet') refreshMix();
    else renderStudio();
    // A restored work state shows its composition's chips again when they were on show.
    if (cause === 'restore' && studio.stackActive && studio.studio.layers.length) syncRandomStack('restored');
  });
  subscribe('status', ({ line, message }) => {
    if (line !== 'studio') return;
    const node = document.getElementById('studio-status');
    if (node) node.textContent = message;
  });
  subscribe('layerDeal', ({ outgoing }) => {
    syncRandomStack('built', outgoing);
    updateHistoryButtons();
  });
  subscribe('repaint', drawStudio);
  provide('addToStudio', addToStudio);
  provide('layerCount', () => studio.studio.layers.length);
  provide('addDesignLayers', addDesignLayers);
  provide('mixOfSettings', (settings) => mixOf(settings as Studio, 'mix-review'));
  provide('studioLayerInfo', (id) => {
    const at = studio.studio.layers.findIndex((l) => l.id === id);
    return at < 0 ? null : { name: shownName(studio.studio.layers[at]), swatch: layerSwatch(at) };
  });
  provide('layerAudition', (id, recipe) => layerAudition(id, recipe));
  provide('applyToLayer', applyToLayer);
  provideSound('studio', () => studioEntry());
  provideSound('design-group', () => designGroupEntry());
  provideSound('layer-only-', (key) => layerAudition(key.slice('layer-only-'.length)));
  provideSound('mix-keep-', arrangementAudition);
  renderStudio();
}
