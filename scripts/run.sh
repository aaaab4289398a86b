#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window where there is a
# display, otherwise as a headless demo that writes one frame to a PNG file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target pogwump
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/platform/desktop/pogwump "$@"
fi
shot="$PWD/build/demo.png"
build/platform/desktop/pogwump --screenshot "$shot" --frames 180 "$@"
echo "No display: the demo frame was written to $shot"
