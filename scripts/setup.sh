#!/usr/bin/env bash
# Installs the Debian packages a purpose needs:
#   scripts/setup.sh play   build and play the desktop game, run the local file service
#   scripts/setup.sh web    play's, and Emscripten for the browser build (scripts/web.sh)
#   scripts/setup.sh test   everything (the default): web's, and what the tests, the
#                           sanitizers, the fuzz targets, the benchmarks and the browser
#                           test use, npm included
# Idempotent: only missing packages are installed; the package lists are refreshed
# once, and only when something is missing.
set -euo pipefail

play=(
  build-essential cmake pkg-config git
  zlib1g-dev libminizip-dev libcurl4-openssl-dev rapidjson-dev libcpp-httplib-dev
  libpugixml-dev libstb-dev libpng-dev libjpeg62-turbo-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  xdg-utils fonts-dejavu-core
)
web=(emscripten)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev ccache
  xvfb evilwm libxtst-dev x11-apps netpbm libsfml-dev
  openjdk-17-jdk-headless
  python3
  chromium
)

purpose=${1:-test}
case "$purpose" in
  play) packages=("${play[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  test) packages=("${play[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [play|web|test]" >&2; exit 2 ;;
esac

source "$(dirname "$0")/lib/packages.sh"
updated=0
# install PACKAGE...: the ones not installed yet.
install() {
  local missing=()
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  if [ "$updated" -eq 0 ]; then
    $SUDO apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install "${packages[@]}"
[ "$purpose" = test ] || exit 0

# The browser test installs its npm packages. A Node.js whose npm works is kept as
# it is. Debian's Node.js (Emscripten brings it) gets Debian's npm; a Node.js from
# elsewhere gets the npm its own corepack was made with (not the registry's latest,
# which may need a newer Node.js), never Debian's, which is made for Debian's.
npm --version > /dev/null 2>&1 && exit 0
node=$(command -v node || true)
# True when the node on the path is the one of Debian's own nodejs package.
debian_node() {
  dpkg-query -S "$(readlink -f "$node")" 2> /dev/null | grep -q '^nodejs:' &&
    dpkg-query -W -f='${Maintainer}' nodejs | grep -q '^Debian '
}
if [ -z "$node" ] || debian_node; then
  install npm
elif command -v corepack > /dev/null; then
  echo "Enabling the npm of $node ($(node --version)) through its corepack"
  $SUDO corepack enable npm
  # The version it was made with becomes the default of every later call.
  version=$(COREPACK_DEFAULT_TO_LATEST=0 npm --version)
  corepack install -g "npm@$version"
else
  echo "setup.sh: $node ($(node --version)) has no npm and no corepack; install the npm that came with it" >&2
  exit 1
fi
npm --version > /dev/null
