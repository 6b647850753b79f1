"""Metrics of the Liberation fonts read from their TrueType files, for every page generator:
the Unicode character map, advance widths, kerning pairs, x and cap heights.

Each generator folder puts this folder on its module path:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
    import ttf_metrics

Two widths are offered because the generators were laid out with two ways of adding up the
advances, and their pages must stay as they are: width() sums font units (with or without the
kern table's pairs) and scales once; summed_width() adds each character's advance in ems and then
scales, which rounds a little differently.
"""

import os
import struct

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
# Both spellings of a family: the generators' short names and the SVG font-family names.
FAMILY_FILES = {
    "serif": "LiberationSerif",
    "sans": "LiberationSans",
    "Liberation Serif": "LiberationSerif",
    "Liberation Sans": "LiberationSans",
}
STYLES = {(False, False): "Regular", (True, False): "Italic", (False, True): "Bold",
          (True, True): "BoldItalic"}


class Face:
    """One TrueType face: character map (cmap format 4), advances (hmtx), kerning pairs (kern
    format 0), units per em, x and cap heights (OS/2)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        self.units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
        hhea = tables["hhea"]
        count = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(count)]
        os2 = tables["OS/2"]
        self.x_height = struct.unpack(">h", data[os2 + 86:os2 + 88])[0]
        self.cap_height = struct.unpack(">h", data[os2 + 88:os2 + 90])[0]
        self.cmap = self._cmap(data, tables["cmap"])
        self.tops, self.bottoms = self._extents(data, tables)
        self.kern = self._kern(data, tables["kern"]) if "kern" in tables else {}

    @staticmethod
    def _cmap(data, base):
        """Code point -> glyph of the Windows Unicode BMP subtable; unmapped points are left out."""
        for i in range(struct.unpack(">H", data[base + 2:base + 4])[0]):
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

    @staticmethod
    def _kern(data, base):
        """Pairs of the kern table's horizontal format 0 subtables: (left, right glyph) -> units."""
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
    def _extents(data, tables):
        """The bottom (yMin) and top (yMax) of every glyph's outline, from the glyph table's
        headers."""
        long_loca = struct.unpack(">h", data[tables["head"] + 50:tables["head"] + 52])[0]
        count = struct.unpack(">H", data[tables["maxp"] + 4:tables["maxp"] + 6])[0]
        loca, glyf = tables["loca"], tables["glyf"]
        if long_loca:
            offs = struct.unpack(">%dI" % (count + 1), data[loca:loca + 4 * (count + 1)])
        else:
            offs = [2 * o for o in struct.unpack(">%dH" % (count + 1),
                                                  data[loca:loca + 2 * (count + 1)])]
        ext = [struct.unpack(">hh", data[glyf + offs[g] + 4:glyf + offs[g] + 6] +
                             data[glyf + offs[g] + 8:glyf + offs[g] + 10])
               if offs[g + 1] > offs[g] else (0, 0) for g in range(count)]
        return [t for _, t in ext], [b for b, _ in ext]

    def top(self, text, size):
        """How far the highest outline of text reaches above the baseline, in pixels."""
        return max((self.tops[self.cmap.get(ord(c), 0)] for c in text), default=0) * \
            size / self.units

    def bottom(self, text, size):
        """How far the lowest outline of text reaches below the baseline, in pixels."""
        return -min((self.bottoms[self.cmap.get(ord(c), 0)] for c in text), default=0) * \
            size / self.units

    def has(self, ch):
        return ord(ch) in self.cmap

    def _units_of(self, glyph):
        # glyphs past the last long metric share its advance
        return self.advances[min(glyph, len(self.advances) - 1)]

    def advance(self, ch):
        """Advance of one character in ems (a missing one gets the advance of glyph 0)."""
        return self._units_of(self.cmap.get(ord(ch), 0)) / self.units

    def width(self, text, size, kerning=True):
        """Width in pixels at the pixel size: font units summed, with the kern pairs between
        neighbours when kerning (as the renderer applies them), scaled once."""
        total, prev = 0, None
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            total += self._units_of(g)
            if kerning and prev is not None:
                total += self.kern.get((prev, g), 0)
            prev = g
        return total * size / self.units

    def summed_width(self, text, size):
        """Width in pixels at the pixel size as each character's advance in ems, added up and
        scaled: no kerning, and rounded as the method and structural pages were laid out."""
        return sum(self.advance(c) for c in text) * size


_faces = {}


def face(family="serif", italic=False, bold=False):
    """The face of a family ("serif", "sans" or the full "Liberation ..." name), read once."""
    path = os.path.join(FONT_DIR, "%s-%s.ttf" % (FAMILY_FILES[family], STYLES[(italic, bold)]))
    if path not in _faces:
        _faces[path] = Face(path)
    return _faces[path]


def width(text, size, family="serif", italic=False, bold=False, kerning=True):
    return face(family, italic, bold).width(text, size, kerning)


def summed_width(text, size, family="serif", italic=False, bold=False):
    return face(family, italic, bold).summed_width(text, size)


def top(text, size, family="serif", italic=False, bold=False):
    return face(family, italic, bold).top(text, size)


def bottom(text, size, family="serif", italic=False, bold=False):
    return face(family, italic, bold).bottom(text, size)


def has_glyph(ch, family="serif", italic=False, bold=False):
    return face(family, italic, bold).has(ch)


def missing(text, family="serif", italic=False, bold=False):
    """The characters of text, other than blanks and tabs, that the face has no glyph for."""
    f = face(family, italic, bold)
    return "".join(c for c in text if c not in " \t" and not f.has(c))
