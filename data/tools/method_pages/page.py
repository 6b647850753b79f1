"""A method page of 959 x 476 pixels: title, body lines, formulas, figures, page number; SVG output."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import overlap  # noqa: E402
import printed  # noqa: E402
import ttf_metrics  # noqa: E402
from svg_format import check_blanks, esc, fmt  # noqa: E402
import svglayout  # noqa: E402
from svglayout import SANS, layout, wrap  # noqa: E402

WIDTH, HEIGHT = 959, 476
TITLE_COLOR = "#000080"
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
GREY = "#808080"


def num(v, digits=3):
    """A number with a decimal comma and a true minus sign, rounded half up as by hand."""
    return printed.text(v, digits)


class Page:
    def __init__(self, name, title, page_no, pages, script):
        self.name, self.title = name, title
        self.page_no, self.pages = page_no, pages
        self.script = script
        self.out = []
        self.regions = []  # boxes of laid-out text, checked against the page edges
        self.strokes = []  # (p, q, half width, what) of every line drawn
        self.discs = []  # (centre, radius, what) of hinges and dots
        self.allowed = []  # (text, what): a text that belongs on that stroke or text
        self.areas = []  # boxes of slider blocks: no text inside them
        self.deferred = []  # letters set by free_label once everything else is drawn
        self.letters = []  # (box, anchor) of the point letters set by free_label
        # the title, its rule and the page number are texts and lines of the page like any other
        for element, what in zip(self._frame(), ("the title", "the title's rule",
                                                 "the page number")):
            for box in overlap.element_boxes(element):
                self.regions.append(box + (what, (box,)))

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
        svglayout.INK, first = [], len(self.out)
        box.render(x, y, self.out)
        ink = svglayout.INK + [b for e in self.out[first:] for b in overlap.element_boxes(e, texts=False)]
        self.regions.append((x, y - box.asc, x + box.width + lean, y + box.desc, markup,
                             tuple(ink)))
        svglayout.INK = None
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
                   radii=(4, 7, 10, 14, 18, 23, 28, 34)):
        """A figure label near anchor, on the first side (compass directions, nearest first)
        where it meets no text or stroke drawn so far; the page fails when there is none."""
        box = layout(markup, size, fill, True, "serif")
        lean = 0.12 * size if markup.rstrip("}$")[-1:].isalpha() else 0.0
        unit = {"E": (1, 0), "W": (-1, 0), "N": (0, -1), "S": (0, 1), "NE": (1, -1),
                "NW": (-1, -1), "SE": (1, 1), "SW": (-1, 1)}
        for r in radii:
            for d in dirs.split():
                ux, uy = unit[d]
                x = anchor[0] + (r if ux > 0 else -r - box.width - lean if ux < 0 else
                                 -box.width / 2)
                y = anchor[1] + (r + box.asc if uy > 0 else -r - box.desc if uy < 0 else
                                 (box.asc - box.desc) / 2)
                cand = (x, y - box.asc, x + box.width + lean, y + box.desc, markup)
                inside = (cand[0] >= 18 and cand[2] <= WIDTH - 18 and cand[1] >= 48 and
                          cand[3] <= HEIGHT - 8)
                if inside and overlap.is_free(cand, self.regions, self.strokes, self.discs,
                                              lambda t, w: w == "grid", self.areas) and \
                        self._nearest_own(cand, anchor):
                    end = self.label(x, y, markup, fill, size)
                    if overlap.is_point_letter(markup):
                        self.letters.append((self.regions[-1], anchor))
                    return end
        raise ValueError("%s: no free place for %r near %r" % (self.name, markup, anchor))

    def _points(self):
        return overlap.drawn_points(self.discs, self.letters, self.deferred)

    def _nearest_own(self, box, anchor):
        return overlap.stands_nearest(box, anchor, self._points())

    def later(self, anchor, markup, fill="#000000", size=16, dirs="E S W N SE NE SW NW"):
        """A point's letter, set by free_label when the page is saved, clear of every line."""
        self.deferred.append((anchor, markup, fill, size, dirs))

    def sans(self, x, y, text, size=13, fill="#000000", anchor="start", bold=False):
        markup = ("**" + text + "**") if bold else text
        return self.rich(x, y, markup, size, fill, False, anchor, family="sans")

    # -- drawing -----------------------------------------------------------------
    def raw(self, s):
        self.out.append(s)

    def seg(self, p, q, color="#000000", width=3, dash=None, cap="round", what="a line"):
        self.strokes.append((p, q, width / 2, what))
        d = ' stroke-dasharray="%s"' % dash if dash else ""
        self.out.append(
            '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="%s"%s/>' % (fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1]), color,
                                          fmt(width), cap, d))

    def poly(self, pts, color="#000000", width=2, fill="none", closed=False, dash=None,
             what="a line"):
        ring = list(pts) + ([pts[0]] if closed else [])
        self.strokes += [(a, b, width / 2, what) for a, b in zip(ring, ring[1:])]
        tag = "polygon" if closed else "polyline"
        d = ' stroke-dasharray="%s"' % dash if dash else ""
        self.out.append('<%s points="%s" fill="%s" stroke="%s" stroke-width="%s" '
                        'stroke-linejoin="round"%s/>' % (
                            tag, " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts), fill,
                            color, fmt(width), d))

    def hinge(self, p, r=4):
        self.discs.append((p, r + 1, "a hinge"))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#000000" '
                        'stroke-width="2"/>' % (fmt(p[0]), fmt(p[1]), fmt(r)))

    def dot(self, p, r=2.5, color="#000000"):
        self.discs.append((p, r, "a dot"))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
            fmt(p[0]), fmt(p[1]), fmt(r), color))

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

    def slider(self, c, angle, half_along=18, half_across=10):
        """A slider block centred at c (screen), its long side along angle (radians, y up)."""
        ux, uy = math.cos(angle), -math.sin(angle)
        nx, ny = -uy, ux
        pts = [(c[0] + sa * half_along * ux + sb * half_across * nx,
                c[1] + sa * half_along * uy + sb * half_across * ny)
               for sa, sb in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        self.poly(pts, width=2, fill="#FFFFFF", closed=True)
        xs, ys = [q[0] for q in pts], [q[1] for q in pts]
        self.areas.append((min(xs), min(ys), max(xs), max(ys), "a slider block"))

    def slider_joint(self, c, angle, half_along=18, half_across=10, links=(), through=()):
        """A slider (or stone) with a hinge at its centre c: the white block first, then the
        links ending in the hinge (from their far ends in links) and the bars passing through
        the block (pairs in through), then the hinge, so each link reaches its hinge."""
        self.slider(c, angle, half_along, half_across)
        for far in links:
            self.seg(far, c)
        for a, b in through:
            self.seg(a, b)
        self.hinge(c)

    def vector(self, p, q, color, width=2, head=12, half=4.2):
        """A vector from p to q with a filled triangular head."""
        lx, ly = q[0] - p[0], q[1] - p[1]
        ln = math.hypot(lx, ly)
        if ln < 1e-9:
            return
        ux, uy = lx / ln, ly / ln
        h = min(head, ln * 0.6)
        base = (q[0] - ux * h, q[1] - uy * h)
        self.seg(p, (q[0] - ux * h * 0.8, q[1] - uy * h * 0.8), color, width, cap="butt")
        hw = half * h / head
        self.poly([q, (base[0] - uy * hw, base[1] + ux * hw), (base[0] + uy * hw, base[1] - ux * hw)],
                  color=color, width=1, fill=color, closed=True)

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
        head = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            '<!-- Generated by data/tools/method_pages/%s; edit the script, not this file. -->'
            % self.script,
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="%d" height="%d" viewBox="0 0 %d %d" xml:space="preserve">'
            % (WIDTH, HEIGHT, WIDTH, HEIGHT),
            '<rect x="0" y="0" width="%d" height="%d" fill="#FFFFFF"/>' % (WIDTH, HEIGHT),
        ] + self._frame()
        if ttf_metrics.summed_width(self.title, 22, "sans", bold=True) > WIDTH - 40:
            raise ValueError("%s: title too long" % self.name)
        return "\n".join(head + self.out + ["</svg>", ""])

    def _frame(self):
        """The title, its rule and the page number."""
        return [
            '<text x="20" y="34" font-family="%s" font-size="22" font-weight="bold" fill="%s">'
            '%s</text>' % (SANS, TITLE_COLOR, esc(self.title)),
            '<line x1="20" y1="44.5" x2="939" y2="44.5" stroke="%s" stroke-width="1"/>'
            % TITLE_COLOR,
            '<text x="939" y="464" font-family="%s" font-size="13" fill="#808080" '
            'text-anchor="end">стр. %d из %d</text>' % (SANS, self.page_no, self.pages),
        ]

    def allow(self, text, what):
        """Lets the text whose markup starts with text lie on the strokes or texts named what."""
        self.allowed.append((text, what))

    def layout_faults(self):
        def belongs(box, what):
            return what == "grid" or any(box[4].startswith(t) and what.startswith(w)
                                         for t, w in self.allowed)
        points = self._points()
        return (overlap.find(self.regions, self.strokes, self.discs, belongs, self.areas) +
                overlap.nearest_faults(self.letters, points))

    def save(self):
        for anchor, markup, fill, size, dirs in self.deferred:
            self.free_label(anchor, markup, fill, size, dirs)
        self.deferred = []
        faults = self.layout_faults()
        if faults and not os.environ.get("MP_DRAFT"):
            raise ValueError("%s: labels in the way:\n  %s" % (self.name, "\n  ".join(faults)))
        elif faults:
            print("%s: %d layout faults\n  %s" % (self.name, len(faults), "\n  ".join(faults)))
        path = os.path.join(PAGES_DIR, self.name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.svg())
        return path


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
