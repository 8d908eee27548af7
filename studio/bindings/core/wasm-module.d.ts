// The Emscripten factory of the WebAssembly core (a single-file ES module).
declare module 'plinkwell-core-wasm' {
  const createCoreModule: () => Promise<unknown>;
  export default createCoreModule;
}
