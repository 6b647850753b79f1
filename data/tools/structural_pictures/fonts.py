"""Advance widths of the Liberation faces, read from their TrueType files (cmap format 4 and
hmtx tables), so that the pages' lines are laid out and checked against their margins."""

import os
import struct

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
FACES = {"serif": "LiberationSerif", "sans": "LiberationSans"}


class Face:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        self.units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
        count = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(count)]
        self.glyphs = self._unicode_map(data, tables["cmap"])

    @staticmethod
    def _unicode_map(data, cmap):
        for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
            platform, encoding, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + off
            if (platform, encoding) == (3, 1) and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode table")
        n = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2

        def array(start):
            return struct.unpack(">%dH" % n, data[start:start + 2 * n])

        ends = array(sub + 14)
        starts = array(sub + 16 + 2 * n)
        deltas = array(sub + 16 + 4 * n)
        range_base = sub + 16 + 6 * n
        offsets = array(range_base)
        glyphs = {}
        for k in range(n):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    at = range_base + 2 * k + offsets[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    g = (g + deltas[k]) & 0xFFFF if g else 0
                if g:
                    glyphs[c] = g
        return glyphs

    def advance(self, ch):
        g = self.glyphs.get(ord(ch), 0)
        return self.advances[min(g, len(self.advances) - 1)] / self.units


_faces = {}


def face(family, italic=False, bold=False):
    key = (family, italic, bold)
    if key not in _faces:
        style = {(False, False): "Regular", (True, False): "Italic", (False, True): "Bold",
                 (True, True): "BoldItalic"}[(italic, bold)]
        _faces[key] = Face(os.path.join(FONT_DIR, "%s-%s.ttf" % (FACES[family], style)))
    return _faces[key]


def width(text, size, family="serif", italic=False, bold=False):
    f = face(family, italic, bold)
    return sum(f.advance(c) for c in text) * size


def missing(text, family="serif", italic=False, bold=False):
    f = face(family, italic, bold)
    return "".join(c for c in text if c not in " \t" and ord(c) not in f.glyphs)
