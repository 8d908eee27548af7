// The document's side of the host page: the studio api handed over in `ready`, the language
// button, and the activity history the host page keeps.
export { buildLanguageSwitch, switchLanguage } from './language-switch';
export { initAutosaveTrigger, studioApi } from './studio-api';
export { initTimeline } from './timeline';
