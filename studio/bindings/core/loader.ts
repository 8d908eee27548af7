// The one loader of the WebAssembly core. Only the wrappers in studio/bindings/ call `core()`.
import createCoreModule from 'plinkwell-core-wasm';
import type { CoreClasses, CoreModule } from './module';

type LoadedCore = CoreModule & CoreClasses;

let loaded: LoadedCore | null = null;

/** Loads the WebAssembly core once; every wrapper needs it loaded. */
export async function loadCore(): Promise<void> {
  if (loaded) return;
  // The single-file module first asks fetch for its own inline binary, a data address that the
  // document's policy refuses (with errors on the console) before the module decodes it itself.
  // Without fetch it decodes at once. The module calls fetch synchronously while it starts, so
  // fetch is out of sight only for that call.
  const scope = globalThis as { fetch?: typeof fetch };
  const fetchOfPage = scope.fetch;
  let starting: Promise<unknown>;
  try {
    scope.fetch = undefined;
    starting = createCoreModule();
  } finally {
    scope.fetch = fetchOfPage;
  }
  loaded = (await starting) as LoadedCore;
}

/** The loaded module. Calling a wrapper before `loadCore` is a fault of the start-up order. */
export function core(): LoadedCore {
  if (!loaded) throw new Error('sound core not loaded');
  return loaded;
}
