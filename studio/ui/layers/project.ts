// The project file: "Save layer arrangement" through the one download path, "Open
// arrangement" through the hidden file chooser. The core reads and validates the file; a
// refusal is told in the studio status line and changes nothing.
import { readProject, writeProject } from '../../bindings/layers';
import { blobSave } from '../../state/downloads';
import { lang } from '../../state/edition';
import { logMessage } from '../../state/log-catalogue';
import { studioSay } from '../../state/messages';
import { seeds } from '../../state/seeds';
import { clearRandomHistory, commit, maxLayers, studio, type Studio } from '../../state/studio';
import { lt } from './texts';

const sizeLimit = 8 * 1024 * 1024;

export function saveProject(): void {
  const out = writeProject(studio.studio);
  if (!out.ok) {
    studioSay(out.error);
    return;
  }
  blobSave(new TextEncoder().encode(out.value), 'vq-retro-project.json', 'application/json');
  studioSay(lt.projectStarted);
}

/** Reads the chosen file; `done` runs after the studio changed or the refusal was told. */
export async function openProjectFile(chooser: HTMLInputElement, done: () => void): Promise<void> {
  const file = chooser.files?.[0];
  chooser.value = '';
  if (!file) return;
  const refuse = (reason: string) => {
    studioSay(lt.couldNotOpen(reason));
    done();
  };
  if (file.size > sizeLimit) {
    refuse(lt.tooLarge);
    return;
  }
  const content = await file.text();
  const read = readProject(content, lang, seeds(3 * maxLayers));
  if (!read.ok) {
    refuse(read.error);
    return;
  }
  clearRandomHistory();
  commit(() => read.value.studio as Studio, logMessage(28, lang));
  done();
}
