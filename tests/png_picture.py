#!/usr/bin/env python3
"""Checks that a PNG file is a picture and not a blank page: it has at least MIN_COLOURS distinct
colours and at least MIN_INK (a fraction) of its pixels are not white. Plain Python (zlib), 8-bit
RGB or RGBA PNGs as a browser writes them. Usage: png_picture.py FILE MIN_COLOURS MIN_INK"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: no PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: PNG of depth {depth}, colour type {colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    prev = bytearray(stride)
    out = []
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        out.extend(bytes(line[i:i + 3]) for i in range(0, stride, channels))
        prev = line
    return out


def main():
    path, min_colours, min_ink = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    px = pixels(path)
    colours = len(set(px))
    ink = sum(1 for p in px if p != b"\xff\xff\xff") / len(px)
    print(f"{path}: {len(px)} pixels, {colours} colours, {ink:.0%} not white")
    if colours < min_colours or ink < min_ink:
        sys.exit(f"{path}: a blank picture (at least {min_colours} colours and {min_ink:.0%} ink wanted)")


main()
