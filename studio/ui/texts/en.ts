// The English edition's texts. The Japanese table (ja.ts) has the same keys; a text that
// needs values is a function so that each language can place them where its grammar wants.

export const en = {
  documentTitle: 'Vantorel Plinkwell',
  coreMissing: 'The sound engine could not start. Reload the page to try again.',

  // Workspaces and navigation
  workspaceNav: 'Workspace',
  navMake: 'Create',
  navReview: 'Compare & Edit',
  navStudio: 'Layer',
  navFinish: 'Finish',
  titleMake: 'Create',
  titleReview: 'Compare & Edit',
  titleStudio: 'Layer',
  titleFinish: 'Finish',
  hintMake: 'Make some sounds, then play them from the top bar or the latest candidates panel.',
  hintReview: 'Compare waveforms, keep a favorite, edit, or save as WAV.',
  hintStudio: 'Combine layers into a single sound effect.',
  hintFinish: 'Review and export a mix, or build a matched set of game UI sounds.',
  layerNavName: (count: number) => (count > 0 ? `Layer ${count} layers` : 'Layer'),

  // Notice
  noticeOpenLayer: 'Open Layer',
  noticeDismiss: 'Dismiss notification',

  // Dock and last action
  dockCaption: 'Audition',
  dockPlayName: (letter: string) => `Play candidate ${letter} in the top bar`,
  stopAll: 'Stop all playback',
  setLabelTitle: 'Current candidate set',
  stateLetterPlaying: (letter: string) => `${letter} playing`,
  stateOtherPlaying: 'Another sound is playing',
  stateLetterPlayed: (letter: string) => `${letter} played`,
  stateNotPlayed: 'Not played',
  volumeTitle: 'Applies to audition playback only. WAV export levels are unchanged.',
  volumeLong: 'Preview volume',
  volumeShort: 'Volume',
  lastAction: 'Last action',

  // Themes (theme choice in the header)
  themeCaption: 'Theme',

  // Player
  playbackStopped: 'Playback stopped.',
  playbackFinished: 'Playback finished.',
  playing: 'Playing: ',
  playbackFailed: 'Playback failed. Check your browser audio settings.',
  playIdle: '\u25B6\uFE0E Play',
  playStop: '■ Stop',

  // Descriptions and cards
  layerMix: 'Layer mix',
  referenceAudio: 'Reference audio',
  candidateLabel: (letter: string) => `Candidate ${letter}`,
  keepLabel: (position: number) => `Keep ${position}`,
  variationSourceSuffix: ' · Variation source',
  cardPlayName: (label: string) => `${label}: play`,
  cardSaveName: (label: string) => `${label}: save as WAV`,
  cardKeep: '☆ Keep',
  cardKept: 'Kept',
  cardKeepName: (label: string) => `${label}: keep`,
  cardEdit: 'Edit',
  cardEditName: (label: string) => `${label}: edit`,
  cardAddLayer: '＋ Add layer',
  cardAddLayerName: (label: string) => `${label}: add to layers`,
  saveWav: '↓ WAV',
  waveScale: (ms: number) => `Shared time scale: 0–${ms} ms`,
  wavRequested: 'WAV download requested.',

  // Compare & Edit
  candidatesHeading: 'Candidates A / B / C',
  backToCreate: 'Back to Create',
  toFinish: 'UI Sets & Finish',
  modeNew: 'New sounds',

  // Sound shelf panel
  shelfHeading: '★ Sound Shelf',
  shelfCount: (count: number) => `${count} / 24`,
  similar: 'Generate 3 variations',
  shelfEmpty: 'Click “☆ Keep” on the sound you want to retain.',
  shelfNote: 'Up to 24 sounds. Select one as the source for variations.',
  variantMode: 'Variation style',
  variantWide: 'Make bold changes',
  variantNear: 'Keep rhythm and pitch',
  variation: 'Variation amount',

  // Maker
  makerHeading: 'Generate by purpose',
  kind: 'Purpose',
  voice: 'Synthesis',
  pitch: 'Pitch',
  length: 'Duration',
  patternMode: 'Sound pattern',
  auto: 'Auto',
  pitchReadout: (st: number) => `${st > 0 ? '+' : ''}${st} st`,
  percent: (value: number) => `${value}%`,
  voiceAutoHint: 'Creates three sounds with different synthesis methods, including classic waveforms.',
  patternAutoOption: 'Auto: 3 different patterns',
  patternGroups: ['Basic', 'Pauses, repeats, echoes', 'Pitch motion and overlap'],
  patternCount: (count: number) => `${count} patterns`,
  patternInfoAutoPurpose:
    'Each generation picks one purpose and creates three variations. Choose a purpose to pick a specific pattern.',
  patternInfoAuto: 'Hear three patterns at a time before any repeat.',
  patternEvents: (count: number) => `${count} events`,
  patternOverlap: 'Overlapping sounds',
  patternLongPause: 'Long pause',
  patternJoin: ' · ',
  generate: 'Generate 3 new sounds',
  generateNote: 'Auto mode gives you three different patterns to compare.',
  settingsChanged: 'Settings changed. Generate 3 new sounds to hear them.',
  newSetStatus: (batch: string, purpose: string) => `New set ${batch}：${purpose}: three sounds generated.`,
  keptUnchanged: ' Your kept sound is unchanged.',

  // Create: the latest three
  makeAudition: 'Play the latest 3 sounds',
  saveInReview: 'Save WAV in Compare & Edit',
  makeAuditionHint: 'Same candidates and volume as the top bar.',
  makePlayName: (letter: string) => `Play candidate ${letter} from Create`,
  makeKeep: '☆ Keep',
  makeKept: 'Kept',
  makeKeepName: (letter: string) => `Candidate ${letter}: keep`,
  makeEdit: 'Edit',
  makeEditName: (letter: string) => `Candidate ${letter}: edit`,
  makeLayer: '＋ Layer',
  makeLayerName: (letter: string) => `Candidate ${letter}: add to layers`,

  // WAV export settings
  exportShortcut: (label: string) => `WAV settings · ${label}`,
  exportKicker: 'WAV EXPORT',
  exportHeading: 'WAV export settings',
  exportClose: 'Close WAV settings',
  exportRate: 'Sample rate',
  exportDepth: 'Bit depth',
  exportRateOptions: ['8 kHz', '11.025 kHz', '22.05 kHz', '32 kHz', '44.1 kHz', '48 kHz', '96 kHz'],
  exportDepthOptions: ['8-bit PCM', '16-bit PCM', '24-bit PCM', '32-bit Float'],
  exportNote:
    'Applies to WAV export. If a UI set is peak-normalized, its preview gain also follows the export sample rate. Single sounds are mono. Mixes and their UI sets use the output chosen in Layer.',
  exportReset: 'Reset to 48 kHz / 24-bit PCM',
  exportApply: 'Apply',

  // Storage warnings
  backupConflict:
    'Autosave stopped here to protect a recovery record from another tab. Save any work you need as WAV or a project.',
  backupUnavailable: 'Recovery storage is unavailable. Save any work you need as WAV or a project.',

  // ---- Sound shelf, variations, candidate history and dice ----
  basisUse: 'Use for variations',
  basisSelected: 'Selected',
  keptRemove: 'Remove',
  keptRemoveName: 'Remove kept sound',
  favoriteOption: 'Selected kept sound',
  shelfGroup: 'Sound shelf',
  keepOption: (position: number, description: string) => `Keep ${position} · ${description}`,
  modeVariations: 'From kept sound',
  variationsWideStatus: 'Pitch, duration, rhythm, and synthesis have changed. The original is still kept.',
  variationsNearStatus: 'Timing and pitch are preserved; the timbre is different. The original is still kept.',
  previous3: '↶ Previous 3',
  next3: '↷ Next 3',
  previous3Title: 'Restores the previous candidates without changing kept sounds or layers.',
  next3Title: 'Move forward to the next generated set.',
  inspirationSummary: (mode: string) => `${mode}: Play A, B, and C in the top bar.`,
  diceKicker: 'RANDOM DISCOVERY',
  diceTitle: 'Roll the dice',
  diceScope: 'Randomize',
  diceScopeAll: 'Any purpose',
  diceScopeLocked: 'Keep selected purpose',
  diceRoll: 'Roll dice',
  diceIntro: 'Get three different sounds by changing purpose, timbre, pitch, and duration.',
  diceRolling: 'Rolling the dice…',
  diceRobotRolling: 'Raruvazud VQ is rolling the dice…',
  diceStopped: 'Stopped the dice because another generator was used.',
  modeDice: 'From the dice',
  diceSetStatus: 'Three random sounds. Your kept sound and controls are unchanged.',
  diceRolled: (face: number, parts: { letter: string; purpose: string; voice: string }[]) =>
    `Rolled ${face}：${parts.map((p) => `${p.letter} ${p.purpose} · ${p.voice}`).join(' / ')}`,
};

export type Texts = typeof en;
