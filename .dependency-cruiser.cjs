// Import rules of the page's TypeScript, checked by scripts/lint.sh:
// - no cycles anywhere;
// - studio/state/ never imports studio/ui/;
// - a feature folder studio/ui/<feature>/ imports only state/, widgets/, texts/ and the core
//   wrappers in studio/bindings/ (never another feature folder);
// - widgets/ and texts/ import no feature folder;
// - only studio/bindings/ touches the WebAssembly module; only core/loader.ts loads it (the
//   start-up in ui/main.ts calls that loader).
/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
    {
      name: 'no-cycles',
      severity: 'error',
      from: {},
      to: { circular: true },
    },
    {
      name: 'state-not-ui',
      comment: 'The work state knows nothing of the views.',
      severity: 'error',
      from: { path: '^studio/state/' },
      to: { path: '^studio/ui/' },
    },
    {
      name: 'feature-to-feature',
      comment: 'A feature folder reaches other features only through state events and providers.',
      severity: 'error',
      from: { path: '^studio/ui/([^/]+)/', pathNot: '^studio/ui/(widgets|texts)/' },
      to: {
        path: '^studio/ui/([^/]+)/',
        pathNot: ['^studio/ui/$1/', '^studio/ui/(widgets|texts)/'],
      },
    },
    {
      name: 'feature-imports',
      comment: 'A feature folder imports only state/, widgets/, texts/ and the core wrappers.',
      severity: 'error',
      from: { path: '^studio/ui/([^/]+)/' },
      to: {
        pathNot: [
          '^studio/ui/$1/',
          '^studio/ui/(widgets|texts)/',
          '^studio/state/',
          '^studio/bindings/[^/]+\\.ts$',
          '^studio/bindings/core/(result|module)\\.ts$',
          '^studio/bindings/core/exports\\.json$',
        ],
        dependencyTypesNot: ['core'],
      },
    },
    {
      name: 'shared-not-features',
      comment: 'Widgets and texts serve every feature and depend on none.',
      severity: 'error',
      from: { path: '^studio/ui/(widgets|texts)/' },
      to: { path: '^studio/ui/', pathNot: '^studio/ui/(widgets|texts)/' },
    },
    {
      name: 'only-bindings-touch-core',
      comment:
        'The WebAssembly module is reached through studio/bindings/ alone; the start-up (ui/main.ts) calls the one loader, nothing else outside bindings/ may.',
      severity: 'error',
      from: { pathNot: ['^studio/bindings/', '^studio/ui/main\\.ts$'] },
      to: { path: '(^|/)plinkwell-core-wasm$|^build-wasm/|^studio/bindings/core/loader\\.ts$' },
    },
    {
      name: 'only-loader-loads-core',
      severity: 'error',
      from: { pathNot: '^studio/bindings/core/loader\\.ts$' },
      to: { path: '(^|/)plinkwell-core-wasm$|^build-wasm/' },
    },
    {
      name: 'bindings-not-page',
      comment: 'The wrappers know nothing of the state or the views.',
      severity: 'error',
      from: { path: '^studio/bindings/' },
      to: { path: '^studio/(state|ui)/' },
    },
    {
      name: 'not-to-unresolvable',
      severity: 'error',
      from: {},
      // The core's module names exist only inside the page build (scripts/build-page.mjs).
      to: { couldNotResolve: true, pathNot: '^plinkwell-core-(wasm|stripped|gzip)$' },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: 'tsconfig.json' },
    exclude: { path: 'node_modules' },
  },
};
