#!/usr/bin/env bash
# The unit tests once more, built by clang under sanitizers (after the normal run of
# scripts/test.sh):
#   1. AddressSanitizer + UndefinedBehaviorSanitizer, every test; the first report
#      that is not suppressed fails it.
#   2. ThreadSanitizer, the tests labelled "net" (HTTP client, downloads, cloud):
#      all of them, or it fails.
# Suppressions cover third-party code only: scripts/lsan.supp, scripts/ubsan.supp.
# Usage: scripts/sanitize.sh [address|thread|build]   (address and thread when no
#        argument; build: only configure and build the address build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR=$root
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Warnings are the normal (GCC) build's business: clang warns about other things.
# configure <dir> <sanitizer> [cmake options]
configure() {
  local dir=$1 sanitizer=$2
  shift 2
  env -u CI CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Check -DPOGWUMP_SANITIZER="$sanitizer" \
    -DPOGWUMP_WERROR=OFF "${launcher[@]}" "$@" > /dev/null
}

build_address() {
  # The fuzz targets share this build (scripts/fuzz.sh runs them).
  configure build-asan address -DPOGWUMP_FUZZ=ON
  cmake --build build-asan -j"$jobs"
}

address() {
  build_address
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan.supp
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
  # SDL and EGL unload the GL driver they load for a window or a surface before the
  # leak check runs, so the driver's own allocations have no module name to suppress
  # them by: keep it loaded.
  local dri=/usr/lib/x86_64-linux-gnu
  LD_PRELOAD="$dri/libEGL_mesa.so.0 $dri/dri/swrast_dri.so" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
}

thread() {
  configure build-tsan thread
  cmake --build build-tsan -j"$jobs" --target tests_net
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  local log=build-tsan/net-run.log
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 600 -L net | tee "$log"
  # A net executable that was not built has no cases to list, so they would drop
  # out of the label unseen: the run must hold every case of every net executable,
  # and each executable's whole run.
  local expected=0 exe cases ran
  while read -r exe; do
    cases=$("$exe" --gtest_list_tests | grep -c '^  ')
    expected=$((expected + cases + 1))
  done < build-tsan/net_tests.txt
  ran=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")
  echo "ThreadSanitizer: ${ran:-0} of $expected net tests ran"
  if [ "${ran:-0}" -ne "$expected" ]; then
    echo "sanitize.sh: the net label lost tests: see $log" >&2
    return 1
  fi
}

case "${1:-all}" in
  address) address ;;
  thread) thread ;;
  build) build_address ;;
  all) address; thread ;;
  *) echo "usage: $0 [address|thread|build]" >&2; exit 2 ;;
esac
