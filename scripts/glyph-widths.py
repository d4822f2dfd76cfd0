#!/usr/bin/env python3
"""Prints the advance widths of DejaVu Sans and DejaVu Sans Bold, in thousandths of an em, for
U+0020-U+007E, U+0400-U+045F and a few punctuation marks (« » – — … №) as the C++ tables of
trace/svg_text.cpp: the Gantt chart estimates its texts' widths from them. Chromium lays the
chart's texts out at these advances, without rounding them to pixels.
Reads the font's cmap (format 4) and hmtx tables directly; needs fonts-dejavu-core."""
import struct
import sys

FONTS = {
    "kRegularWidths": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "kBoldWidths": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}
MARKS = [0xAB, 0xBB, 0x2013, 0x2014, 0x2026, 0x2116]


def advance_widths(path, code_points):
    data = open(path, "rb").read()
    (count,) = struct.unpack(">H", data[4:6])
    tables = {}
    for i in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        tables[tag.decode()] = offset
    (units_per_em,) = struct.unpack(">H", data[tables["head"] + 18 : tables["head"] + 20])
    (metrics,) = struct.unpack(">H", data[tables["hhea"] + 34 : tables["hhea"] + 36])
    cmap = tables["cmap"]
    (subtables,) = struct.unpack(">H", data[cmap + 2 : cmap + 4])
    sub = None
    for i in range(subtables):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i : cmap + 12 + 8 * i])
        if (platform, encoding) == (3, 1):
            sub = cmap + offset
    (segments2,) = struct.unpack(">H", data[sub + 6 : sub + 8])
    segments = segments2 // 2

    def array(start, fmt="H"):
        return struct.unpack(">%d%s" % (segments, fmt), data[start : start + segments2])

    ends = array(sub + 14)
    starts = array(sub + 16 + segments2)
    deltas = array(sub + 16 + 2 * segments2, "h")
    range_offsets_at = sub + 16 + 3 * segments2
    range_offsets = array(range_offsets_at)

    def glyph(cp):
        for i in range(segments):
            if starts[i] <= cp <= ends[i]:
                if range_offsets[i] == 0:
                    return (cp + deltas[i]) & 0xFFFF
                at = range_offsets_at + 2 * i + range_offsets[i] + 2 * (cp - starts[i])
                (g,) = struct.unpack(">H", data[at : at + 2])
                return (g + deltas[i]) & 0xFFFF if g else 0
        return 0

    def advance(g):
        at = tables["hmtx"] + 4 * min(g, metrics - 1)
        return struct.unpack(">H", data[at : at + 2])[0]

    return [round(1000 * advance(glyph(cp)) / units_per_em) for cp in code_points]


def rows(widths):
    return ["        " + ", ".join(str(w) for w in widths[i : i + 16]) + "," for i in range(0, len(widths), 16)]


def face(name, path):
    lines = [f"// {path.rsplit('/', 1)[1]} (scripts/glyph-widths.py).", f"constexpr FaceWidths {name} = {{"]
    for first, last in ((0x20, 0x7E), (0x400, 0x45F)):
        lines += ["    {"] + rows(advance_widths(path, range(first, last + 1))) + ["    },"]
    lines += ["    {" + ", ".join(str(w) for w in advance_widths(path, MARKS)) + "},", "};"]
    return "\n".join(lines)


if __name__ == "__main__":
    print("constexpr char32_t kMarks[] = {" + ", ".join(f"0x{cp:04X}" for cp in MARKS) + "};")
    for name, path in FONTS.items():
        print(face(name, path))
    sys.exit(0)
