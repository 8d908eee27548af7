// The labels of the compact play buttons (the dock and Create's rows): idle and playing.
export const dockIdleLabel = (letter: string) => `\u25B6\uFE0E ${letter}`;
export const dockPlayingLabel = (letter: string) => `■ ${letter}`;
