#!/usr/bin/env bash
# Tries the README's set-up on a brand-new Debian 12 root, as a new user's machine would have
# it: mmdebstrap makes the root from Debian's own mirrors with only the packages that
# scripts/install-packages.sh names (plus git, sudo and ca-certificates), so a package the
# project uses but the list forgets fails here even where this machine happens to have it.
# The committed tree is cloned in and the checkout's node_modules copied beside it (the root
# reaches no npm registry). An ordinary user with sudo then runs `bash scripts/setup.sh` (the
# first half of both README commands), every CTest suite (the core, the CLI against real WAV
# and ZIP readers, the installed library and its Debian package, the Python module, the
# desktop program in real windows under Xvfb), the WebAssembly core and the web runtime
# package on the root's own Node.js. The page suite, the sanitizers and the fuzzers run on this
# machine only.
#
#   sudo bash scripts/test-fresh-root.sh
#
# FRESH_ROOT_JOBS sets the build and test jobs (default: every core); FRESH_ROOT_KEEP=1 keeps
# the root (its path is printed) instead of removing it; FRESH_ROOT_CACHE is where fetched
# packages are kept for the next run (default /var/cache/plinkwell-fresh-root).
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$(pwd)
say() { echo "fresh root: $*"; }
fail() { echo "fresh root: FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "mmdebstrap, chroot and mount need root: run it as root or with sudo"
command -v mmdebstrap >/dev/null 2>&1 || fail "mmdebstrap is not installed (run bash scripts/install-packages.sh)"
[ -d node_modules ] || fail "node_modules is missing: run npm ci in the checkout first"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  say "the checkout has uncommitted changes; only the commit $(git rev-parse --short HEAD) is tried"
fi

mapfile -t packages < <(bash scripts/install-packages.sh --list)
[ "${#packages[@]}" -gt 0 ] || fail "scripts/install-packages.sh --list printed no packages"
jobs=${FRESH_ROOT_JOBS:-$(nproc)}
export FRESH_ROOT_CACHE=${FRESH_ROOT_CACHE:-/var/cache/plinkwell-fresh-root}
mkdir -p "$FRESH_ROOT_CACHE"
root=$(mktemp -d /var/tmp/plinkwell-fresh-root.XXXXXX)
mounted=()

cleanup() {
  local status=$?
  # Whatever the tests left running inside (a display server, a browser) holds the mounts.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if [ "${FRESH_ROOT_KEEP:-0}" = 1 ]; then
    say "kept the root at $root"
  elif ! grep -q " $root[/ ]" /proc/mounts; then
    rm -rf --one-file-system "$root"
  else
    echo "fresh root: $root is still mounted; left in place" >&2
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

start=$(date +%s)
say "making a Debian 12 root in $root from ${#packages[@]} listed packages"
# Packages this machine or an earlier run already fetched are linked in rather than fetched
# again; apt checks each against the mirror's index before using it.
link_debs='for d in /var/cache/apt/archives "$FRESH_ROOT_CACHE"; do
  find "$d" -maxdepth 1 -name "*.deb" -exec cp -l -n -t "$1/var/cache/apt/archives/" {} + 2>/dev/null ||
  find "$d" -maxdepth 1 -name "*.deb" -exec cp -n -t "$1/var/cache/apt/archives/" {} +; done'
keep_debs='find "$1/var/cache/apt/archives" -maxdepth 1 -name "*.deb" -exec cp -l -n -t "$FRESH_ROOT_CACHE/" {} + 2>/dev/null ||
  find "$1/var/cache/apt/archives" -maxdepth 1 -name "*.deb" -exec cp -n -t "$FRESH_ROOT_CACHE/" {} +'
include=$(IFS=,; echo "${packages[*]},git,sudo,ca-certificates")
# The root is thrown away afterwards, so dpkg need not sync every file it unpacks.
if ! mmdebstrap --mode=root --skip=essential/unlink --dpkgopt=force-unsafe-io --include="$include" \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' --setup-hook="$link_debs" \
    --customize-hook="$keep_debs" \
    --customize-hook='chroot "$1" useradd --create-home --shell /bin/bash builder' \
    --customize-hook='echo "builder ALL=(ALL) NOPASSWD: ALL" > "$1/etc/sudoers.d/builder"' \
    bookworm "$root" >"$root.mmdebstrap.log" 2>&1; then
  tail -n 30 "$root.mmdebstrap.log" >&2
  rm -f "$root.mmdebstrap.log"
  fail "mmdebstrap could not make the root from the package list"
fi
rm -f "$root.mmdebstrap.log"
made=$(date +%s)
say "root made in $((made - start)) s; it has Node.js $(chroot "$root" node --version)"

home=$root/home/builder
git clone --quiet "$checkout" "$home/plinkwell"
cp -a node_modules "$home/plinkwell/"
chroot "$root" chown -R builder:builder /home/builder/plinkwell

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /sys "$root/sys" && mounted+=("$root/sys")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
# Terminals for the tests that run the CLI on one.
mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")

inside() {
  chroot "$root" /usr/sbin/runuser -u builder -- env -i HOME=/home/builder USER=builder \
    LOGNAME=builder LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin \
    bash -c "cd ~/plinkwell && $1"
}
status=0
say "bash scripts/setup.sh"
inside "PLINKWELL_BUILD_JOBS=$jobs bash scripts/setup.sh" || fail "bash scripts/setup.sh failed in the new root"
built=$(date +%s)
say "set up and built in $((built - made)) s"
say "ctest (every native suite)"
inside "ctest --test-dir build -j $jobs --output-on-failure" || status=1
say "node --test tests/wasm/"
inside "node --test tests/wasm/" || status=1
say "node --test packages/web/tests/"
inside "node --test packages/web/tests/" || status=1
say "done in $(($(date +%s) - start)) s"
[ $status -eq 0 ] || fail "a suite failed in the new root (see above)"
