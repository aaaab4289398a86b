#!/usr/bin/env bash
# Unpacks Debian's source packages of the C/C++ libraries the browser build
# compiles itself (Emscripten ships none of them), each into <dir>/<package>/.
# Uses apt with a private list of source indexes, so the system's apt set-up is
# left alone. Packages already unpacked are kept.
#   debian-sources.sh DIR PACKAGE...
set -euo pipefail
dir=$1
shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

missing=()
for p in "$@"; do [ -d "$dir/$p" ] || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

# The suite of the installed system: the sources match its binary packages.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
state="$dir/.apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
cat > "$state/sources.list" <<LIST
deb-src http://deb.debian.org/debian $suite main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/none"
          -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
          -o "APT::Sandbox::User=root" -qq)
apt-get "${apt_opts[@]}" update

for p in "${missing[@]}"; do
  work=$(mktemp -d "$dir/.unpack-XXXXXX")
  (cd "$work" && apt-get "${apt_opts[@]}" source "$p" >/dev/null)
  # apt-get source leaves the tarballs and one unpacked tree <package>-<version>.
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || { echo "debian-sources: nothing unpacked for $p" >&2; exit 1; }
  mv "$tree" "$dir/$p"
  rm -rf "$work"
done
