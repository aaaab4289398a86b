#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for a bounded time over its corpus: the seeds in
# fuzz/corpus/<target>/ plus the project's own content (level files, generated
# images, atlases and fonts). A finding fails the step; the input behind it is kept
# in build-asan/fuzz-findings/. The targets live in the address-sanitizer build
# (scripts/sanitize.sh builds it; this script builds it when it is missing).
# Usage: scripts/fuzz.sh [seconds per target, default 20] [target ...]   (default: all)
#        FUZZ_RUNS=N scripts/fuzz.sh 0 image   (N executions instead of a time)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-20}
shift || true
build=build-asan
[ -d "$build/fuzz" ] || bash scripts/sanitize.sh build
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target fuzz_all assets_generated > /dev/null
# Every target of fuzz/CMakeLists.txt, unless some are named.
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < "$build/fuzz/targets.txt"

generated=$build/generated_assets
# Extra seeds by target, from the project's own files.
content() {
  case "$1" in
    image) find "$generated" -name '*.png' -size -8k | sed -n 1,40p ;;
    level) find assets/level_data -name '*.txt' ;;
    plist) find "$generated" -name '*.plist' | sed -n 1,40p ;;
    bmfont) find "$generated" -name '*.fnt' ;;
  esac
}

# Longest input by target. Text formats whose cost grows with every line (fonts,
# property lists) stay small, so that time goes to variety rather than length.
max_len() {
  case "$1" in
    bmfont | plist) echo 4096 ;;
    *) echo 65536 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan.supp
findings=$build/fuzz-findings
mkdir -p "$findings"
budget=(-max_total_time="$seconds")
[ -z "${FUZZ_RUNS:-}" ] || budget=(-runs="$FUZZ_RUNS")
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2> /dev/null || true
  content "$target" | while read -r file; do cp -n "$file" "$corpus/" 2> /dev/null || true; done
  echo "== fuzz_$target"
  "$build/fuzz/fuzz_$target" "${budget[@]}" -timeout=10 -rss_limit_mb=2560 -max_len="$(max_len "$target")" \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$corpus" 2>&1 |
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|fuzz finding|.*runtime error)' || true
  # libFuzzer writes crash-, leak-, timeout- or oom- files for every finding.
  if compgen -G "$findings/$target-*" > /dev/null; then
    echo "fuzz_$target: finding kept in $findings" >&2
    exit 1
  fi
done
