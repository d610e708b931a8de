#!/usr/bin/env python3
"""Compares two folders of the test suite's PNG screenshots picture by picture.

Usage: compare-screenshots.py DESKTOP_GL_DIR GLES_DIR [--tolerance N] [--share S] [--skip NAME...]
A picture matches when no more than S (a fraction, default 0.001) of its colour channels differ
by more than N (default 8) levels. Exits 1 when any picture differs or is missing."""
import argparse
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def load_png(path):
    """8-bit PNG without interlacing, as the game writes them: (width, height, bytes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or interlace != 0 or colour not in CHANNELS:
                raise ValueError(f"{path}: only 8-bit, non-interlaced PNGs are read")
            bpp = CHANNELS[colour]
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * bpp
    pixels = bytearray()
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        pixels += line
        previous = line
    return width, height, pixels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("reference")
    parser.add_argument("candidate")
    parser.add_argument("--tolerance", type=int, default=8)
    parser.add_argument("--share", type=float, default=0.001)
    parser.add_argument("--skip", nargs="*", default=[])
    args = parser.parse_args()
    names = sorted(n for n in os.listdir(args.reference) if n.endswith(".png") and n not in args.skip)
    if not names:
        print(f"no pictures in {args.reference}")
        return 1
    failed = 0
    for name in names:
        other = os.path.join(args.candidate, name)
        if not os.path.exists(other):
            print(f"{name}: missing from {args.candidate}")
            failed += 1
            continue
        w1, h1, a = load_png(os.path.join(args.reference, name))
        w2, h2, b = load_png(other)
        if (w1, h1) != (w2, h2) or len(a) != len(b):
            print(f"{name}: {w1}x{h1} against {w2}x{h2}")
            failed += 1
            continue
        differences = [abs(x - y) for x, y in zip(a, b)]
        share = sum(1 for d in differences if d > args.tolerance) / len(differences)
        ok = share <= args.share
        failed += 0 if ok else 1
        print(f"{'ok' if ok else 'DIFFERS'}: {name}: largest difference {max(differences)}, "
              f"{share:.4%} of channels off by more than {args.tolerance}")
    print(f"{len(names) - failed} of {len(names)} pictures match")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
