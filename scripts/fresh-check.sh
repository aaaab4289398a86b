#!/usr/bin/env bash
# Checks the README's two commands as a newcomer meets them: on a minimal Debian 12
# root made by debootstrap, with a clone of the committed tree, run as root in a
# clean environment. First the run command (`bash scripts/run.sh`; with no display
# there it renders its headless demo), then, on a second fresh copy of the root, the
# test command (`bash scripts/test.sh`, with CI=true). Prints each command's last
# lines and time, and exits with the status of the first that failed.
#   scripts/fresh-check.sh [--repo PATH] [--rev REV] [--cache DIR] [--jobs N]
#                          [--only run|test] [--base-only]
# --repo   the repository to clone (default: the checkout this script is in)
# --rev    the branch, tag or commit to check out (default: main)
# --cache  where the roots and logs are kept (default: POGWUMP_FRESH_CACHE, else
#          ~/.cache/pogwump-fresh). The base root is made once and kept; each check
#          runs on a new copy of it (<cache>/run-root, <cache>/test-root, kept for a
#          look until the next check), with the downloaded packages shared.
# --jobs   parallel jobs inside (JOBS; default: every processor)
# --base-only  only make the base root
# Needs root (debootstrap, chroot, mount) and the Debian mirror the machine's apt
# sources name.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
repo=$here
rev=main
cache=${POGWUMP_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pogwump-fresh}
jobs=""
only=""
base_only=0
usage() {
  echo "usage: $0 [--repo PATH] [--rev REV] [--cache DIR] [--jobs N] [--only run|test] [--base-only]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case $1 in
    --repo) repo=${2:?}; shift ;;
    --rev) rev=${2:?}; shift ;;
    --cache) cache=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    --only) only=${2:?}; shift ;;
    --base-only) base_only=1 ;;
    *) usage ;;
  esac
  shift
done
case "$only" in "" | run | test) ;; *) usage ;; esac
[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
base=$cache/base
archives=$cache/apt-archives

# The first Debian bookworm mirror of this machine's apt sources (one-line or
# deb822 form), so the root comes from where the machine's own packages come from.
mirror() {
  {
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /^https?:/ && $(i + 1) == "bookworm") print $i }' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2> /dev/null
    awk 'BEGIN { RS = "" }
         / *Types:[^\n]*deb( |\n|$)/ && /Suites:[^\n]*[ ]bookworm( |\n|$)/ {
           if (match($0, /URIs: *[^ \n]+/)) { u = substr($0, RSTART, RLENGTH); sub(/URIs: */, "", u); print u }
         }' /etc/apt/sources.list.d/*.sources 2> /dev/null
  } | head -n 1
}

make_base() {
  [ -f "$base/.complete" ] && return 0
  if ! command -v debootstrap > /dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
  fi
  local url
  url=$(mirror)
  [ -n "$url" ] || { echo "fresh-check.sh: no Debian bookworm mirror in /etc/apt/sources.list*" >&2; exit 1; }
  echo "== base root: debootstrap --variant=minbase bookworm from $url"
  rm -rf --one-file-system "$base"
  debootstrap --variant=minbase bookworm "$base" "$url" > "$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; exit 1; }
  touch "$base/.complete"
}

mounts=()
# Unmounts everything under ROOT, innermost first (also what an interrupted run
# left behind), after ending the processes a check left running in it.
release() {
  local root=$1 proc target
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2> /dev/null)" != "$root" ] || kill "${proc#/proc/}" 2> /dev/null || true
  done
  awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r target; do umount "$target" 2> /dev/null || umount -l "$target"; done
}
cleanup() {
  local root
  for root in "${mounts[@]}"; do release "$root"; done
  mounts=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# check NAME COMMAND [VAR=VALUE...]: COMMAND in /root/pogwump of a new copy of the
# base root, with only HOME, PATH, JOBS and the given variables set; its status in
# "result". A step of the preparation that fails ends the script.
check() {
  local name=$1 command=$2
  shift 2
  local root=$cache/$name-root log=$cache/$name.log status=0 start
  release "$root"
  rm -rf --one-file-system "$root"
  cp -a "$base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The machine's own certificate authorities (a network that inspects TLS has
  # one): Debian's ca-certificates, once the set-up installs it, trusts them too.
  mkdir -p "$root/usr/local/share/ca-certificates"
  [ ! -d /usr/local/share/ca-certificates ] ||
    find /usr/local/share/ca-certificates -name '*.crt' -exec cp {} "$root/usr/local/share/ca-certificates/" ';'
  git clone -q "$repo" "$root/root/pogwump"
  git -C "$root/root/pogwump" checkout -q "$rev"
  mounts+=("$root")
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mkdir -p "$archives"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  local env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@")
  [ -z "$jobs" ] || env+=(JOBS="$jobs")
  echo "== $name: $command at $(git -C "$root/root/pogwump" log -1 --format='%h %s') (log: $log)"
  start=$(date +%s)
  # In the background, so that a signal to this script is handled at once.
  chroot "$root" /usr/bin/env -i "${env[@]}" bash -c "cd /root/pogwump && $command" < /dev/null > "$log" 2>&1 &
  wait $! || status=$?
  local took=$(($(date +%s) - start))
  release "$root"
  tail -n 25 "$log"
  printf '== %s: exit %d after %d min %02d s\n' "$name" "$status" $((took / 60)) $((took % 60))
  result=$status
}

# After the run command: the game and the file service the README names were built,
# the demo frame was written, and none of the tests' tools was installed.
verify_run() {
  local root=$cache/run-root file package
  for file in build/platform/desktop/pogwump build/tools/fileservice/pogwump-fileservice build/demo.png; do
    [ -s "$root/root/pogwump/$file" ] || { echo "fresh-check: $file is missing after the run command"; return 1; }
  done
  for package in clang emscripten chromium openjdk-17-jdk-headless npm; do
    if chroot "$root" dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed"; then
      echo "fresh-check: the run command installed $package, which only the tests need"
      return 1
    fi
  done
}

make_base
[ "$base_only" -eq 0 ] || exit 0
status=0
if [ "$only" != test ]; then
  check run "bash scripts/run.sh"
  [ "$result" -ne 0 ] || verify_run || result=$?
  status=$result
fi
if [ "$only" != run ]; then
  check test "bash scripts/test.sh" CI=true
  [ "$status" -ne 0 ] || status=$result
fi
exit "$status"
