"""How the page generators write text and numbers into SVG: escaped character data and
coordinates with at most two decimals."""


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def fmt(v):
    """A coordinate for SVG: at most two decimals, no trailing zeros, never "-0"."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def words(s, width):
    """The words of s, each with its offset from the start of s as width() measures it. Qt Svg
    draws a long text element a few pixels narrower than the fonts' advances add up to; set word
    by word, every gap between words (and before a formula that follows) keeps its width."""
    out, pos = [], 0
    for part in s.split(" "):
        if part:
            out.append((width(s[:pos]) if pos else 0.0, part))
        pos += len(part) + 1
    return out
