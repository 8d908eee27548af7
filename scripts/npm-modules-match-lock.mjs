// Exits 0 when node_modules holds the packages and versions of package-lock.json, judged by
// the record npm leaves in node_modules/.package-lock.json after installing. Optional
// packages for other systems (esbuild's per-platform builds) are in the lock file only.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const packagesOf = (path) => {
  try {
    return JSON.parse(readFileSync(root + path, 'utf8')).packages ?? null;
  } catch {
    return null;
  }
};
const wanted = packagesOf('package-lock.json');
const installed = packagesOf('node_modules/.package-lock.json');
const matches = () =>
  Object.entries(wanted).every(
    ([path, p]) => path === '' || installed[path]?.version === p.version || (!installed[path] && p.optional),
  ) && Object.entries(installed).every(([path, p]) => wanted[path]?.version === p.version);
process.exit(wanted && installed && matches() ? 0 : 1);
