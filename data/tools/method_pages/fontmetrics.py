"""Advance widths of the Liberation fonts, read from their TrueType files, for laying out text."""

import os
import struct

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
FILES = {
    ("serif", False, False): "LiberationSerif-Regular.ttf",
    ("serif", True, False): "LiberationSerif-Italic.ttf",
    ("serif", False, True): "LiberationSerif-Bold.ttf",
    ("serif", True, True): "LiberationSerif-BoldItalic.ttf",
    ("sans", False, False): "LiberationSans-Regular.ttf",
    ("sans", True, False): "LiberationSans-Italic.ttf",
    ("sans", False, True): "LiberationSans-Bold.ttf",
    ("sans", True, True): "LiberationSans-BoldItalic.ttf",
}


class Font:
    """Character-to-advance map of one TrueType face (cmap format 4 and hmtx)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
            tables[tag.decode("latin-1")] = (off, length)
        head = tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18 : head + 20])[0]
        hhea = tables["hhea"][0]
        n_hmetrics = struct.unpack(">H", data[hhea + 34 : hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [
            struct.unpack(">H", data[hmtx + 4 * i : hmtx + 4 * i + 2])[0] for i in range(n_hmetrics)
        ]
        self.cmap = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, base):
        n = struct.unpack(">H", data[base + 2 : base + 4])[0]
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * i : base + 12 + 8 * i])
            sub = base + off
            if pid == 3 and eid == 1 and struct.unpack(">H", data[sub : sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode BMP cmap")
        seg2 = struct.unpack(">H", data[sub + 6 : sub + 8])[0]
        seg = seg2 // 2
        ends = struct.unpack(">%dH" % seg, data[sub + 14 : sub + 14 + seg2])
        starts = struct.unpack(">%dH" % seg, data[sub + 16 + seg2 : sub + 16 + 2 * seg2])
        deltas = struct.unpack(">%dh" % seg, data[sub + 16 + 2 * seg2 : sub + 16 + 3 * seg2])
        ro_base = sub + 16 + 3 * seg2
        offsets = struct.unpack(">%dH" % seg, data[ro_base : ro_base + seg2])
        cmap = {}
        for k in range(seg):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    addr = ro_base + 2 * k + offsets[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[addr : addr + 2])[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                cmap[c] = g
        return cmap

    def advance(self, ch):
        g = self.cmap.get(ord(ch), 0)
        adv = self.advances[g] if g < len(self.advances) else self.advances[-1]
        return adv / self.units


_cache = {}


def text_width(text, size, family="serif", italic=False, bold=False):
    """Width in pixels of text set in one face at the given pixel size (no kerning)."""
    key = (family, italic, bold)
    if key not in _cache:
        _cache[key] = Font(os.path.join(FONT_DIR, FILES[key]))
    font = _cache[key]
    return sum(font.advance(c) for c in text) * size


def has_glyph(ch, family="serif", italic=False, bold=False):
    key = (family, italic, bold)
    if key not in _cache:
        _cache[key] = Font(os.path.join(FONT_DIR, FILES[key]))
    return ord(ch) in _cache[key].cmap
