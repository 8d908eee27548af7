// The grouped voice menu (Create's `voice` and the editor's `edit-voice`) and the hint of the
// chosen voice under it.
import { tables } from '../../bindings/tables';
import { label, text } from '../texts';
import { optgroup, option } from './dom';

/** The grouped voice menu's option groups. */
export function engineOptions(): HTMLOptGroupElement[] {
  const t = tables();
  return t.engineGroups.map((group) =>
    optgroup(
      label(group.label),
      group.members.map((key) => {
        const voice = t.voices.find((v) => v.key === key);
        return option(key, voice ? label(voice.label) : key);
      }),
    ),
  );
}

/** Shows under a voice menu the hint of the chosen voice. */
export function engineHint(voiceMenu: HTMLSelectElement, hint: HTMLElement): void {
  if (voiceMenu.value === 'auto') {
    hint.textContent = text.voiceAutoHint;
    return;
  }
  const voice = tables().voices.find((v) => v.key === voiceMenu.value);
  hint.textContent = voice ? label(voice.hint) : '';
}
