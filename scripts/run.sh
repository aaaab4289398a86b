#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window where there is a
# display, otherwise as a headless demo that writes one frame to a PNG file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target pogwump
status=0
build/platform/desktop/pogwump "$@" || status=$?
if [ "$status" -eq 3 ]; then  # no display: render the demo off-screen instead
  shot="$PWD/build/demo.png"
  # Without options the demo is a moment of level 1 played by the computer player.
  if [ "$#" -eq 0 ]; then set -- --autoplay --frames 1500; fi
  build/platform/desktop/pogwump --screenshot "$shot" "$@"
  echo "No display here: the demo frame was written to $shot"
  exit 0
fi
exit "$status"
