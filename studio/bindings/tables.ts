// The core's tables (tables_json.cpp): purposes, voices, patterns, labels, export lists and
// the numbers the page would otherwise repeat. Read once; every table-like value of the page
// derives from here.
import { core } from './core/loader';
import type { Label } from './records';

export type GroupKey = 'uiAlerts' | 'motion' | 'pickupsWins' | 'impactChange';
export interface KindInfo {
  key: string;
  label: Label;
  group: GroupKey;
  hz: number;
  length: number;
  base: string | null;
}
export interface VoiceInfo {
  key: string;
  label: Label;
  hint: Label;
}
export interface EngineGroup {
  label: Label;
  members: string[];
}
export interface PatternInfo {
  name: Label;
  events: number;
  overlapping: boolean;
  longPause: boolean;
}
export interface CoreTables {
  sampleRate: number; // Hz of every rendered sound
  kinds: KindInfo[]; // table order
  groups: { key: GroupKey; label: Label }[];
  voices: VoiceInfo[]; // table order: 8 base voices, then 22 engines
  engineGroups: EngineGroup[]; // the grouped voice menu
  engineParam: Record<string, { duty: Label; ratio: Label }>; // caption overrides per engine
  patterns: Record<string, PatternInfo[]>; // twelve per purpose
  pools: string[][]; // the Auto voice rotation: ten triples
  exportRates: number[];
  exportDepths: number[];
  exportDefaults: { rate: number; depth: number };
  wideLabels: Label[]; // bold variation descriptions A, B, C
  nearLabels: Label[]; // near variation descriptions A, B, C
  roles: { key: string; label: Label }[]; // the matched UI set's eight members, in order
  layerRoles: { key: string; label: Label }[]; // the random compositions' nine layer roles
}

let tableCache: CoreTables | null = null;

export function tables(): CoreTables {
  if (!tableCache) tableCache = JSON.parse(core().tablesJson()) as CoreTables;
  return tableCache;
}

/** Samples per millisecond at the core's sample rate (48). */
export function samplesPerMs(): number {
  return tables().sampleRate / 1000;
}
