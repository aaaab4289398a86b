#!/usr/bin/env bash
# The render benchmark's table: the busiest frame through SDL's software and GL
# renderers, GlesRenderer and the SFML 2.5 peer, at 576x768 and 1080x1920, as
# Markdown. Usage: bash bench/render_table.sh [BUILD_DIR] (default build-bench,
# a Release build). It starts its own Xvfb, with a screen larger than the
# biggest frame, for SDL's GL renderer and SFML, which need a display;
# GlesRenderer needs none. On a shared machine, pin it and Mesa's threads alike
# for every backend, e.g. taskset -c 6-14 env LP_NUM_THREADS=9 bash bench/render_table.sh,
# and read the CPU column (all threads' CPU time per frame), which other
# programs on the machine disturb far less than the wall clock.
set -euo pipefail
build=${1:-build-bench}
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 2048x2048x24 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
# Each case three times, in shuffled order, in each of two rounds of both
# programs; the table keeps each case's fastest run, the one a busy machine
# disturbed least.
flags=(--benchmark_format=json --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true)
for round in 1 2; do
  POGWUMP_FRAME_DUMP="$work" "$build/bench/bench_render_backends" "${flags[@]}" \
    --benchmark_out="$work/ours$round.json" >/dev/null 2>"$work/ours$round.log"
  POGWUMP_FRAME_DUMP="$work" "$build/bench/bench_sfml_peer" "${flags[@]}" \
    --benchmark_out="$work/peer$round.json" >/dev/null 2>"$work/peer$round.log"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
python3 - "$work"/ours*.json "$work"/peer*.json <<'PY'
import json, sys
runs = []
for path in sys.argv[1:]:
    runs += [b for b in json.load(open(path))["benchmarks"]
             if b.get("run_type") == "iteration" and not b.get("error_occurred")]
fastest = {}
for b in runs:
    key = b["run_name"]
    if key not in fastest or b["real_time"] < fastest[key]["real_time"]:
        fastest[key] = b
rows = list(fastest.values())
def size(b):
    parts = b["run_name"].split("/")
    return parts[1] + " x " + parts[2]
def ms(b):
    return b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1000.0
by = {(b["run_name"].split("/")[0], size(b)): b for b in rows}
names = [("sdl_software", "SDL software renderer"), ("sdl_opengl", "SDL's OpenGL renderer"),
         ("gles", "GlesRenderer"), ("gles_fbo", "GlesRenderer into a framebuffer object"), ("sfml_sprites", "SFML 2.5 peer, a draw per sprite"),
         ("sfml_batched", "SFML 2.5 peer, batched by texture")]
for s in sorted({size(b) for b in rows}, key=lambda t: int(t.split()[0])):
    gles = by.get(("gles", s))
    first = next(iter(b for b in rows if size(b) == s))
    print(f"\n**{s}** ({int(first['quads'])} quads, {int(first['textures'])} textures)\n")
    print("| backend | ms per frame | of the 16.7 ms budget | GlesRenderer / this | CPU ms per frame, all threads | draw calls | atlas upload, ms |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for key, label in names:
        b = by.get((key, s))
        if not b:
            continue
        ratio = f"{ms(gles) / ms(b):.2f}" if gles else "-"
        calls = int(b["draw_calls"]) if "draw_calls" in b else "-"
        work = f"{b['work_ms']:.1f}" if "work_ms" in b else "-"
        print(f"| {label} | {ms(b):.2f} | {b['budget'] * 100:.0f} % | {ratio} | {work} | {calls} | {b['upload_ms']:.1f} |")
PY
