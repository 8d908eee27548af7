// The reactions' props and movements. A prop is an 8 by 8 picture held up beside the robot;
// a movement moves the whole robot in whole art pixels, one step at a time.

/** Colours the props add to the robot's palette. */
export const robotPropPalette: Readonly<Record<string, string>> = {
  e: '#d8413f', // red
  v: '#5cb85c', // green
  u: '#9a6bd8', // purple
  h: '#8fd3ff', // glass
};

export const robotProps = {
  smoke: ['..gg....', '.glllg..', '..gllgg.', '....glll', '...gllg.', '..glg...', '...g....', '........'],
  sparks: ['y.....y.', '.y...y..', '..yoy...', '.yyoyy..', '..yoy...', '.y...y..', 'y.....y.', '........'],
  coffee: ['..l.l...', '...l.l..', '.kkkkkk.', '.kwwwwkk', '.kwmmwkk', '.kwwwwkk', '..kkkk..', '........'],
  floppy: ['kkkkkkk.', 'kbllbbbk', 'kbllbbbk', 'kbbbbbbk', 'kbwwwwbk', 'kbwwwwbk', 'kkkkkkkk', '........'],
  magnifier: ['.kkkk...', 'khhhhk..', 'khwhhk..', 'khhhhk..', '.kkkkk..', '....kok.', '.....kok', '......kk'],
  paper: ['kkkkkk..', 'kwwwwwk.', 'kwkkwwk.', 'kwwwwwk.', 'kwkkkwk.', 'kwwwwwk.', 'kwwwvwk.', 'kkkkkkk.'],
  umbrella: ['..eeee..', '.eeeeee.', 'eeeeeeee', 'k..k..k.', '...k....', '...k....', '.k.k....', '..k.....'],
  radio: ['......k.', '.....k..', 'kkkkkkkk', 'kddddddk', 'kdwdkkdk', 'kdwdkkdk', 'kddddddk', 'kkkkkkkk'],
  flag: ['kk......', 'keeeee..', 'keewee..', 'keeeee..', 'kk......', 'k.......', 'k.......', 'k.......'],
  hammer: ['.kkkkk..', '.kgggk..', '.kkkkk..', '...n....', '...n....', '...n....', '...n....', '...m....'],
  spring: ['.gggg...', '....g...', '.gggg...', '.g......', '.gggg...', '....g...', '.gggg...', '........'],
  sticker: ['.kkkkkk.', 'kvvvvvvk', 'kvvvvwvk', 'kvwvwvvk', 'kvvwvvvk', 'kvvvvvvk', '.kkkkkk.', '........'],
  ruler: ['tttttttt', 'kktktktk', 'tttttttt', 'tktktktk', 'tttttttt', '........', '........', '........'],
  calculator: ['kkkkkk..', 'kccccck.', 'kkkkkkk.', 'kwkwkwk.', 'kwkwkwk.', 'kwkwkok.', 'kkkkkkk.', '........'],
  teapot: ['...kk...', '..kkkk..', 'kkbbbbkk', 'kbbbbbbk', 'kbbwbbbk', '.kbbbbk.', '..kkkk..', '........'],
  wateringcan: ['.......h', '......h.', 'kkkkkgh.', 'kggggk..', 'kgwggk..', 'kggggk..', 'kkkkkk..', '........'],
  crown: ['y..y..y.', 'yy.yy.yy', 'yyyyyyyy', 'yeyyeyyy', 'yyyyyyyy', 'oooooooo', '........', '........'],
  medal: ['e.....e.', '.e...e..', '..e.e...', '..yyy...', '.yyoyy..', '.yoyoy..', '.yyoyy..', '..yyy...'],
  magnet: ['ee..ee..', 'ee..ee..', 'ee..ee..', 'ee..ee..', 'eeeeee..', '.eeee...', 'll..ll..', '........'],
  balloon: ['..uuu...', '.uwuuu..', '.uuuuu..', '.uuuuu..', '..uuu...', '...k....', '....k...', '...k....'],
  telescope: ['......kk', '....kkbk', '..kkbbk.', 'kkbbbk..', 'kbbkk...', '.kk.k...', '...k.k..', '..k...k.'],
  crystalball: ['..kkkk..', '.kuhuuk.', 'kuhuuuuk', 'kuuuuuuk', '.kuuuuk.', '..kkkk..', '.kmmmmk.', '.kkkkkk.'],
  fishing: ['n.......', '.n......', '..n....k', '...n...k', '....n..k', '.....n.k', '......nk', '....kkok'],
  kite: ['...e....', '..eee...', '.eeyee..', 'eeeyeee.', '.eeyee..', '..eee...', '...ek...', '.....k.k'],
  compass: ['..kkkk..', '.kwwwwk.', 'kwwewwwk', 'kwwewwwk', 'kwwkwwwk', 'kwwkwwwk', '.kwwwwk.', '..kkkk..'],
  accordion: ['kkkkkkkk', 'keklklek', 'keklklek', 'keklklek', 'keklklek', 'kkkkkkkk', '........', '........'],
  hourglass: ['kkkkkkk.', '.ktttk..', '..ktk...', '...k....', '..kyk...', '.kyyyk..', 'kkkkkkk.', '........'],
  gong: ['k......k', 'kkkkkkkk', 'k.oooo.k', 'k.oyoo.k', 'k.oooo.k', 'k.oooo.k', 'k......k', 'k......k'],
  suitcase: ['..kkk...', '..k.k...', 'kkkkkkkk', 'knnnnnnk', 'kttttttk', 'knnnnnnk', 'kkkkkkkk', '........'],
  binoculars: ['.kk..kk.', 'kddkkddk', 'kddkkddk', 'kddk.ddk', 'khhk.hhk', '.kk...kk', '........', '........'],
  eraser: ['........', '..kkkkkk', '.kpppwwk', 'kpppwwk.', 'kkkkkk..', '........', '........', '........'],
  roller: ['kkkkkkk.', 'kbbbbbk.', 'kkkkkkk.', '...k....', '...k....', '...n....', '...n....', '...n....'],
  stapler: ['........', '.kkkkkkk', 'kdddddkk', 'kkkkkkk.', 'kgggggk.', 'kkkkkkkk', '........', '........'],
  abacus: ['kkkkkkkk', 'k.eo.e.k', 'kkkkkkkk', 'k.o.eo.k', 'kkkkkkkk', 'k.eoe..k', 'kkkkkkkk', '........'],
  trophy: ['yyyyyyy.', 'oyyyyyo.', 'o.yyy.o.', '..yyy...', '...y....', '..yyy...', '.ooooo..', '........'],
  zed: ['........', '.bbbb...', '...b....', '..b.....', '.bbbb...', '.....bb.', '......b.', '.....bb.'],
} as const satisfies Record<string, readonly string[]>;

export type RobotPropName = keyof typeof robotProps;

/** Movements: each is one cycle of offsets in art pixels. */
export const robotMoves = {
  still: [{ dx: 0, dy: 0 }],
  bob: [
    { dx: 0, dy: 0 },
    { dx: 0, dy: -1 },
  ],
  nod: [
    { dx: 0, dy: 0 },
    { dx: 0, dy: 1 },
    { dx: 0, dy: 0 },
    { dx: 0, dy: 1 },
  ],
  sway: [
    { dx: 0, dy: 0 },
    { dx: -1, dy: 0 },
    { dx: 0, dy: 0 },
    { dx: 1, dy: 0 },
  ],
  wobble: [
    { dx: -1, dy: 0 },
    { dx: 1, dy: -1 },
    { dx: -1, dy: 0 },
    { dx: 1, dy: 0 },
  ],
  shake: [
    { dx: -1, dy: 0 },
    { dx: 1, dy: 0 },
  ],
  hop: [
    { dx: 0, dy: 0 },
    { dx: 0, dy: -2 },
    { dx: 0, dy: -3 },
    { dx: 0, dy: -1 },
  ],
  duck: [
    { dx: 0, dy: 0 },
    { dx: 0, dy: 2 },
    { dx: 0, dy: 2 },
    { dx: 0, dy: 0 },
  ],
  stomp: [
    { dx: 0, dy: 0 },
    { dx: 0, dy: -1 },
    { dx: 1, dy: 1 },
    { dx: -1, dy: 0 },
  ],
  tiptoe: [
    { dx: 0, dy: -1 },
    { dx: 1, dy: -1 },
    { dx: 2, dy: -1 },
    { dx: 1, dy: -1 },
  ],
} as const satisfies Record<string, readonly { dx: number; dy: number }[]>;

export type RobotMoveName = keyof typeof robotMoves;

/** Each reaction's prop (none for a movement alone) and movement, by reaction key. */
export const robotReactionArt: Readonly<Record<string, { prop?: RobotPropName; move: RobotMoveName }>> = {
  bob: { move: 'bob' },
  sway: { move: 'sway' },
  smoke: { prop: 'smoke', move: 'shake' },
  sparks: { prop: 'sparks', move: 'wobble' },
  nod: { move: 'nod' },
  stare: { move: 'still' },
  wobble: { move: 'wobble' },
  duck: { move: 'duck' },
  wink: { move: 'bob' },
  yawn: { prop: 'zed', move: 'nod' },
  stomp: { move: 'stomp' },
  hop: { move: 'hop' },
  coffee: { prop: 'coffee', move: 'nod' },
  floppy: { prop: 'floppy', move: 'shake' },
  freeze: { move: 'still' },
  search: { prop: 'magnifier', move: 'sway' },
  print: { prop: 'paper', move: 'bob' },
  umbrella: { prop: 'umbrella', move: 'still' },
  radio: { prop: 'radio', move: 'wobble' },
  flag: { prop: 'flag', move: 'sway' },
  repair: { prop: 'hammer', move: 'stomp' },
  spring: { prop: 'spring', move: 'hop' },
  label: { prop: 'sticker', move: 'bob' },
  tiptoe: { move: 'tiptoe' },
  'extra-ruler': { prop: 'ruler', move: 'bob' },
  'extra-magnifier': { prop: 'magnifier', move: 'still' },
  'extra-calculator': { prop: 'calculator', move: 'stomp' },
  'extra-teapot': { prop: 'teapot', move: 'sway' },
  'extra-wateringcan': { prop: 'wateringcan', move: 'nod' },
  'extra-crown': { prop: 'crown', move: 'bob' },
  'extra-medal': { prop: 'medal', move: 'hop' },
  'extra-magnet': { prop: 'magnet', move: 'shake' },
  'extra-balloon': { prop: 'balloon', move: 'wobble' },
  'extra-telescope': { prop: 'telescope', move: 'still' },
  'extra-crystalball': { prop: 'crystalball', move: 'wobble' },
  'extra-fishing': { prop: 'fishing', move: 'duck' },
  'extra-kite': { prop: 'kite', move: 'sway' },
  'extra-compass': { prop: 'compass', move: 'wobble' },
  'extra-accordion': { prop: 'accordion', move: 'sway' },
  'extra-hourglass': { prop: 'hourglass', move: 'nod' },
  'extra-gong': { prop: 'gong', move: 'shake' },
  'extra-suitcase': { prop: 'suitcase', move: 'tiptoe' },
  'extra-binoculars': { prop: 'binoculars', move: 'still' },
  'extra-eraser': { prop: 'eraser', move: 'stomp' },
  'extra-roller': { prop: 'roller', move: 'sway' },
  'extra-stapler': { prop: 'stapler', move: 'stomp' },
  'extra-abacus': { prop: 'abacus', move: 'nod' },
  'extra-trophy': { prop: 'trophy', move: 'hop' },
};

/** Steps a reaction's movement makes over its running time: about four a second. */
export const robotMoveStepMs = 250;

/** The offset of `move` at `elapsedMs` into a reaction running `motionMs`; rest once it ends. */
export function robotMoveAt(move: RobotMoveName, elapsedMs: number, motionMs: number): { dx: number; dy: number } {
  const steps = robotMoves[move];
  if (!(elapsedMs >= 0) || !(elapsedMs < motionMs)) return { dx: 0, dy: 0 };
  return steps[Math.floor(elapsedMs / robotMoveStepMs) % steps.length];
}
