"""Lines of text with formulas for the lesson pictures, laid out with the Liberation fonts' own
advance widths and written as SVG that Qt Svg draws (one <text> per run, scripts and bars apart).

Markup of a line:
  plain text                 upright
  *bold*                     bold
  {v_B} {~v_BA} {~a^n_BA}    a variable: the letters before ^ and _ in italic (digits and Greek
                             capitals upright), '~' puts a bar over the first letter, ^x a
                             superscript, _x a subscript (both upright, 70 %)
  {perp} {par}               the signs "perpendicular" and "parallel", drawn with lines
"""

import os
import struct

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
FILES = {
    ("Liberation Serif", False, False): "LiberationSerif-Regular.ttf",
    ("Liberation Serif", True, False): "LiberationSerif-Italic.ttf",
    ("Liberation Serif", False, True): "LiberationSerif-Bold.ttf",
    ("Liberation Serif", True, True): "LiberationSerif-BoldItalic.ttf",
    ("Liberation Sans", False, False): "LiberationSans-Regular.ttf",
    ("Liberation Sans", True, False): "LiberationSans-Italic.ttf",
    ("Liberation Sans", False, True): "LiberationSans-Bold.ttf",
    ("Liberation Sans", True, True): "LiberationSans-BoldItalic.ttf",
}
SERIF, SANS = "Liberation Serif", "Liberation Sans"


class Face:
    """Advance widths of one TrueType file (cmap format 4, hmtx)."""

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
        self.cmap = self._cmap(data, tables["cmap"])

    @staticmethod
    def _cmap(data, base):
        for i in range(struct.unpack(">H", data[base + 2:base + 4])[0]):
            pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + off
            if pid == 3 and eid == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode cmap")
        n2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
        n = n2 // 2
        ends = struct.unpack(">%dH" % n, data[sub + 14:sub + 14 + n2])
        starts = struct.unpack(">%dH" % n, data[sub + 16 + n2:sub + 16 + 2 * n2])
        deltas = struct.unpack(">%dh" % n, data[sub + 16 + 2 * n2:sub + 16 + 3 * n2])
        ro = sub + 16 + 3 * n2
        offsets = struct.unpack(">%dH" % n, data[ro:ro + n2])
        cmap = {}
        for k in range(n):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    at = ro + 2 * k + offsets[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    g = (g + deltas[k]) & 0xFFFF if g else 0
                if g:
                    cmap[c] = g
        return cmap

    def width(self, text, size):
        total = 0
        for ch in text:
            g = self.cmap.get(ord(ch))
            if g is None:
                raise ValueError("no glyph for %r (U+%04X)" % (ch, ord(ch)))
            total += self.advances[min(g, len(self.advances) - 1)]
        return total * size / self.units


_faces = {}


def face(family, italic=False, bold=False):
    key = (family, italic, bold)
    if key not in _faces:
        _faces[key] = Face(os.path.join(FONT_DIR, FILES[key]))
    return _faces[key]


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def text_el(x, y, s, size, fill, family=SERIF, italic=False, bold=False, anchor=None):
    # Qt Svg drops blanks at the ends of a text element: the leading ones become a shift.
    lead = len(s) - len(s.lstrip(" "))
    if lead and anchor is None:
        x += face(family, italic, bold).width(" " * lead, size)
    s = s.strip(" ")
    attrs = 'x="%s" y="%s" font-family="%s" font-size="%s" fill="%s"' % (
        fmt(x), fmt(y), family, fmt(size), fill)
    if italic:
        attrs += ' font-style="italic"'
    if bold:
        attrs += ' font-weight="bold"'
    if anchor:
        attrs += ' text-anchor="%s"' % anchor
    return "<text %s>%s</text>" % (attrs, esc(s))


def line_el(x1, y1, x2, y2, stroke, width=1.0, dash=None):
    d = ' stroke-dasharray="%s"' % dash if dash else ""
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s/>' % (
        fmt(x1), fmt(y1), fmt(x2), fmt(y2), stroke, fmt(width), d)


UPRIGHT_IN_VARIABLES = set("0123456789ΓΔΘΛΞΠΣΦΨΩ()")


def _tokens(markup):
    """(kind, text, bold) pieces of a line."""
    out, i, bold = [], 0, False
    plain = ""
    while i < len(markup):
        c = markup[i]
        if c == "*":
            if plain:
                out.append(("text", plain, bold))
                plain = ""
            bold = not bold
            i += 1
        elif c == "{":
            j = markup.index("}", i)
            if plain:
                out.append(("text", plain, bold))
                plain = ""
            out.append(("var", markup[i + 1:j], bold))
            i = j + 1
        else:
            plain += c
            i += 1
    if plain:
        out.append(("text", plain, bold))
    return out


def _var_parts(token):
    bar = token.startswith("~")
    if bar:
        token = token[1:]
    sub = sup = ""
    base = token
    if "_" in base:
        base, sub = base.split("_", 1)
    if "^" in base:
        base, sup = base.split("^", 1)
    return bar, base, sup, sub


def _script(els, x, y, s, size, fill, family):
    """A subscript or superscript: small Latin letters in italic (l, v), the rest upright."""
    for ch in s:
        italic = ch.isascii() and ch.islower()
        els.append(text_el(x, y, ch, size, fill, family, italic=italic))
        x += face(family, italic).width(ch, size)
    return x


def layout(markup, x, y, size=17, fill="#000000", family=SERIF, spans=None):
    """SVG elements of one line with its baseline at y; returns (elements, width). When spans
    is a list, the (start, end) x of every variable is appended to it."""
    els = []
    cx = x
    small = round(size * 0.7)
    for kind, s, bold in _tokens(markup):
        if kind == "text":
            els.append(text_el(cx, y, s, size, fill, family, bold=bold))
            cx += face(family, False, bold).width(s, size)
            continue
        if s in ("perp", "par"):
            w = size * 0.62
            if s == "perp":
                els.append(line_el(cx + w / 2, y - size * 0.66, cx + w / 2, y, fill, 1.3))
                els.append(line_el(cx + 0.5, y - 0.5, cx + w - 0.5, y - 0.5, fill, 1.3))
            else:
                for dx in (w * 0.35, w * 0.65):
                    els.append(line_el(cx + dx + 1.5, y - size * 0.7, cx + dx - 1.5, y + 1,
                                       fill, 1.2))
            cx += w + size * 0.12
            continue
        bar, base, sup, sub = _var_parts(s)
        start = cx
        for ch in base:
            italic = ch not in UPRIGHT_IN_VARIABLES
            els.append(text_el(cx, y, ch, size, fill, family, italic=italic, bold=bold))
            cx += face(family, italic, bold).width(ch, size)
        if bar:
            first = face(family, True, bold).width(base[0], size)
            top = y - size * (0.73 if base[0].isupper() else 0.56)
            els.append(line_el(start + 1.5, top, start + first + 1.0, top, fill, 1.1))
        w = 0
        if sup:
            w = _script(els, cx + 1, y - 8 * size / 17, sup, small, fill, family) - cx
        if sub:
            w = max(w, _script(els, cx + 1, y + 5 * size / 17, sub, small, fill, family) - cx)
        cx += w + (1 if sup or sub else 0)
        if spans is not None:
            spans.append((start, cx))
    return els, cx - x
