// Activity reports from the studio document, merged per turn of the event loop: one action may
// report several lines in a row, and the history keeps one entry for it, with the last text.

export interface ActivityRequest {
  source: Window;
  text: string;
  /** whether a restore point was asked for by any of the merged reports */
  checkpoint: boolean;
}

/** Answers the function that takes reports; `record` receives each merged request at the end
 *  of the turn in which it was made. */
export function activityRequests(
  record: (request: ActivityRequest) => void,
): (source: Window, text: string, checkpoint: boolean) => void {
  let waiting: ActivityRequest | null = null;
  return (source, text, checkpoint) => {
    if (waiting && waiting.source === source) {
      waiting.text = text;
      waiting.checkpoint ||= checkpoint;
      return;
    }
    const request: ActivityRequest = { source, text, checkpoint };
    waiting = request;
    queueMicrotask(() => {
      // A report from another document may have taken its place meanwhile.
      if (waiting !== request) return;
      waiting = null;
      record(request);
    });
  };
}
