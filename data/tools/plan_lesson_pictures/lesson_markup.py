"""The markup of the lesson pictures' lines of text with formulas, laid out with the Liberation
fonts' own advance widths and written by the shared SVG page writer (one <text> per run, scripts
and bars apart).

Markup of a line:
  plain text                 upright
  *bold*                     bold
  {v_B} {~v_BA} {~a^n_BA}    a variable: the letters before ^ and _ in italic (digits and Greek
                             capitals upright), '~' puts a bar over the first letter, ^x a
                             superscript, _x a subscript (both upright, 70 %)
  {perp} {par}               the signs "perpendicular" and "parallel", drawn with lines
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import ttf_metrics  # noqa: E402
from svg_page import FILL_STYLE_WEIGHT, SERIF, line_element, text_element, text_words  # noqa: E402
from typography import bar_over, check_bar, script_size  # noqa: E402


def text_width(s, size, family=SERIF, italic=False, bold=False):
    """Width of s in pixels from the face's advances, without kerning; a character that the face
    has no glyph for stops the page."""
    f = ttf_metrics.face(family, italic, bold)
    for ch in s:
        if not f.has(ch):
            raise ValueError("no glyph for %r (U+%04X)" % (ch, ord(ch)))
    return f.width(s, size, kerning=False)


def text_el(x, y, s, size, fill, family=SERIF, italic=False, bold=False, anchor=None):
    """A text as the lesson pictures write it: the fill always, before the style."""
    style = dict(family=family, italic=italic, bold=bold, fill=fill, order=FILL_STYLE_WEIGHT,
                 black_fill=True)
    if anchor is None and " " in s.strip(" "):
        # word by word, so that the gaps keep their widths
        return "\n".join(text_words(x, y, s, size, lambda t: text_width(t, size, family, italic,
                                                                          bold), **style))
    # Qt Svg drops blanks at the ends of a text element: the leading ones become a shift.
    lead = len(s) - len(s.lstrip(" "))
    if lead and anchor is None:
        x += text_width(" " * lead, size, family, italic, bold)
    return text_element(x, y, s.strip(" "), size, anchor=anchor, **style)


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
    """A subscript or superscript: Latin letters in italic (l, v, B, A), the rest upright."""
    for ch in s:
        italic = ch.isascii() and ch.isalpha()
        els.append(text_el(x, y, ch, size, fill, family, italic=italic))
        x += text_width(ch, size, family, italic)
    return x


def layout(markup, x, y, size=17, fill="#000000", family=SERIF, spans=None):
    """SVG elements of one line with its baseline at y; returns (elements, width). When spans
    is a list, the (start, end) x of every variable is appended to it."""
    els = []
    cx = x
    small = script_size(size)
    for kind, s, bold in _tokens(markup):
        if kind == "text":
            els.append(text_el(cx, y, s, size, fill, family, bold=bold))
            cx += text_width(s, size, family, False, bold)
            continue
        if s in ("perp", "par"):
            w = size * 0.62
            if s == "perp":
                els.append(line_element(cx + w / 2, y - size * 0.66, cx + w / 2, y, fill, 1.3))
                els.append(line_element(cx + 0.5, y - 0.5, cx + w - 0.5, y - 0.5, fill, 1.3))
            else:
                for dx in (w * 0.35, w * 0.65):
                    els.append(line_element(cx + dx + 1.5, y - size * 0.7, cx + dx - 1.5, y + 1,
                                       fill, 1.2))
            cx += w + size * 0.12
            continue
        bar, base, sup, sub = _var_parts(s)
        start = cx
        for ch in base:
            italic = ch.isascii() and ch.isalpha()  # Latin italic; Greek, digits upright
            els.append(text_el(cx, y, ch, size, fill, family, italic=italic, bold=bold))
            cx += text_width(ch, size, family, italic, bold)
        if bar:
            first = text_width(base[0], size, family, True, bold)
            top = y - size * (0.73 if base[0].isupper() else 0.56)
            top = bar_over(base[0], y, top, 1.1, size, family, True, bold)
            check_bar(base[0], y, top, 1.1, size, family, True, bold)
            els.append(line_element(start + 1.5, top, start + first + 1.0, top, fill, 1.1))
        w = 0
        if sup:
            # clear of the bar, which ends a pixel beyond the letter
            at = cx + (3 if bar and len(base) == 1 else 1)
            w = _script(els, at, y - 8 * size / 17, sup, small, fill, family) - cx
        if sub:
            w = max(w, _script(els, cx + 1, y + 5 * size / 17, sub, small, fill, family) - cx)
        cx += w + (1 if sup or sub else 0)
        if spans is not None:
            spans.append((start, cx))
    return els, cx - x
