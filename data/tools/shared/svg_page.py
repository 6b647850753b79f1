"""The SVG writer of the course's pages and pictures: the elements (texts, lines, polylines,
circles, rectangles), the document around them, the figure vocabulary that the method and the
viewer pages draw their mechanisms with, the search for a free place for a label, and the save
that refuses a page whose labels are in the way.

Each generator sets its lines in a markup of its own and writes the result here. Where their
pages have always been written differently (the order of a text's attributes, a black fill
written or left out, a "-0"), the difference is a parameter, so that every page keeps its bytes.
"""

import math
import os

import overlap
from svg_format import esc, fmt, words
from typography import check_size

SERIF, SANS = "Liberation Serif", "Liberation Sans"
BLACK, WHITE, GREY = "#000000", "#FFFFFF", "#808080"
TITLE_BLUE = "#000080"

# The frame of the 959 x 476 pages (the method pages, the structural and the plan lesson
# pictures): the bold sans title at the left, its rule, and the page number at the right.
FRAME_LEFT, FRAME_RIGHT = 20, 939
TITLE_BASELINE, TITLE_SIZE, TITLE_RULE = 34, 22, 44.5
NUMBER_BASELINE, NUMBER_SIZE = 464, 13


def page_number_text(k, n):
    return "стр. %d из %d" % (k, n)


def face_name(family):
    """The font-family of "serif", "sans" or a full "Liberation ..." name."""
    return {"serif": SERIF, "sans": SANS}.get(family, family)


def fmt_signed_zero(v):
    """A coordinate with at most two decimals like fmt, but one that rounds to zero from below
    stays "-0": the structural pictures have always been written so."""
    return ("%.2f" % v).rstrip("0").rstrip(".")


# The orders in which the optional attributes of a text follow its position, face and size.
STYLE_WEIGHT_FILL = ("italic", "bold", "fill", "anchor")  # the pages
FILL_STYLE_WEIGHT = ("fill", "italic", "bold", "anchor")  # the plan lesson pictures
WEIGHT_FILL_STYLE = ("bold", "fill", "italic", "anchor")  # a viewer page's title with a formula


def text_element(x, y, text, size, family="serif", italic=False, bold=False, fill=BLACK,
                 anchor=None, order=STYLE_WEIGHT_FILL, black_fill=False, preserve=False,
                 number=fmt):
    """One <text>; its fill is written when it is not black, or always with black_fill. Text
    below the least size stops the page."""
    optional = {
        "italic": ' font-style="italic"' if italic else "",
        "bold": ' font-weight="bold"' if bold else "",
        "fill": ' fill="%s"' % fill if black_fill or fill != BLACK else "",
        "anchor": ' text-anchor="%s"' % anchor if anchor else "",
    }
    return '<text x="%s" y="%s" font-family="%s" font-size="%s"%s%s>%s</text>' % (
        number(x), number(y), face_name(family), number(check_size(size, text)),
        "".join(optional[k] for k in order), ' xml:space="preserve"' if preserve else "",
        esc(text))


def text_words(x, y, text, size, measure, **attributes):
    """The words of a text, each its own <text> at its offset as measure() gives it (see
    svg_format.words for why)."""
    return [text_element(x + dx, y, word, size, **attributes) for dx, word in words(text, measure)]


def line_element(x1, y1, x2, y2, stroke, width=1, cap=None, dash=None, number=fmt):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s%s/>' % (
        number(x1), number(y1), number(x2), number(y2), stroke, number(width),
        ' stroke-linecap="%s"' % cap if cap else "",
        ' stroke-dasharray="%s"' % dash if dash else "")


def polyline_element(pts, stroke, width, fill="none", closed=False, join=None, dash=None):
    return '<%s points="%s" fill="%s" stroke="%s" stroke-width="%s"%s%s/>' % (
        "polygon" if closed else "polyline", " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts),
        fill, stroke, fmt(width), ' stroke-linejoin="%s"' % join if join else "",
        ' stroke-dasharray="%s"' % dash if dash else "")


def circle_element(c, r, fill, stroke=None, width=None):
    """A circle, filled only when stroke is None."""
    outline = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width)) if stroke else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (fmt(c[0]), fmt(c[1]), fmt(r), fill,
                                                            outline)


def rect_element(x, y, w, h, fill, stroke=None, width=None):
    outline = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width)) if stroke else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fill, outline)


def svg_document(width, height, items, prolog=(), tiny=True, preserve=False):
    """The SVG of a page: prolog lines, the root (SVG Tiny 1.2 for the renderer unless tiny is
    false), a white background and the items, one a line."""
    root = ('<svg xmlns="http://www.w3.org/2000/svg"%s width="%d" height="%d" '
            'viewBox="0 0 %d %d"%s>' % (' version="1.2" baseProfile="tiny"' if tiny else "",
                                        width, height, width, height,
                                        ' xml:space="preserve"' if preserve else ""))
    return "\n".join(list(prolog) + [root, rect_element(0, 0, width, height, WHITE)] +
                     list(items) + ["</svg>"]) + "\n"


def save(path, name, document, faults, draft_variable=None, what="labels in the way"):
    """Writes the page's SVG to path, or stops on its layout faults; with draft_variable set in
    the environment it prints them and writes the page all the same (while drafting)."""
    if faults and not (draft_variable and os.environ.get(draft_variable)):
        raise ValueError("%s: %s:\n  %s" % (name, what, "\n  ".join(faults)))
    elif faults:
        print("%s: %d layout faults\n  %s" % (name, len(faults), "\n  ".join(faults)))
    with open(path, "w", encoding="utf-8") as f:
        f.write(document)
    return path


COMPASS = {"E": (1, 0), "W": (-1, 0), "N": (0, -1), "S": (0, 1), "NE": (1, -1), "NW": (-1, -1),
           "SE": (1, 1), "SW": (-1, 1), "SSW": (-0.4, 1), "SSE": (0.4, 1)}
RADII = (4, 7, 10, 14, 18, 23, 28, 34)


def free_place(anchor, width, asc, desc, lean, dirs, radii, fits, middle=None):
    """Where a label of that width, ascent, descent and italic lean goes near anchor: on the
    first side (compass directions, nearest first, at growing distances) whose box fits() takes;
    returns (x, baseline y) or None. Beside the anchor (E, W) the baseline stands middle below
    it, by default where the box is centred on it; SSW and SSE centre the label on a point below
    and a little aside."""
    if middle is None:
        middle = (asc - desc) / 2
    for r in radii:
        for d in dirs.split():
            ux, uy = COMPASS[d]
            x = anchor[0] + (r * ux - width / 2 if 0 < abs(ux) < 1 else r if ux > 0 else
                             -r - width - lean if ux < 0 else -width / 2)
            y = anchor[1] + (r + asc if uy > 0 else -r - desc if uy < 0 else middle)
            if fits((x, y - asc, x + width + lean, y + desc)):
                return x, y
    return None


class FigurePage:
    """What a page with figures keeps besides its SVG items, for the layout checks, and the
    figure vocabulary of the program (links, hinges, slider blocks, vectors)."""

    def __init__(self):
        self.items = []
        self.texts = []  # (x0, y0, x1, y1, markup, ink) of every line of text
        self.strokes = []  # (p, q, half width, what) of every line drawn
        self.discs = []  # (centre, radius, what) of hinges and dots
        self.areas = []  # boxes of slider blocks: no text inside them
        self.allowed = []  # (text, what): a text that belongs on that stroke, block or text
        self.deferred = []  # letters set by free_label once everything else is drawn
        self.letters = []  # (box, anchor) of the point letters set by free_label

    def raw(self, s):
        self.items.append(s)

    def stroke(self, p, q, colour=BLACK, width=1, dash=None, cap="round", what="a line"):
        self.strokes.append((p, q, width / 2, what))
        self.items.append(line_element(p[0], p[1], q[0], q[1], colour, width, cap, dash))

    def polyline(self, pts, colour=BLACK, width=1, fill="none", closed=False, dash=None,
                 what="a line"):
        ring = list(pts) + ([pts[0]] if closed else [])
        self.strokes += [(a, b, width / 2, what) for a, b in zip(ring, ring[1:])]
        self.items.append(polyline_element(pts, colour, width, fill, closed, "round", dash))

    def hinge(self, c, colour=BLACK, r=4):
        self.discs.append((c, r + 1, "a hinge"))
        self.items.append(circle_element(c, r, WHITE, colour, 2))

    def slider(self, c, angle, half_along=18, half_across=10, colour=BLACK):
        """A slider block centred at c, its long side along the direction angle (radians, y up)."""
        ux, uy = math.cos(angle), -math.sin(angle)
        nx, ny = -uy, ux
        pts = [(c[0] + ux * a + nx * b, c[1] + uy * a + ny * b)
               for a, b in ((-half_along, -half_across), (half_along, -half_across),
                            (half_along, half_across), (-half_along, half_across))]
        self.polyline(pts, colour, 2, WHITE, closed=True)
        xs, ys = [q[0] for q in pts], [q[1] for q in pts]
        self.areas.append((min(xs), min(ys), max(xs), max(ys), "a slider block"))

    def slider_joint(self, c, angle, half_along=18, half_across=10, links=(), through=(),
                     colour=BLACK):
        """A slider (or stone) with a hinge at its centre c: the white block first, then the
        links that end in the hinge (from their far ends in links) and the bars that pass
        through the block (pairs of points in through), then the hinge, so that every link
        reaches the hinge it belongs to."""
        self.slider(c, angle, half_along, half_across, colour)
        for far in links:
            self.stroke(far, c, colour, 3)
        for p, q in through:
            self.stroke(p, q, colour, 3)
        self.hinge(c, colour)

    def vector(self, p, q, colour, width=2, head=12, half=4.0, narrower_when_short=False):
        """A vector from p to q with a filled triangular head, shortened on a short vector; with
        narrower_when_short the head keeps its proportions then (the method pages)."""
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        if length < 1e-9:
            return
        ux, uy = (q[0] - p[0]) / length, (q[1] - p[1]) / length
        h = min(head, length * 0.6)
        base = (q[0] - ux * h, q[1] - uy * h)
        hw = half * h / head if narrower_when_short else half
        self.stroke(p, (q[0] - ux * h * 0.8, q[1] - uy * h * 0.8), colour, width, cap="butt")
        self.polyline([q, (base[0] - uy * hw, base[1] + ux * hw),
                       (base[0] + uy * hw, base[1] - ux * hw)], colour, 1, colour, closed=True)

    def allow(self, text, what):
        """Lets the text lie on the strokes, blocks or texts named what (a number on its block)."""
        self.allowed.append((text, what))

    def _points(self):
        return overlap.drawn_points(self.discs, self.letters, self.deferred)

    def _nearest_own(self, box, anchor):
        return overlap.stands_nearest(box, anchor, self._points())
