"""How the page generators write text and numbers into SVG: escaped character data and
coordinates with at most two decimals."""


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def fmt(v):
    """A coordinate for SVG: at most two decimals, no trailing zeros, never "-0"."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s
