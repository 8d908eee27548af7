// What the robot's places know of each other: the card's state, whether the dice robot rolls,
// and the hooks each place registers so that another can ask it to react (the places never
// import one another).
export type CardState = 'hidden' | 'awaiting' | 'result' | 'departing';

export const scene = {
  card: 'hidden' as CardState,
  diceRolling: false,
  /** a sound plays (the playback marker says so) */
  playing: false,
};

type Hook = () => void;

export const hooks = {
  /** The patrol re-evaluates whether it walks. */
  patrolEvaluate: (() => undefined) as Hook,
  /** The card was offered: a walking patrol leaps and leaves. */
  patrolCalled: (() => undefined) as Hook,
  /** Every place takes or leaves its listening pose. */
  refreshListening: (() => undefined) as Hook,
  /** Stops the dice roll as cancelled (the dice register it). */
  stopDice: (() => undefined) as Hook,
};
