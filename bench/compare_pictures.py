#!/usr/bin/env python3
"""Holds a recorded frame ("busiest" or "boss") of every backend and of the SFML
peer against SDL's software renderer's, and fails when too many pixels differ.
The pictures are PREFIX_<case>_<frame>_<width>.png, as the benchmarks leave them
with POGWUMP_FRAME_PICTURE=PREFIX POGWUMP_PEER_PICTURE=PREFIX:

    bench/compare_pictures.py /tmp/frame boss 576

A pixel matches when each channel is within 3 of the reference's pixel at the
same place or at one of its eight neighbours (a scaled or turned sprite picks
a neighbouring texel on one side, the same rule as tests/gles ParityTest); the
picture fails when more than --most (default 0.1 %) of its pixels match
nothing near them. Exit status 1 on a failure or a missing picture.
"""
import argparse
import struct
import sys
import zlib

TOLERANCE = 3
CASES = ["sdl_opengl", "gles", "gles_fbo", "sfml_sprites", "sfml_batched", "sfml_competent"]


def read_png(path):
    """8-bit RGBA (colour type 6) or RGB (2) PNG rows, as lists of bytes, top first."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB(A), non-interlaced PNGs are read")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 3:
            line = bytearray(v for px in range(width) for v in (*line[px * 3:px * 3 + 3], 255))
        rows.append(bytes(line))
    return width, height, rows


def near(p, q):
    return all(abs(p[i] - q[i]) <= TOLERANCE for i in range(3))


def mismatches(reference, picture):
    w, h, ref = reference
    pw, ph, rows = picture
    if (pw, ph) != (w, h):
        return w * h
    bad = 0
    for y in range(h):
        if rows[y] == ref[y]:
            continue
        for x in range(w):
            p = rows[y][x * 4:x * 4 + 3]
            if near(p, ref[y][x * 4:x * 4 + 3]):
                continue
            if not any(near(p, ref[ny][nx * 4:nx * 4 + 3])
                       for ny in range(max(0, y - 1), min(h, y + 2))
                       for nx in range(max(0, x - 1), min(w, x + 2))):
                bad += 1
    return bad


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("prefix")
    parser.add_argument("frame")
    parser.add_argument("width")
    parser.add_argument("--most", type=float, default=0.1, help="per cent of pixels that may match nothing")
    parser.add_argument("--reference", default="sdl_software", help="the case the others are held against")
    args = parser.parse_args()
    def path(case):
        return f"{args.prefix}_{case}_{args.frame}_{args.width}.png"

    reference = read_png(path(args.reference))
    total = reference[0] * reference[1]
    failed = False
    for case in [c for c in CASES if c != args.reference]:
        try:
            picture = read_png(path(case))
        except OSError:
            print(f"{case}: no picture ({path(case)})")
            failed = True
            continue
        bad = mismatches(reference, picture)
        share = 100.0 * bad / total
        verdict = "ok" if share <= args.most else "FAILS"
        failed = failed or share > args.most
        print(f"{args.frame}, {case}: {bad} of {total} pixels match nothing near them in {args.reference}'s ({share:.3f} %): {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
