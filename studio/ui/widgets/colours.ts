// Fixed colours of sounds on screen.

/** candidates A, B, C */
export const colors = ['#c6f281', '#72d9b8', '#a3c1ff'] as const;
/** kept sounds: shelf cards, their editor ink, the mix M */
export const keptColour = '#efcc86';
export const letters = ['A', 'B', 'C'] as const;
