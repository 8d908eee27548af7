// The top bar over every workspace: brand, navigation, theme, the dock and the last-action line.
export { buildTopBar, initTopBar } from './top-bar';
export { applyTheme } from './theme-control';
