"""A method page of 959 x 476 pixels: title, body lines, formulas, figures, page number; SVG output."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import method_markup  # noqa: E402
from method_markup import layout, wrap  # noqa: E402
import overlap  # noqa: E402
import printed  # noqa: E402
import svg_page  # noqa: E402
from svg_page import (BLACK, FRAME_LEFT, FRAME_RIGHT, GREY, NUMBER_BASELINE,  # noqa: E402
                      NUMBER_SIZE, RADII, TITLE_BASELINE, TITLE_BLUE, TITLE_RULE, TITLE_SIZE,
                      FigurePage, circle_element, free_place, line_element, page_number_text,
                      text_element)
from svg_format import check_blanks  # noqa: E402
import ttf_metrics  # noqa: E402

WIDTH, HEIGHT = 959, 476
TITLE_COLOR = TITLE_BLUE
BODY = 17
PITCH = 24
FIRST = 74
LEFT = 20
PAGES_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                          "pages"))
# MEKVIN_PAGES_OUT: another folder to write into (the check against the committed pages)
PAGES_DIR = os.environ.get("MEKVIN_PAGES_OUT") or PAGES_DIR

RED, DARKRED, OLIVE, GREEN, PURPLE, BLUE = (
    "#FF0000", "#800000", "#808000", "#008000", "#800080", "#0000FF")


def num(v, digits=3):
    """A number with a decimal comma and a true minus sign, rounded half up as by hand."""
    return printed.text(v, digits)


class Page(FigurePage):
    def __init__(self, name, title, page_no, pages, script):
        super().__init__()
        self.name, self.title = name, title
        self.page_no, self.pages = page_no, pages
        self.script = script
        # the title, its rule and the page number are texts and lines of the page like any other
        for element, what in zip(self._frame(), ("the title", "the title's rule",
                                                 "the page number")):
            for box in overlap.element_boxes(element):
                self.texts.append(box + (what, (box,)))

    # -- text ------------------------------------------------------------------
    def _check(self, x0, y0, x1, y1, what):
        if os.environ.get("MP_DRAFT"):
            return
        if x0 < 18 or x1 > WIDTH - 18 or y0 < 48 or y1 > HEIGHT - 8:
            raise ValueError("%s: %r leaves the page (%.0f,%.0f,%.0f,%.0f)" % (
                self.name, what, x0, y0, x1, y1))

    def rich(self, x, y, markup, size=BODY, fill="#000000", math=False, anchor="start",
             family="serif", max_x=None):
        """One line of markup with its baseline at y; returns the x where it ends."""
        check_blanks(markup)
        box = layout(markup, size, fill, math, family)
        if anchor == "middle":
            x -= box.width / 2
        elif anchor == "end":
            x -= box.width
        self._check(x, y - box.asc, x + box.width, y + box.desc, markup)
        if max_x is not None and x + box.width > max_x + 0.5:
            raise ValueError("%s: line too wide (%.0f > %.0f): %r" % (
                self.name, x + box.width, max_x, markup))
        # an italic letter at the end of a formula leans out beyond its advance
        lean = 0.12 * size if math and markup.rstrip("}$")[-1:].isalpha() else 0.0
        method_markup.INK, first = [], len(self.items)
        box.render(x, y, self.items)
        ink = method_markup.INK + [b for e in self.items[first:]
                                   for b in overlap.element_boxes(e, texts=False)]
        self.texts.append((x, y - box.asc, x + box.width + lean, y + box.desc, markup,
                           tuple(ink)))
        method_markup.INK = None
        return x + box.width

    def line(self, n, markup, x=LEFT, max_x=None, **kw):
        """Body line number n (0 = first baseline), returns its baseline."""
        y = FIRST + n * PITCH
        self.rich(x, y, markup, max_x=max_x, **kw)
        return y

    def para(self, y, markup, x=LEFT, width=540, pitch=PITCH, size=BODY, indent=0,
             fill="#000000"):
        """A wrapped paragraph starting at baseline y; returns the baseline after it."""
        lines = wrap(markup, width - indent, size)
        for i, ln in enumerate(lines):
            self.rich(x + (indent if i == 0 else 0), y, ln, size=size, fill=fill,
                      max_x=x + width)
            y += pitch
        return y

    def heading(self, y, text, x=LEFT):
        self.rich(x, y, "**" + text + "**", fill=TITLE_COLOR)
        return y

    def math(self, x, y, markup, size=BODY, fill="#000000", anchor="start", max_x=None):
        return self.rich(x, y, markup, size, fill, True, anchor, max_x=max_x)

    def label(self, x, y, markup, fill="#000000", size=16, anchor="start"):
        """A figure label: italic letters, 16 px, baseline at y."""
        return self.rich(x, y, markup, size, fill, True, anchor)

    def free_label(self, anchor, markup, fill="#000000", size=16, dirs="E S W N SE NE SW NW",
                   radii=RADII):
        """A figure label near anchor, on the first side (compass directions, nearest first)
        where it meets no text or stroke drawn so far; the page fails when there is none."""
        box = layout(markup, size, fill, True, "serif")
        lean = 0.12 * size if markup.rstrip("}$")[-1:].isalpha() else 0.0

        def fits(cand):
            cand += (markup,)
            inside = (cand[0] >= 18 and cand[2] <= WIDTH - 18 and cand[1] >= 48 and
                      cand[3] <= HEIGHT - 8)
            return inside and overlap.is_free(cand, self.texts, self.strokes, self.discs,
                                              lambda t, w: w == "grid", self.areas) and \
                self._nearest_own(cand, anchor)
        at = free_place(anchor, box.width, box.asc, box.desc, lean, dirs, radii, fits)
        if at is None:
            raise ValueError("%s: no free place for %r near %r" % (self.name, markup, anchor))
        end = self.label(at[0], at[1], markup, fill, size)
        if overlap.is_point_letter(markup):
            self.letters.append((self.texts[-1], anchor))
        return end

    def later(self, anchor, markup, fill="#000000", size=16, dirs="E S W N SE NE SW NW"):
        """A point's letter, set by free_label when the page is saved, clear of every line."""
        self.deferred.append((anchor, markup, fill, size, dirs))

    def sans(self, x, y, text, size=13, fill="#000000", anchor="start", bold=False):
        markup = ("**" + text + "**") if bold else text
        return self.rich(x, y, markup, size, fill, False, anchor, family="sans")

    # -- drawing -----------------------------------------------------------------
    def seg(self, p, q, color=BLACK, width=3, dash=None, cap="round", what="a line"):
        self.stroke(p, q, color, width, dash, cap, what)

    def poly(self, pts, color=BLACK, width=2, fill="none", closed=False, dash=None,
             what="a line"):
        self.polyline(pts, color, width, fill, closed, dash, what)

    def dot(self, p, r=2.5, color=BLACK):
        self.discs.append((p, r, "a dot"))
        self.items.append(circle_element(p, r, color))

    def ground_hinge(self, p, direction=(0, 1)):
        """A hinge on a fixed support: a triangle away from the hinge, a ground line, hatching.
        direction is the unit vector (screen) from the hinge toward the ground."""
        dx, dy = direction
        nx, ny = -dy, dx
        x, y = p

        def at(a, b):  # a along the direction, b across it
            return (x + a * dx + b * nx, y + a * dy + b * ny)

        self.poly([at(0, 0), at(15, -9), at(15, 9)], width=2, closed=True, fill="#FFFFFF")
        self.ground(at(15, -14), at(15, 14), direction)
        self.hinge(p)

    def ground(self, a, b, direction, step=6, length=6):
        """A ground line from a to b with diagonal hatching on the side of direction."""
        self.seg(a, b, width=2, cap="butt")
        dx, dy = direction
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uy = (b[0] - a[0]) / ln, (b[1] - a[1]) / ln
        n = int(ln // step)
        off = (ln - n * step) / 2
        for i in range(n + 1):
            t = off + i * step
            sx, sy = a[0] + ux * t, a[1] + uy * t
            ex = sx + dx * length - ux * length
            ey = sy + dy * length - uy * length
            self.seg((sx, sy), (ex, ey), width=1, cap="butt")

    def guide(self, a, b, direction, hatch=True):
        """A slider's guide: a line with hatching on the side of direction."""
        if hatch:
            self.ground(a, b, direction, step=8, length=6)
        else:
            self.seg(a, b, width=2, cap="butt")

    def vector(self, p, q, color, width=2, head=12, half=4.2):
        """A vector from p to q with a filled triangular head."""
        super().vector(p, q, color, width, head, half, narrower_when_short=True)

    def arc(self, c, r, a0, a1, color, width=1.5, arrow=True, stretch=1.0):
        """An arc about c (screen) from angle a0 to a1 (radians, counter-clockwise positive,
        y up), with an arrow head at a1."""
        n = max(8, int(abs(a1 - a0) * r / 3))
        pts = [(c[0] + r * stretch * math.cos(a0 + (a1 - a0) * i / n),
                c[1] - r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]
        if arrow and abs(a1 - a0) * r > 14:
            # end the line short of the tip and put a head along the tangent
            sgn = 1 if a1 > a0 else -1
            back = 9.0 / r
            tip = pts[-1]
            b = a1 - sgn * back
            base = (c[0] + r * math.cos(b), c[1] - r * math.sin(b))
            m = max(1, int(n * (abs(a1 - a0) - back * 0.7) / abs(a1 - a0)))
            self.poly(pts[:m + 1], color=color, width=width)
            ux, uy = tip[0] - base[0], tip[1] - base[1]
            ln = math.hypot(ux, uy)
            ux, uy = ux / ln, uy / ln
            hw = 3.6
            self.poly([tip, (base[0] - uy * hw, base[1] + ux * hw),
                       (base[0] + uy * hw, base[1] - ux * hw)],
                      color=color, width=1, fill=color, closed=True)
        else:
            self.poly(pts, color=color, width=width)

    def axes_arrow(self, p, q, color="#000000", width=1):
        self.vector(p, q, color, width=width, head=9, half=3.2)

    # -- output --------------------------------------------------------------------
    def svg(self):
        if ttf_metrics.summed_width(self.title, TITLE_SIZE, "sans", bold=True) > WIDTH - 40:
            raise ValueError("%s: title too long" % self.name)
        return svg_page.svg_document(WIDTH, HEIGHT, self._frame() + self.items, prolog=[
            '<?xml version="1.0" encoding="UTF-8"?>',
            '<!-- Generated by data/tools/method_pages/%s; edit the script, not this file. -->'
            % self.script], preserve=True)

    def _frame(self):
        """The title, its rule and the page number."""
        return [text_element(FRAME_LEFT, TITLE_BASELINE, self.title, TITLE_SIZE, "sans",
                             bold=True, fill=TITLE_COLOR),
                line_element(FRAME_LEFT, TITLE_RULE, FRAME_RIGHT, TITLE_RULE, TITLE_COLOR, 1),
                text_element(FRAME_RIGHT, NUMBER_BASELINE, page_number_text(self.page_no,
                                                                            self.pages),
                             NUMBER_SIZE, "sans", fill=GREY, anchor="end")]

    def layout_faults(self):
        def belongs(box, what):
            return what == "grid" or any(box[4].startswith(t) and what.startswith(w)
                                         for t, w in self.allowed)
        points = self._points()
        return (overlap.find(self.texts, self.strokes, self.discs, belongs, self.areas) +
                overlap.nearest_faults(self.letters, points))

    def save(self):
        for anchor, markup, fill, size, dirs in self.deferred:
            self.free_label(anchor, markup, fill, size, dirs)
        self.deferred = []
        return svg_page.save(os.path.join(PAGES_DIR, self.name + ".svg"), self.name, self.svg(),
                             self.layout_faults(), "MP_DRAFT")


class View:
    """Maps model coordinates (metres, y up) to page pixels: origin at (ox, oy), px per metre."""

    def __init__(self, ox, oy, scale):
        self.ox, self.oy, self.k = ox, oy, scale

    def __call__(self, x, y=None):
        if y is None:
            x, y = x
        return (self.ox + x * self.k, self.oy - y * self.k)

    def vec(self, p, dx, dy, k):
        """Page point of p + (dx, dy)·k, where (dx, dy) is a model vector and k px per unit."""
        return (p[0] + dx * k, p[1] - dy * k)
