// Compare & Edit's candidate cards and the review status line.
export { buildReview, initReview } from './review';
