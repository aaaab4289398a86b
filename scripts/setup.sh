#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop game need.
# Idempotent: only missing packages are installed; the package lists are
# refreshed once, and only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libminizip-dev libcurl4-openssl-dev rapidjson-dev libcpp-httplib-dev
  libpugixml-dev libstb-dev libpng-dev libjpeg62-turbo-dev
  clang libclang-rt-14-dev ccache
  libsdl2-dev libsdl2-mixer-dev
  xdg-utils xvfb evilwm libxtst-dev x11-apps netpbm
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsfml-dev
  openjdk-17-jdk-headless
  fonts-dejavu-core
  python3
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
