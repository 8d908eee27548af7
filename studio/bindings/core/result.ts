// The one shape of every core call that can fail: the value, or the core's own message.
// Nothing that crosses the boundary is null or a thrown error on the TypeScript side.

/** `detail`: the whole refusal record, for the few calls whose refusal carries more than a
 *  message (the text generators' offer of the mascot). */
export type Result<T, D = never> = { ok: true; value: T } | { ok: false; error: string; detail?: D };

export const ok = <T>(value: T): { ok: true; value: T } => ({ ok: true, value });
export const failed = (error: string): { ok: false; error: string } => ({ ok: false, error });

/** Reads the core's JSON answer: an object with a string `error` is a refusal. Text that is
 *  not JSON at all is a fault of the binding and is reported as such, not thrown. */
export function parseResult<T>(text: string): Result<T> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return failed(`core: answer is not JSON: ${text.slice(0, 80)}`);
  }
  if (parsed !== null && typeof parsed === 'object' && typeof (parsed as { error?: unknown }).error === 'string') {
    return failed((parsed as { error: string }).error);
  }
  return ok(parsed as T);
}
