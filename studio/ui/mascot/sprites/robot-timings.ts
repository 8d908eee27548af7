// The Junkbot's fixed timings, in ms. Everything else about its movement is free, but all of
// it advances in whole steps like pixel art, never by smooth interpolation.
export const robotTimings = {
  /** The card's guess motion: a clank of this length. */
  guessClankMs: 560,
  /** After this long in the guess motion the reaction's face shows and its prop starts. */
  guessRevealMs: 510,
  /** The reaction's own movement when the reaction names no other length (1700..3200). */
  reactionMotionMs: 2250,
  /** The speech bubble comes in over this long. */
  bubbleInMs: 760,
  /** The patrol's surprised leap when the card is offered mid-walk. */
  patrolLeapMs: 480,
  /** The leap rises by up to this many CSS pixels, shrinks to this scale and fades out. */
  patrolLeapRisePx: 13,
  patrolLeapScale: 0.55,
  /** Rest between two passes of the patrol. */
  patrolRestMs: 920,
  /** The packing scene and the floating robot clear after this long. */
  shippingMs: 1500,
  /** Departure after "I didn’t call": fading, or at once when motion is paused or reduced. */
  departMs: 825,
  departStillMs: 575,
} as const;
