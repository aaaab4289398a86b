#!/usr/bin/env bash
# Builds the game for the browser (Debian's Emscripten, -O2) into build-web/ and
# serves the page on this machine's loopback, printing its address.
#   scripts/web.sh [--build-only] [--port N]
# The content comes from a native build's generated placeholders (build/, or the
# one named by POGWUMP_NATIVE_BUILD) with the real files of assets/ over them.
# Libraries Emscripten does not ship are compiled from Debian's source packages,
# unpacked with the compiler cache under POGWUMP_WEB_CACHE (~/.cache/pogwump-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=1
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs  # where Debian's Emscripten finds acorn
cache=${POGWUMP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pogwump-web}
native=${POGWUMP_NATIVE_BUILD:-build}
out=build-web

# The content: the generator runs on the host.
if [ ! -d "$native/generated_assets/assets" ]; then
  cmake -S . -B "$native" -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$native" --target assets_generated >/dev/null
content=$out/content
rm -rf "$content"
mkdir -p "$content"
cp -r "$native/generated_assets/assets" "$content/"
for dir in fonts sounds videos level_data images sheets; do
  [ -d "assets/$dir" ] && cp -r "assets/$dir" "$content/assets/"
done
find "$content" -name '*.md' -delete

# What the loading screen and the menu do not draw or play goes into a second
# package, fetched while they run: the game's sprite sheets, the level music,
# the large fonts, the pictures of the chapters, help and story, the game
# scene's HUD, decals and end-of-level popups, and the zibbles' noises (the
# start-up's preload misses those; each is decoded when it first plays).
later=$out/content-later
rm -rf "$later"
(
  cd "$content"
  for pattern in sheets 'sounds/pw_game_loop_*' 'fonts/coolvetica rg.ttf' 'fonts/showcard_white_90_*' \
                 'fonts/showcard_white_60_*' 'images/hi/chapter_*' 'images/hi/ui_help_image_*' \
                 'images/hi/ui_story_*' 'images/hi/ui_intro_*' 'images/hi/mothership_*' images/hi/items \
                 'images/hi/ui_level_complete_*' 'images/hi/ui_level_failed_*' 'images/hi/ui_survival_*' \
                 'images/hi/decal_*' 'images/hi/ui_dash_*' 'sounds/pw_zibble_*' 'sounds/pw_cough*'; do
    for path in assets/$pattern; do
      [ -e "$path" ] || continue
      mkdir -p "$root/$later/$(dirname "$path")"
      mv "$path" "$root/$later/$path"
    done
  done
)

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache} CCACHE_BASEDIR=$root
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPOGWUMP_WEB_SOURCES="$cache/sources" -DPOGWUMP_WEB_CONTENT="$root/$content" \
  -DPOGWUMP_WEB_LATER_CONTENT="$root/$later" \
  "${launcher[@]}" >/dev/null
# The content is packed when the page is linked: link again for the content
# just staged, whether or not the code changed.
rm -f "$out/platform/web/index.html"
cmake --build "$out" -j"${POGWUMP_JOBS:-${JOBS:-$(nproc)}}" --target pogwump_web

page=$out/platform/web
echo "web build: $(du -cb "$page"/index.{wasm,js,data} | tail -n 1 | cut -f1) bytes (wasm + js + data) before the" \
     "menu, $(du -cb "$page"/later.{js,data} | tail -n 1 | cut -f1) bytes while it runs, in $page"
if [ "$serve" -eq 1 ]; then
  exec node platform/web/serve.mjs "$page" "$port"
fi
