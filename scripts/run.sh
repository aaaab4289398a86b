#!/usr/bin/env bash
# Sets up the machine for playing, builds the game and the local file service and
# runs the game: in a window where there is a display, otherwise as a headless demo
# that writes one frame to a PNG file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
# A new build tree leaves the tests out: their tools are not installed for playing.
# An existing tree keeps its settings.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}"
cmake --build build -j"${JOBS:-$(nproc)}" --target pogwump pogwump-fileservice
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
