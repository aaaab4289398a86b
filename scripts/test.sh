#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the unit tests, then
# the same tests under sanitizers, then each fuzz target for a bounded time.
# With CI set, warnings are errors. JOBS sets the parallel jobs of every step
# (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
export JOBS=${JOBS:-$(nproc)}
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Check
cmake --build build-check -j"$JOBS"
ctest --test-dir build-check --output-on-failure -j"$JOBS" --timeout 300
bash platform/web/test/run.sh build-check

bash scripts/sanitize.sh
bash scripts/fuzz.sh 20

# The phone's processors under qemu: every test on 32-bit ARM; the golden game and
# the save, level and cloud tests on 64-bit ARM.
bash scripts/cross.sh armhf
bash scripts/cross.sh arm64 --only golden,savefile,levels,cloud
