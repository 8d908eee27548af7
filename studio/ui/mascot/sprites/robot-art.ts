// The Junkbot's pixel art as data: one palette and the parts every pose is built from.
// Each part is a grid of palette keys, one string a row; "." is transparent.

/** Palette keys and their colours. */
export const robotPalette: Readonly<Record<string, string>> = {
  k: '#1a1a22', // outline
  d: '#575f6e', // dark metal
  g: '#8b95a6', // metal
  l: '#c9d1dc', // light metal
  w: '#f2f4f7', // highlight
  s: '#17302f', // screen
  c: '#6ff2c8', // screen glow
  r: '#a4512c', // rust
  o: '#f09a3a', // orange lamp
  y: '#ffe066', // bulb
  t: '#d8c07a', // tape
  n: '#b07a42', // cardboard
  m: '#7a5128', // cardboard shade
  b: '#4f7fd6', // headphones
  p: '#ef6f8f', // blush
  a: '#ff8a4a', // angry glow
};

export type RobotPartName =
  | 'antennaOn'
  | 'antennaTilt'
  | 'antennaOff'
  | 'head'
  | 'neck'
  | 'body'
  | 'armLeftDown'
  | 'armRightDown'
  | 'armLeftUp'
  | 'armRightUp'
  | 'legsStand'
  | 'legsStepLeft'
  | 'legsStepRight'
  | 'legsSit'
  | 'headphones'
  | 'note'
  | 'zed'
  | 'question'
  | 'spark'
  | 'boxOpen'
  | 'boxClosed'
  | 'boxTaped'
  | 'tapeRoll';

export const robotParts: Readonly<Record<RobotPartName, readonly string[]>> = {
  antennaOn: ['..o..', '.oyo.', '..g..', '...g.'],
  antennaTilt: ['...o.', '..oyo', '...g.', '..g..'],
  antennaOff: ['..d..', '.dgd.', '..g..', '...g.'],
  head: [
    '.kkkkkkkkkkkkkk.',
    'kwlllltlllllllgk',
    'klkkkkkkkkkkkkdk',
    'klkssssssssssk' + 'gk',
    'klkssssssssssk' + 'gk',
    'kdkssssssssssk' + 'dk',
    'klkssssssssssk' + 'gk',
    'klkssssssssssk' + 'gk',
    'klkkkkkkkkkkkkdk',
    'kgldkdkdkdlllrgk',
    '.kkkkkkkkkkkkkk.',
  ],
  neck: ['kddk'],
  body: [
    'kkkkkkkkkkkkkk',
    'kwllllllllllgk',
    'klkkkkkllkkkgk',
    'klkyockllkwkgk',
    'klkkkkkllkkkgk',
    'kllrrllltltlgk',
    'kllrllllltllgk',
    'kllllllltltlgk',
    'kkkkkkkkkkkkkk',
  ],
  armLeftDown: ['kgk', 'kdk', 'kgk', 'kdk', 'kgk', 'k.k'],
  armRightDown: ['kgk', 'kdk', 'kgk', 'kdk', 'kok', 'kkk'],
  armLeftUp: ['k.k', 'kgk', 'kdk', 'kgk', 'kdk', 'kgk'],
  armRightUp: ['kkk', 'kok', 'kgk', 'kdk', 'kgk', 'kdk'],
  legsStand: ['...kgk..kgk...', '...kdk..kdk...', '..kgggk.kook..', '..kkkkk.kkkk..'],
  legsStepLeft: ['...kgk..kgk...', '..kgggk.kdk...', '..kkkkk.kook..', '........kkkk..'],
  legsStepRight: ['...kgk..kgk...', '...kdk..kook..', '..kgggk.kkkk..', '..kkkkk.......'],
  legsSit: ['.kgggk..kook..', '.kkkkk..kkkk..'],
  headphones: [
    '...kkkkkkkkkkkk...',
    '..kbbbbbbbbbbbbk..',
    '.kbk..........kbk.',
    'kbbk..........kbbk',
    'kbbk..........kbbk',
    'kbbk..........kbbk',
    '.kk............kk.',
  ],
  note: ['..yy', '..y.', '..y.', 'yyy.', 'yy..'],
  zed: ['bbb', '..b', '.b.', 'b..', 'bbb'],
  question: ['.yy.', 'y..y', '...y', '..y.', '....', '..y.'],
  spark: ['.y.', 'yoy', '.y.'],
  boxOpen: [
    'kk........kk',
    'knk......knk',
    'kkkkkkkkkkkk',
    'knnnnnnnnnnk',
    'knnnnnnnnnnk',
    'knnnmmmmnnnk',
    'knnnnnnnnnnk',
    'kkkkkkkkkkkk',
  ],
  boxClosed: [
    '............',
    'kkkkkkkkkkkk',
    'knnnnnknnnnk',
    'knnnnnknnnnk',
    'knnnnnnnnnnk',
    'knnnmmmmnnnk',
    'knnnnnnnnnnk',
    'kkkkkkkkkkkk',
  ],
  boxTaped: [
    '............',
    'kkkkkkkkkkkk',
    'knnnnttnnnnk',
    'knnnnttnnnnk',
    'knnnnttnnnnk',
    'knnnmmmmnnnk',
    'knnnnnnnnnnk',
    'kkkkkkkkkkkk',
  ],
  tapeRoll: ['.kkk.', 'ktttk', 'ktkt' + 'k', 'ktttk', '.kkk.'],
};

/** The faces on the head's screen (10 by 5, drawn at the screen's top-left corner). */
export type RobotFace = 'neutral' | 'smug' | 'wink' | 'panic' | 'dizzy' | 'blank' | 'sleep' | 'angry' | 'think';

export const robotFaces: Readonly<Record<RobotFace, readonly string[]>> = {
  neutral: ['..........', '.cc....cc.', '.cc....cc.', '..........', '...cccc...'],
  smug: ['..........', '.ccc..ccc.', '.cc....cc.', '........c.', '...ccccc..'],
  wink: ['..........', '.cc....c..', '.cc...c.c.', '..c....c..', '...cccc...'],
  panic: ['ccc....ccc', 'cwc....cwc', 'ccc....ccc', '....cc....', '....cc....'],
  dizzy: ['c.c....c.c', '.c......c.', 'c.c....c.c', '...c...c..', '..c.c.c.c.'],
  blank: ['..........', '..c....c..', '..........', '..........', '...cccc...'],
  sleep: ['..........', '..........', '.ccc..ccc.', '..........', '....cc....'],
  angry: ['.a......a.', '..a....a..', '.aa....aa.', '...aaaa...', '..a....a..'],
  think: ['..........', '.cc....cc.', '..........', '..........', '.c..c..c..'],
};

/** Where the face goes inside the head part. */
export const robotScreenOffset = { x: 3, y: 3 } as const;
