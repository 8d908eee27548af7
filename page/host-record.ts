// The desktop program's own copy of the record. The web view's storage can take a write in
// memory that never reaches the disk, and the page would never know; the program writes each
// record to a file of its own and answers only once it is on the disk. In a browser there is no
// such program and the record lives in Web Storage alone.

/** The name under which the desktop program takes the page's requests. */
const handlerName = 'plinkwellRecord';

interface MessageHandler {
  postMessage(message: string): Promise<unknown>;
}

export interface HostRecordFile {
  /** the record text, or null when there is none or it cannot be read */
  read(): Promise<string | null>;
  /** whether the record is on the disk */
  write(text: string): Promise<boolean>;
  /** whether no record is left */
  remove(): Promise<boolean>;
}

/** The program's record file, or null outside the desktop program. Taken at start, before any
 *  studio document runs. */
export function hostRecordFile(): HostRecordFile | null {
  const handlers = (window as unknown as { webkit?: { messageHandlers?: Record<string, unknown> } }).webkit
    ?.messageHandlers;
  const found = handlers?.[handlerName] as MessageHandler | undefined;
  if (!found || typeof found.postMessage !== 'function') return null;
  const handler = found;
  const ask = async (message: string): Promise<string> => {
    try {
      const answer = await handler.postMessage(message);
      return typeof answer === 'string' ? answer : '';
    } catch {
      return '';
    }
  };
  return {
    async read() {
      const answer = await ask('read');
      return answer.startsWith('record\n') ? answer.slice('record\n'.length) : null;
    },
    async write(text) {
      return (await ask(`write\n${text}`)) === 'saved';
    },
    async remove() {
      return (await ask('remove')) === 'removed';
    },
  };
}
