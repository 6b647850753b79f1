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


class BarOnLetter(ValueError):
    pass


def bar_over(letters, baseline, bar_y, stroke, size, family="serif", italic=False, bold=False):
    """The height of a bar over letters with its centre at bar_y: raised, where the letters'
    ascenders reach it, to a pixel clear of the highest outline (b̄ must not read as "б")."""
    import ttf_metrics
    clear = baseline - ttf_metrics.top(letters, size, family, italic, bold) - 1.0 - stroke / 2
    return min(bar_y, clear)


def check_bar(letters, baseline, bar_y, stroke, size, family="serif", italic=False, bold=False):
    """Raises BarOnLetter unless the bar keeps a pixel clear of the letters' outlines."""
    import ttf_metrics
    top = baseline - ttf_metrics.top(letters, size, family, italic, bold)
    if bar_y + stroke / 2 > top - 1.0 + 1e-9:
        raise BarOnLetter("the bar over %r at %.1f crosses the letter, whose top is at %.1f" % (
            letters, bar_y, top))
