// The recovery dialog at start: modal, closed only by one of its two buttons.
import type { HostTexts } from './host-texts';

export interface RecoveryDialog {
  show(): void;
  close(): void;
  /** enables or disables both buttons while a restore is being tried */
  setBusy(busy: boolean): void;
  /** says that the record could not be restored */
  showFailure(): void;
}

export function recoveryDialog(
  texts: HostTexts,
  info: string,
  onRestore: () => void,
  onStartNew: () => void,
): RecoveryDialog {
  const dialog = document.createElement('dialog');
  dialog.id = 'recovery-dialog';
  dialog.setAttribute('aria-labelledby', 'recovery-title');
  dialog.setAttribute('aria-describedby', 'recovery-info recovery-text');
  const heading = document.createElement('h2');
  heading.id = 'recovery-title';
  heading.textContent = texts.dialogHeading;
  const infoLine = document.createElement('p');
  infoLine.id = 'recovery-info';
  infoLine.textContent = info;
  const body = document.createElement('p');
  body.id = 'recovery-text';
  body.textContent = texts.dialogBody;
  const failure = document.createElement('p');
  failure.id = 'recovery-failure';
  failure.setAttribute('role', 'alert');
  failure.hidden = true;
  const restore = document.createElement('button');
  restore.type = 'button';
  restore.id = 'recovery-restore';
  restore.textContent = texts.restore;
  restore.addEventListener('click', onRestore);
  const startNew = document.createElement('button');
  startNew.type = 'button';
  startNew.id = 'recovery-new';
  startNew.textContent = texts.startNew;
  startNew.addEventListener('click', onStartNew);
  const actions = document.createElement('div');
  actions.className = 'recovery-actions';
  actions.append(restore, startNew);
  dialog.append(heading, infoLine, body, failure, actions);
  // Escape must not leave the user with neither choice made: the dialog only closes by a button.
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') event.preventDefault();
  });
  let open = false;
  dialog.addEventListener('close', () => {
    if (open) dialog.showModal();
  });
  document.body.append(dialog);

  return {
    show() {
      open = true;
      if (!dialog.open) dialog.showModal();
      restore.focus();
    },
    close() {
      open = false;
      dialog.close();
      dialog.remove();
    },
    setBusy(busy) {
      restore.disabled = busy;
      startNew.disabled = busy;
      if (!busy) restore.focus();
    },
    showFailure() {
      failure.textContent = texts.restoreFailed;
      failure.hidden = false;
    },
  };
}
