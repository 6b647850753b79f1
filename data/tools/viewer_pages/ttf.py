"""Advance widths and vertical metrics of the Liberation fonts, read from their TrueType files."""

import math
import struct

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
FACES = {
    ("serif", False, False): "LiberationSerif-Regular.ttf",
    ("serif", True, False): "LiberationSerif-Italic.ttf",
    ("serif", False, True): "LiberationSerif-Bold.ttf",
    ("serif", True, True): "LiberationSerif-BoldItalic.ttf",
    ("sans", False, False): "LiberationSans-Regular.ttf",
    ("sans", True, False): "LiberationSans-Italic.ttf",
    ("sans", False, True): "LiberationSans-Bold.ttf",
    ("sans", True, True): "LiberationSans-BoldItalic.ttf",
}


class Face:
    """One TrueType face: its character map (format 4), advances, cap and x heights."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        n = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(n):
            tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        self.units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
        hhea = tables["hhea"]
        n_metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(n_metrics)]
        os2 = tables["OS/2"]
        self.x_height = struct.unpack(">h", data[os2 + 86:os2 + 88])[0]
        self.cap_height = struct.unpack(">h", data[os2 + 88:os2 + 90])[0]
        self.cmap = self._cmap(data, tables["cmap"])
        self.kern = self._kern(data, tables["kern"]) if "kern" in tables else {}

    @staticmethod
    def _kern(data, base):
        """Pairs of the kern table's format 0 subtables: (left glyph, right glyph) -> units."""
        pairs = {}
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        at = base + 4
        for _ in range(count):
            length, coverage = struct.unpack(">HH", data[at + 2:at + 6])
            if coverage >> 8 == 0 and coverage & 1:
                n = struct.unpack(">H", data[at + 6:at + 8])[0]
                for k in range(n):
                    row = at + 14 + 6 * k
                    left, right, value = struct.unpack(">HHh", data[row:row + 6])
                    pairs[(left, right)] = value
            at += length
        return pairs

    @staticmethod
    def _cmap(data, base):
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        for i in range(count):
            pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + off
            if pid == 3 and eid == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode cmap")
        segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        ends = struct.unpack(">%dH" % segs, data[sub + 14:sub + 14 + 2 * segs])
        p = sub + 16 + 2 * segs
        starts = struct.unpack(">%dH" % segs, data[p:p + 2 * segs])
        deltas = struct.unpack(">%dh" % segs, data[p + 2 * segs:p + 4 * segs])
        range_at = p + 4 * segs
        ranges = struct.unpack(">%dH" % segs, data[range_at:range_at + 2 * segs])
        cmap = {}
        for k in range(segs):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if ranges[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    at = range_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                if g:
                    cmap[c] = g
        return cmap

    def has(self, ch):
        return ord(ch) in self.cmap

    def width(self, text, size):
        # advances plus the kerning of each pair, as the renderer applies it
        total, prev = 0, None
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            total += self.advances[min(g, len(self.advances) - 1)]
            if prev is not None:
                total += self.kern.get((prev, g), 0)
            prev = g
        return total * size / self.units


_faces = {}


def face(family="serif", italic=False, bold=False):
    key = (family, italic, bold)
    if key not in _faces:
        _faces[key] = Face(FONT_DIR + "/" + FACES[key])
    return _faces[key]


def width(text, size, family="serif", italic=False, bold=False):
    return face(family, italic, bold).width(text, size)
