// The header's language button: asks the host page for the other edition, which captures the
// work, loads that edition hidden, restores the work there and shows it. Nothing is rendered
// again, so the switch neither changes a sound nor flashes.
import { hostBridge, type Edition } from '../../state/bridge';
import { provider } from '../../state/events';
import { logMessage } from '../../state/log-catalogue';
import { workspaceNotice } from '../../state/messages';
import { lang, text } from '../texts';
import { el } from '../widgets/dom';

const otherEdition: Edition = lang === 'en' ? 'ja' : 'en';

/** While a reference recording is analysed the switch waits; a dice roll still showing its
 *  animation is finished first and the switch asked for at the end of this turn, so that the
 *  finished roll is part of the carried work. */
export function switchLanguage(): void {
  if (provider('referenceBusy')?.()) {
    workspaceNotice(logMessage(59, lang));
    return;
  }
  const bridge = hostBridge();
  if (!bridge) return;
  if (provider('finishPendingDice')?.()) setTimeout(() => hostBridge()?.change(window, otherEdition), 0);
  else bridge.change(window, otherEdition);
}

/** Captioned with the other language's own name. */
export function buildLanguageSwitch(): HTMLButtonElement {
  const button = el('button', {
    type: 'button',
    id: 'language-switch',
    class: 'language-switch',
    lang: otherEdition,
    title: text.languageSwitchName,
    text: text.languageSwitch,
  }) as HTMLButtonElement;
  if (hostBridge()) {
    button.addEventListener('click', switchLanguage);
    return button;
  }
  // Opened on its own there is no host page to load the other edition: the button stays in the
  // Tab order so that its reason can be read, and says it when pressed.
  button.setAttribute('aria-disabled', 'true');
  button.title = text.languageSwitchStandalone;
  button.addEventListener('click', () => workspaceNotice(text.languageSwitchStandalone));
  return button;
}
