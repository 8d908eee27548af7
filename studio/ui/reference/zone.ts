// The reference zone of the trait panel: choosing or dropping a clip, decoding it on this
// device, folding it to the stored mono clip, measuring it or a range of it, and the preview
// with the analysed range. A job token orders overlapping loads: the last one started owns
// the outcome. Only the measured labels go on, into the trait selectors.
import {
  foldReferenceClip,
  maxRefMs as coreMaxRefMs,
  measureReference,
  measureReferenceRange,
  referenceTables,
  traitLabel,
  type Measurement,
  type MessageKey,
} from '../../bindings/reference';
import { tables } from '../../bindings/tables';
import type { Entry } from '../../state/entry';
import {
  adoptMeasurement,
  isCurrentJob,
  nextReferenceJob,
  reference,
  referenceJob,
  removeReference,
  setRangeFields,
  setReferenceLoading,
  storeReference,
  type ReferenceEntry,
} from '../../state/reference';
import { label, lang, text } from '../texts';
import { el } from '../widgets/dom';
import { showLoudnessLater } from '../widgets/loudness-readout';
import { activeKey, listen, stop } from '../widgets/player';
import { draw } from '../widgets/wave';
import { audioDecoder, decodeChannels } from './decode';
import { decoderInput, type DecoderInput } from './decoder-input';
import { applyTraits } from './traits';

/** 25 MiB: a file of exactly this size is still taken. */
const maxFileBytes = 25 * 1024 * 1024;
const referenceColour = '#a3c1ff';
const accept = 'audio/*,.wav,.mp3,.ogg,.flac,.m4a';

const message = (key: MessageKey): string => label(referenceTables().messages[key]);

export function maxRefMs(): number {
  return coreMaxRefMs(reference.referenceEntry ? reference.referenceEntry.data.length : 0);
}

function node<T extends HTMLElement = HTMLElement>(id: string): T | null {
  return document.getElementById(id) as T | null;
}

export function referenceStatus(line: string, error = false): void {
  const status = node('reference-result');
  if (!status) return;
  status.textContent = line;
  status.classList.toggle('error', error);
}

function enableGenerate(on: boolean): void {
  const button = node<HTMLButtonElement>('reference-generate');
  if (button) button.disabled = !on;
}

export function setReferenceRange(a: number, b: number): void {
  const from = node<HTMLInputElement>('ref-from');
  const to = node<HTMLInputElement>('ref-to');
  const most = maxRefMs();
  if (from) {
    from.max = String(Math.max(0, most - 20));
    from.value = String(a);
  }
  if (to) {
    to.max = String(most);
    to.value = String(b);
  }
  setRangeFields(a, b);
}

export function paintRange(): void {
  const mark = node('ref-range-mark');
  if (!mark) return;
  const most = maxRefMs();
  const [a, b] = reference.selectedReference ?? [0, most];
  mark.style.left = `${(a / most) * 100}%`;
  mark.style.width = `${((b - a) / most) * 100}%`;
}

/** The preview group with its wave and range; the matched set follows the reference. */
export function refreshRef(): void {
  const preview = node('reference-preview');
  const entry = reference.referenceEntry;
  if (preview) preview.hidden = entry === null;
  if (entry) {
    const canvas = node<HTMLCanvasElement>('reference-wave');
    if (canvas && canvas.clientWidth > 0) draw(canvas, entry as unknown as Entry, referenceColour);
    paintRange();
    showLoudnessLater('reference-loudness', () => ({ sound: entry, channels: [entry.data] }), text.loudnessReadout);
  }
}

/** The status of an adopted measurement: label · range · truncation · uncertainty. */
function measuredStatus(m: Measurement, a: number, b: number): string {
  const parts = [traitLabel(m.traits, lang), text.refRange(a, b)];
  if (reference.referenceEntry?.truncated) parts.push(text.refTruncated);
  if (reference.referenceEntry?.cutShort) parts.push(message('cutShort'));
  if (m.stats.uncertain) parts.push(text.refUncertain);
  return parts.join(' · ');
}

function useMeasured(m: Measurement, a: number, b: number, adopt: () => void): void {
  adopt();
  applyTraits(m.traits);
  paintRange();
  referenceStatus(measuredStatus(m, a, b));
}

/** Loads a file as the reference; true when it was loaded and measured. */
export async function loadReference(file: File | null | undefined): Promise<true | undefined> {
  if (!file) return undefined;
  const token = nextReferenceJob();
  const hadReference = reference.referenceEntry !== null;
  if (file.size > maxFileBytes) {
    refreshRef();
    enableGenerate(true);
    referenceStatus(message('tooLarge'), true);
    return undefined;
  }
  stop();
  setReferenceLoading(true);
  enableGenerate(false);
  referenceStatus(text.refAnalyzing);
  const fail = (line: string): undefined => {
    if (!isCurrentJob(token)) return undefined;
    setReferenceLoading(false);
    referenceStatus(line + (hadReference ? message('previousUnchanged') : ''), true);
    refreshRef();
    enableGenerate(true);
    return undefined;
  };
  const rate = tables().sampleRate;
  const decoder = audioDecoder(rate);
  if (decoder === 'none') return fail(text.refNoDecoder);
  let input: DecoderInput;
  try {
    input = await decoderInput(file);
  } catch {
    return fail(message('undecodable'));
  }
  if (!isCurrentJob(token)) return undefined;
  const decoded = await decodeChannels(decoder, input.bytes);
  if (!isCurrentJob(token)) return undefined;
  if (!decoded.ok) return fail(message('undecodable'));
  // Handed only the file's start, the decoder's length is not the file's: "truncated" is.
  const clip = foldReferenceClip(decoded.value.channels, Math.max(decoded.value.length, input.wholeLength));
  if (!clip.ok) return fail(message('undecodable'));
  const measured = measureReference(clip.value.data, lang);
  if (!measured.ok) return fail(measured.error);
  const entry: ReferenceEntry = {
    reference: true,
    truncated: clip.value.truncated,
    data: clip.value.data,
    id: 'reference',
    description: text.referenceAudio,
    cutShort: input.cutShort,
  };
  const nameLine = node('reference-name');
  if (nameLine) nameLine.textContent = file.name;
  const most = coreMaxRefMs(entry.data.length);
  useMeasured(measured.value, 0, most, () => storeReference(entry, file.name, measured.value.traits, [0, most]));
  setReferenceRange(0, most);
  refreshRef();
  enableGenerate(true);
  return true;
}

/** Measures the typed range, or the whole clip. */
export function rescanReference(full: boolean): void {
  const entry = reference.referenceEntry;
  if (!entry || referenceJob.referenceLoading) return;
  const fieldValue = (id: string) => {
    const raw = node<HTMLInputElement>(id)?.value.trim() ?? '';
    return raw === '' ? NaN : Number(raw);
  };
  const a = full ? 0 : fieldValue('ref-from');
  const b = full ? maxRefMs() : fieldValue('ref-to');
  const measured = measureReferenceRange(entry.data, a, b, lang);
  if (!measured.ok) {
    referenceStatus(measured.error, true);
    return;
  }
  if (full) setReferenceRange(a, b);
  else setRangeFields(a, b);
  useMeasured(measured.value, a, b, () => adoptMeasurement(measured.value.traits, [a, b]));
}

function removeClicked(): void {
  if (activeKey() === 'reference') stop();
  removeReference();
  const nameLine = node('reference-name');
  if (nameLine) nameLine.textContent = text.refNameInitial;
  referenceStatus(text.refNote);
  refreshRef();
  enableGenerate(true);
  const reset = node('trait-reset');
  if (reset) reset.textContent = text.traitResetDefaults;
}

/** After a handed-over state: the name line, the fields, the preview and the status. */
export function showRestoredReference(): void {
  const nameLine = node('reference-name');
  if (nameLine) nameLine.textContent = reference.refName || text.refNameInitial;
  setReferenceRange(reference.refFrom, reference.refTo);
  refreshRef();
  referenceStatus(reference.referenceProfile ? traitLabel(reference.referenceProfile, lang) : text.refNote);
}

function chooseFile(input: HTMLInputElement): void {
  const file = input.files?.[0];
  input.value = '';
  if (file) void loadReference(file);
}

export function buildReferenceZone(): HTMLElement {
  const file = el('input', { id: 'reference-file', type: 'file', accept, hidden: true });
  file.addEventListener('change', () => chooseFile(file));
  const open = el('button', { type: 'button', id: 'reference-open', text: text.refOpen });
  open.addEventListener('click', () => file.click());
  const drop = el(
    'div',
    { id: 'reference-drop', class: 'reference-drop' },
    el('p', { id: 'reference-name', class: 'reference-name', text: text.refNameInitial }),
    open,
    file,
  );
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    const dropped = event.dataTransfer?.files?.[0];
    if (dropped) void loadReference(dropped);
  });
  const play = el('button', {
    type: 'button',
    id: 'reference-play',
    class: 'play',
    'data-play': 'reference',
    'aria-label': text.refPlayName,
    'aria-pressed': 'false',
    text: text.playIdle,
  });
  play.addEventListener('click', () => void listen('reference'));
  const clear = el('button', { type: 'button', id: 'reference-clear', text: text.refClear });
  clear.addEventListener('click', removeClicked);
  const rescan = el('button', { type: 'button', id: 'ref-rescan', text: text.refRescan });
  rescan.addEventListener('click', () => rescanReference(false));
  const whole = el('button', { type: 'button', id: 'ref-full', text: text.refFull });
  whole.addEventListener('click', () => rescanReference(true));
  const preview = el(
    'div',
    { id: 'reference-preview', class: 'reference-preview', hidden: true },
    el(
      'div',
      { class: 'reference-wave-box' },
      el('canvas', { id: 'reference-wave', class: 'wave', 'aria-hidden': 'true' }),
      el('div', { id: 'ref-range-mark', class: 'ref-range-mark', 'aria-hidden': 'true' }),
    ),
    el('div', { class: 'control-row' }, play, clear, el('p', { id: 'reference-loudness', class: 'peak-readout' })),
    el(
      'div',
      { class: 'control-row' },
      el(
        'label',
        { class: 'field' },
        el('span', { text: text.refFrom }),
        el('input', { id: 'ref-from', type: 'number', min: 0, step: 1, value: 0 }),
      ),
      el(
        'label',
        { class: 'field' },
        el('span', { text: text.refTo }),
        el('input', { id: 'ref-to', type: 'number', min: 20, step: 1, value: 20 }),
      ),
      rescan,
      whole,
    ),
  );
  return el(
    'div',
    { class: 'reference-zone' },
    drop,
    preview,
    el('p', {
      id: 'reference-result',
      class: 'status-line',
      role: 'status',
      'aria-live': 'polite',
      text: text.refNote,
    }),
  );
}
