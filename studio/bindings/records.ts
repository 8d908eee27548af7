// The records that cross the boundary, with the field names of the C++ records
// (engine/recipes/recipe_json.cpp reads and writes them).

export interface Label {
  en: string;
  ja: string;
}
export type Lang = 'en' | 'ja';

export interface Fx {
  attack: number;
  release: number;
  sweep: number;
  filter: number;
  bits: number;
  drive: number;
  echo: number;
  noise: number;
}
export interface Flavor {
  edge: number;
  grit: number;
  decay: number;
  ratio: number;
  duty: number;
}
export interface SoundEvent {
  start: number;
  end: number;
  from: number;
  to: number;
  level: number;
  curve: number;
  voice?: string;
}
export interface Patch {
  kind: string;
  voice: string;
  pitch: number;
  fx: Fx;
  n: number;
  events: SoundEvent[];
  seed: number;
  flavor: Flavor;
  editGainDb?: number;
}
