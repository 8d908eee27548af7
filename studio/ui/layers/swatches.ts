// Layer colours: the colour follows the position, not the layer.
export const layerSwatches = [
  '#c6f281',
  '#72d9b8',
  '#a3c1ff',
  '#efcc86',
  '#cfadff',
  '#ff8c91',
  '#62d7f4',
  '#f68dc7',
  '#f9ee70',
  '#76ae6f',
  '#f39c63',
  '#e2e7ef',
] as const;

export const layerSwatch = (i: number): string => layerSwatches[i % layerSwatches.length];
