#!/usr/bin/env python3
"""Pacing of a run of the program's own loop from its present log.

    pogwump --mode story --level 50 --autoplay --frames 8000 --frame-log run.log
    bench/present_intervals.py run.log [more.log ...]

Per log: the intervals between presents (median, 99th percentile, max, in ms),
the rate, and the 1/60 s slots that passed without a present (an interval of
k slots, rounded to the nearest, misses k - 1 of them).
"""
import statistics
import sys

SLOT = 1.0 / 60


def summarize(path):
    with open(path) as f:
        times = [float(line) for line in f if line.strip()]
    if len(times) < 3:
        return f"{path}: only {len(times)} presents"
    gaps = sorted(b - a for a, b in zip(times, times[1:]))
    p99 = gaps[min(len(gaps) - 1, len(gaps) * 99 // 100)]
    missed = sum(max(0, round(g / SLOT) - 1) for g in gaps)
    return (f"{path}: {len(times)} presents over {times[-1]:.1f} s, {(len(times) - 1) / times[-1]:.2f} fps; "
            f"interval median {statistics.median(gaps) * 1e3:.2f} ms, p99 {p99 * 1e3:.2f} ms, "
            f"max {gaps[-1] * 1e3:.2f} ms; missed 1/60 s slots {missed}")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for log in sys.argv[1:]:
        print(summarize(log))
