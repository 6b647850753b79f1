"""How the page generators write text and numbers into SVG: escaped character data and
coordinates with at most two decimals."""

import re


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def fmt(v):
    """A coordinate for SVG: at most two decimals, no trailing zeros, never "-0"."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def check_blanks(line):
    """Two blanks between words (or before a formula) read as a gap twice as wide: a line has
    one. Leading blanks, an indent, are kept."""
    if re.search(r"\S {2,}\S", line.replace("\\quad", "")):
        raise ValueError("two blanks between words in %r" % line)


def words(s, width):
    """The words of s, each with its offset from the start of s as width() measures it. Qt Svg
    draws a long text element a few pixels narrower than the fonts' advances add up to; set word
    by word, every gap between words (and before a formula that follows) keeps its width.
    """
    check_blanks(s)
    out, pos = [], 0
    for part in s.split(" "):
        if part:
            out.append((width(s[:pos]) if pos else 0.0, part))
        pos += len(part) + 1
    return out
