// Shows an activity line in either language. The history keeps raw lines as their edition
// wrote them, so every display translates again: catalogue messages appear in the shown
// language, and anything the catalogue does not cover (typed names, sound descriptions) is
// shown as written.
import { layerRoleLabels, logPairs, purposeLabels, roleLabels, type LogLanguage, type LogPair } from './log-catalogue';

interface Rule {
  pattern: RegExp;
  /** placeholder names in the order of the pattern's groups */
  slots: string[];
  pair: LogPair;
}

interface SourceTables {
  /** messages without placeholders, each mapped to its pair */
  exact: Map<string, LogPair>;
  /** messages with placeholders, in catalogue order */
  rules: Rule[];
}

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** Alternatives of labels, longer first, so "Cancel" cannot win over a longer label that starts
 *  the same way. */
function oneOf(labels: readonly LogPair[], language: LogLanguage): string {
  const texts = labels.map((label) => label[language]).sort((a, b) => b.length - a.length);
  return `(${texts.map(escape).join('|')})`;
}

function placeholderPattern(slot: string, language: LogLanguage): string {
  switch (slot) {
    case 'name':
    case 'layers':
      return '([\\s\\S]*?)';
    case 'number':
    case 'limit':
      return '(\\d+)';
    case 'slot':
      return '([ABC])';
    case 'db':
      return '([+−-]?\\d+(?:\\.\\d+)?)';
    case 'purpose':
    case 'purpose2':
    case 'purpose3':
      return oneOf(purposeLabels(), language);
    case 'role':
      return oneOf(roleLabels(), language);
    default:
      return '([\\s\\S]*?)';
  }
}

function buildTables(language: LogLanguage): SourceTables {
  const exact = new Map<string, LogPair>();
  const rules: Rule[] = [];
  for (const pair of Object.values(logPairs)) {
    const source = pair[language];
    const slots: string[] = [];
    const body = source
      .split(/(\{\w+\})/)
      .map((part) => {
        const slot = /^\{(\w+)\}$/.exec(part)?.[1];
        if (!slot) return escape(part);
        slots.push(slot);
        return placeholderPattern(slot, language);
      })
      .join('');
    if (slots.length === 0) exact.set(source, pair);
    else rules.push({ pattern: new RegExp(`^${body}$`, 'u'), slots, pair });
  }
  return { exact, rules };
}

let tables: Record<LogLanguage, SourceTables> | null = null;

/** Built on first use and kept for the document's life. */
function sourceTables(): Record<LogLanguage, SourceTables> {
  tables ??= { ja: buildTables('ja'), en: buildTables('en') };
  return tables;
}

function translateLabel(labels: readonly LogPair[], value: string, from: LogLanguage, to: LogLanguage): string {
  return labels.find((label) => label[from] === value)?.[to] ?? value;
}

/** Layer names joined by " → "; each may carry a trailing " " and a count ("Tail 2"). */
function translateLayers(value: string, from: LogLanguage, to: LogLanguage): string {
  return value
    .split(' → ')
    .map((name) => {
      const [, label, count] = /^([\s\S]*?)( \d+)?$/.exec(name) ?? [name, name, undefined];
      return translateLabel(layerRoleLabels(), label, from, to) + (count ?? '');
    })
    .join(' → ');
}

function translateValue(slot: string, value: string, from: LogLanguage, to: LogLanguage): string {
  if (slot === 'purpose' || slot === 'purpose2' || slot === 'purpose3')
    return translateLabel(purposeLabels(), value, from, to);
  if (slot === 'role') return translateLabel(roleLabels(), value, from, to);
  if (slot === 'layers') return translateLayers(value, from, to);
  return value;
}

/** The text to show for a raw activity line in `language`. */
export function translateActivity(raw: unknown, language: LogLanguage): string {
  if (typeof raw !== 'string' || raw === '') return '';
  const other: LogLanguage = language === 'ja' ? 'en' : 'ja';
  const all = sourceTables();
  // A candidate set's number ("#03 · ") heads many lines and stays as it is.
  const head = /^#\d+ · /.exec(raw)?.[0] ?? '';
  const body = raw.slice(head.length);
  if (all[language].exact.has(body)) return raw;
  const exact = all[other].exact.get(body);
  if (exact) return head + exact[language];
  if (all[language].rules.some((rule) => rule.pattern.test(body))) return raw;
  for (const rule of all[other].rules) {
    const found = rule.pattern.exec(body);
    if (!found) continue;
    const values: Record<string, string> = {};
    rule.slots.forEach((slot, i) => {
      values[slot] = translateValue(slot, found[i + 1], other, language);
    });
    return head + rule.pair[language].replace(/\{(\w+)\}/g, (whole, slot: string) => values[slot] ?? whole);
  }
  return raw;
}
