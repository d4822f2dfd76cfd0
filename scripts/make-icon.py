#!/usr/bin/env python3
"""Draws the program's icon: two processes in series as a small Gantt chart.

Process A is the upper bar, process B the lower one; three jobs (blue, green, orange) run on A
one after another and on B each as soon as it has left A, so B's row is shifted to the right.

Writes one .ico with six images (16, 32 and 48 pixels, each as an 8-bit paletted and a 24-bit
bitmap with an AND mask) and, on request, the 24-bit pictures as PNG files for the desktop.
Standard library only, so that it runs wherever the build runs.

    make-icon.py [--ico FILE] [--png-dir DIR]
"""

import argparse
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48)

BACKGROUND = (0xF4, 0xF6, 0xFA)
BORDER = (0x24, 0x3B, 0x53)
LANE = (0xC6, 0xCE, 0xD8)
JOBS = ((0x1F, 0x64, 0xC8), (0x2B, 0x9A, 0x3E), (0xE8, 0x5D, 0x0C))

# Everything is laid out on a 16-unit grid so that the 16-pixel image stays crisp and the
# larger ones are exact multiples of it. Rows: (top, bottom); jobs: (left, right) per row.
LANE_X = (2, 14)
ROW_A = (3, 7)
ROW_B = (9, 13)
JOBS_A = ((2, 4), (4, 7), (7, 10))
JOBS_B = ((4, 7), (7, 10), (10, 12))


def shade(colour, factor):
    """Lighter (factor > 1) or darker (factor < 1) version of an RGB colour."""
    if factor >= 1:
        return tuple(round(c + (255 - c) * (factor - 1)) for c in colour)
    return tuple(round(c * factor) for c in colour)


def draw(size, true_colour):
    """Returns (pixels, opaque): rows top to bottom of RGB tuples, and the mask of the same shape
    (all opaque; the ico's AND mask and the PNG's alpha are made from it).

    The 8-bit picture uses flat colours only (a dozen palette entries); the 24-bit one adds a
    soft top-to-bottom highlight on the background and the blocks.
    """
    unit = size // 16
    border = 1 if size < 48 else 2
    pixels = [[BACKGROUND] * size for _ in range(size)]
    opaque = [[True] * size for _ in range(size)]

    if true_colour:
        for y in range(size):
            pixels[y] = [shade(BACKGROUND, 1 + 0.5 * (1 - y / size))] * size

    def fill(x0, y0, x1, y1, colour, highlight=False):
        for y in range(y0, y1):
            c = colour
            if highlight and true_colour:
                c = shade(colour, 1 + 0.35 * (1 - (y - y0) / max(1, y1 - y0 - 1)))
            for x in range(x0, x1):
                pixels[y][x] = c

    for row, jobs in ((ROW_A, JOBS_A), (ROW_B, JOBS_B)):
        top, bottom = row[0] * unit, row[1] * unit
        fill(LANE_X[0] * unit, top, LANE_X[1] * unit, bottom, LANE)
        for (left, right), colour in zip(jobs, JOBS):
            x0, x1 = left * unit, right * unit
            fill(x0, top, x1, bottom, colour, highlight=True)
            if size >= 32:
                # Outlines keep neighbouring blocks apart once there is room for them.
                edge = shade(colour, 0.6)
                fill(x0, top, x1, top + 1, edge)
                fill(x0, bottom - 1, x1, bottom, edge)
                fill(x0, top, x0 + 1, bottom, edge)
                fill(x1 - 1, top, x1, bottom, edge)

    # The dependency of B on A: a dark tick from the end of A's first job down to B's row.
    tick_x = JOBS_A[0][1] * unit
    if size >= 32:
        fill(tick_x - 1, ROW_A[1] * unit, tick_x + 1, ROW_B[0] * unit, BORDER)

    # Dark square frame, opaque to the edge: some readers (Qt's among them) ignore the AND mask
    # of a 24-bit image, so transparent corners would show up black there.
    fill(0, 0, size, border, BORDER)
    fill(0, size - border, size, size, BORDER)
    fill(0, 0, border, size, BORDER)
    fill(size - border, 0, size, size, BORDER)
    return pixels, opaque


def row_stride(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def bmp_image(size, pixels, opaque, paletted):
    """An icon image: BITMAPINFOHEADER (height doubled), palette, XOR bitmap, AND mask."""
    out = bytearray()
    if paletted:
        palette = []
        index = {}
        for row in pixels:
            for p in row:
                if p not in index:
                    index[p] = len(palette)
                    palette.append(p)
        if len(palette) > 256:
            sys.exit(f"{size} px: {len(palette)} colours do not fit in 256")
        palette += [(0, 0, 0)] * (256 - len(palette))
        bits = 8
    else:
        bits = 24
    xor_stride = row_stride(size * bits)
    and_stride = row_stride(size)
    image_size = (xor_stride + and_stride) * size
    out += struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, image_size, 0, 0,
                       256 if paletted else 0, 0)
    if paletted:
        for r, g, b in palette:
            out += bytes((b, g, r, 0))
    for y in reversed(range(size)):
        row = bytearray()
        for p in pixels[y]:
            row += bytes((index[p],)) if paletted else bytes((p[2], p[1], p[0]))
        row += bytes(xor_stride - len(row))
        out += row
    for y in reversed(range(size)):
        row = bytearray(and_stride)
        for x in range(size):
            if not opaque[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def ico(images):
    """images: list of (size, bits, data)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = bytearray()
    body = bytearray()
    for size, bits, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bits, len(data),
                               offset + len(body))
        body += data
    return header + bytes(entries) + bytes(body)


def png(size, pixels, opaque):
    """RGBA PNG written with zlib, so no imaging library is needed."""

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw += bytes(pixels[y][x]) + bytes((255 if opaque[y][x] else 0,))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--ico", help="icon file to write (default: app/johnson.ico)")
    parser.add_argument("--png-dir", help="also write SIZE.png (24-bit picture) for each size here")
    args = parser.parse_args()
    if args.ico is None and args.png_dir is None:
        args.ico = os.path.join(here, "..", "app", "johnson.ico")

    if args.ico:
        images = []
        for size in SIZES:
            for true_colour in (False, True):
                pixels, opaque = draw(size, true_colour)
                bits = 24 if true_colour else 8
                images.append((size, bits, bmp_image(size, pixels, opaque, not true_colour)))
        with open(args.ico, "wb") as f:
            f.write(ico(images))
    if args.png_dir:
        os.makedirs(args.png_dir, exist_ok=True)
        for size in SIZES:
            pixels, opaque = draw(size, True)
            with open(os.path.join(args.png_dir, f"{size}.png"), "wb") as f:
                f.write(png(size, pixels, opaque))


if __name__ == "__main__":
    main()
