// Create's maker panel ("Generate by purpose") and its "Play the latest 3 sounds" rows.
export { broad, buildMaker, initMaker } from './maker';
export { buildMakeAudition, initMakeAudition } from './make-audition';
