// Fresh seeds: the only non-reproducible numbers of the studio, drawn at user actions.

/** `count` independent 32-bit unsigned words from the platform's cryptographic source. */
export function seeds(count: number): number[] {
  const words = new Uint32Array(count);
  crypto.getRandomValues(words);
  return Array.from(words);
}
