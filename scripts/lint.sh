#!/usr/bin/env bash
# Static checks: the page's TypeScript types, its import rules (dependency-cruiser, see
# .dependency-cruiser.cjs), that only studio/state/ writes the work state
# (scripts/check-slice-writes.mjs), the formatting of every tracked TypeScript and JavaScript
# file (Prettier with .prettierrc.json) and of every tracked C++ source (clang-format-14 with the
# repository's .clang-format).
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
echo "== types (tsc)"
npx --no-install tsc --noEmit -p . || status=1
echo "== import rules (dependency-cruiser)"
npx --no-install depcruise studio page --config .dependency-cruiser.cjs || status=1
echo "== work state written only in studio/state/"
node scripts/check-slice-writes.mjs || status=1
echo "== TypeScript and JavaScript formatting (Prettier, .prettierrc.json)"
mapfile -t scripts < <(git ls-files -- '*.ts' '*.mts' '*.mjs' '*.js' '*.cjs')
npx --no-install prettier --check --log-level warn "${scripts[@]}" || status=1
echo "== C++ formatting (clang-format-14)"
mapfile -t sources < <(git ls-files -- studio cli host bench tests include fuzz python | grep -E '\.(c|cc|cpp|cxx|h|hh|hpp)$')
if [ "${#sources[@]}" -gt 0 ]; then
  clang-format-14 --dry-run -Werror "${sources[@]}" || status=1
fi
exit $status
