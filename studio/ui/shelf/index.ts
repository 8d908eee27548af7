// The sound shelf's view and "Generate 3 variations". The shelf's rows live in state/shelf.ts.
export { buildShelfPanel, initShelf } from './shelf';
