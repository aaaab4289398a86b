#!/usr/bin/env bash
# The render benchmark's tables: each recorded frame (bench/render/Recordings.h:
# "busiest", the busiest frame of play, and "boss", the mothership battle with a
# clipped popup on top) through SDL's software and GL renderers, GlesRenderer and
# the SFML 2.5 peer, at 576x768 and 1080x1920, as Markdown. Usage: bash bench/render_table.sh [BUILD_DIR] (default build-bench,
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
# Rounds alternate our program and the peer's; each case runs three times, in
# shuffled order, in every round. The table gives each case's median over all
# its runs and the range; the headline ratio pairs, round by round, the median
# of GlesRenderer drawing into a framebuffer object with the median of the peer
# drawing into its render texture (the like-for-like pair), and gives the
# median and range of those paired ratios, by wall time and by CPU time.
rounds=${POGWUMP_RENDER_ROUNDS:-4}
flags=(--benchmark_format=json --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true)
# Every case leaves its last frame as $work/frame_<case>_<frame>_<width>.png.
export POGWUMP_FRAME_PICTURE="$work/frame" POGWUMP_PEER_PICTURE="$work/frame"
for round in $(seq "$rounds"); do
  POGWUMP_FRAME_DUMP="$work" "$build/bench/bench_render_backends" "${flags[@]}" \
    --benchmark_out="$work/ours$round.json" >/dev/null 2>"$work/ours$round.log"
  POGWUMP_FRAME_DUMP="$work" "$build/bench/bench_sfml_peer" "${flags[@]}" \
    --benchmark_out="$work/peer$round.json" >/dev/null 2>"$work/peer$round.log"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; $rounds rounds"
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def ms(b):
    return b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1000.0
def group(name):
    """A case's run name is <case>/<frame>/<width>/<height>: its frame and size."""
    parts = name.split("/")
    return parts[1], parts[2] + " x " + parts[3]
runs = {}  # (case, (frame, size)) -> round -> [(wall ms, cpu ms, bench)]
for r in range(1, rounds + 1):
    for who in ("ours", "peer"):
        for b in json.load(open(f"{work}/{who}{r}.json"))["benchmarks"]:
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            key = (b["run_name"].split("/")[0], group(b["run_name"]))
            runs.setdefault(key, {}).setdefault(r, []).append((ms(b), b.get("work_ms", float("nan")), b))
def all_runs(key):
    return [x for per in runs.get(key, {}).values() for x in per]
def spread(values, fmt="{:.2f}"):
    return f"{fmt.format(statistics.median(values))} ({fmt.format(min(values))}–{fmt.format(max(values))})"
names = [("sdl_software", "SDL software renderer"), ("sdl_opengl", "SDL's OpenGL renderer"),
         ("gles", "GlesRenderer"), ("gles_fbo", "GlesRenderer into a framebuffer object"),
         ("sfml_sprites", "SFML 2.5 peer, a draw per sprite"), ("sfml_batched", "SFML 2.5 peer, batched by texture"),
         ("sfml_competent", "SFML 2.5 peer, batched, sf::BlendNone and untextured panels")]
frames = ["busiest", "boss"]
for s in sorted({k[1] for k in runs}, key=lambda g: (frames.index(g[0]), int(g[1].split()[0]))):
    first = next(x[2] for k in runs if k[1] == s for x in all_runs(k) if "quads" in x[2])
    print(f"\n**{s[0]}, {s[1]}** ({int(first['quads'])} quads, {int(first['scissors'])} scissor, "
          f"{int(first['textures'])} textures)\n")
    print("| backend | runs | ms per frame: median (range) | CPU ms per frame, all threads: median (range) | draw calls | atlas upload, ms (median) |")
    print("|---|---:|---:|---:|---:|---:|")
    for key, label in names:
        got = all_runs((key, s))
        if not got:
            continue
        b = got[0][2]
        calls = int(b["draw_calls"]) if "draw_calls" in b else "-"
        upload = statistics.median(x[2]["upload_ms"] for x in got)
        print(f"| {label} | {len(got)} | {spread([x[0] for x in got])} | {spread([x[1] for x in got], '{:.1f}')} | {calls} | {upload:.1f} |")
    for peer, label in (("sfml_sprites", "a draw per sprite"), ("sfml_batched", "batched by texture"),
                        ("sfml_competent", "batched, sf::BlendNone, untextured panels")):
        wall, cpu = [], []
        for r in range(1, rounds + 1):
            ours, theirs = runs.get(("gles_fbo", s), {}).get(r), runs.get((peer, s), {}).get(r)
            if not ours or not theirs:
                continue
            wall.append(statistics.median(x[0] for x in ours) / statistics.median(x[0] for x in theirs))
            cpu.append(statistics.median(x[1] for x in ours) / statistics.median(x[1] for x in theirs))
        if wall:
            print(f"\nGlesRenderer into a framebuffer object / peer ({label}), {len(wall)} paired rounds: "
                  f"wall time {spread(wall)}, CPU time {spread(cpu)} (below 1: GlesRenderer takes less).")
PY
# The pictures, a step that fails the script: every GL backend and the peer
# against SDL's software renderer, which scales by nearest pixels where the GL
# ones filter: at most 5 % of the pixels may differ in either frame (4.56 % of
# the busiest frame's do, 4.65 % of the boss frame's, the edges of scaled art and
# text; the boss frame drawn with its scissor ignored differs in 9.46 %, and
# before textures had their edge colours bled 8.25 % of the busiest frame's
# differed, its decals' dark rims). Then against the peer (the same GL on the
# same Mesa: at most 0.1 %).
check=(python3 "$(dirname "$0")/compare_pictures.py" "$work/frame")
echo
"${check[@]}" busiest 576 --most 5
"${check[@]}" busiest 576 --reference sfml_sprites --most 0.1
"${check[@]}" boss 576 --most 5
"${check[@]}" boss 576 --reference sfml_sprites --most 0.1
