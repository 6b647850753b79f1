"""The one rule for the size of text on the course pages: nothing is smaller than 12 pixels, and
subscripts and superscripts are 0.7 of their base but never smaller than that."""

MIN_TEXT = 12.0
SCRIPT_RATIO = 0.7


def script_size(size):
    """The size of a subscript or superscript of text of the given size."""
    return max(MIN_TEXT, round(size * SCRIPT_RATIO, 1))


class TooSmall(ValueError):
    pass


def check_size(size, what):
    """Raises TooSmall for text below the least size; returns size."""
    if float(size) < MIN_TEXT - 1e-9:
        raise TooSmall("%r: text of %s px, below %g px" % (what, size, MIN_TEXT))
    return size
