"""The viewer pages for Qt Svg: their markup of text lines with inline formulas, laid out from the
fonts' own advances, and their page, drawn with the program's figure vocabulary (links, hinges,
supports, sliders, vectors) and written by the shared SVG page writer.

Markup of a text line:
  plain text is upright; **bold** toggles bold; {#RRGGBB:...} colours a part;
  $...$ is a formula: Latin letters italic, digits, operators, Greek and Cyrillic upright;
  inside a formula _x or _{...} is a subscript, ^x or ^{...} a superscript (both may follow
  one letter), ~V a vector (a bar over the letter V), \\r{...} upright text, \\i{...} italic,
  \\u{...} and \\U{...} underline a part once or twice (known direction; known vector).
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import ttf_metrics  # noqa: E402
from svg_format import check_blanks, words  # noqa: E402
import overlap  # noqa: E402
import svg_page  # noqa: E402
from svg_page import (RADII, TITLE_BLUE, WEIGHT_FILL_STYLE, FigurePage,  # noqa: E402
                      circle_element, free_place, line_element, rect_element, text_element)
from typography import bar_over, check_bar, script_size  # noqa: E402

WIDTH = 900
MARGIN = 24


class Run:
    def __init__(self, text, x, y, size, italic, bold, colour, family):
        self.text, self.x, self.y, self.size = text, x, y, size
        self.italic, self.bold, self.colour, self.family = italic, bold, colour, family


class Layout:
    """Lays out one markup line from (x, baseline y); collects runs and bars."""

    def __init__(self, family="serif", size=18, colour="#000000", math=False, bold=False):
        self.family, self.size, self.colour = family, size, colour
        self.runs, self.bars = [], []
        self.start_math, self.start_bold = math, bold

    def lay(self, markup, x, y):
        self.x = x
        self.last_italic = False
        self._seq(markup, 0, y, self.size, self.start_math, False, self.start_bold, self.colour,
                  stop=None)
        return self.x

    def _emit(self, text, y, size, italic, bold, colour):
        if not text:
            return
        w = ttf_metrics.width(text, size, self.family, italic, bold)
        for dx, word in words(text, lambda s: ttf_metrics.width(s, size, self.family, italic,
                                                                bold)):
            self.runs.append(Run(word, self.x + dx, y, size, italic, bold, colour, self.family))
        self.x += w
        self.last_italic = italic

    def _group(self, s, i):
        """The text of a {...} group starting at s[i] == '{', and the index after it."""
        depth, j = 0, i
        while j < len(s):
            if s[j] == "{":
                depth += 1
            elif s[j] == "}":
                depth -= 1
                if depth == 0:
                    return s[i + 1:j], j + 1
            j += 1
        raise ValueError("unbalanced braces in " + s)

    def _arg(self, s, i):
        if i < len(s) and s[i] == "{":
            return self._group(s, i)
        return s[i], i + 1

    def _seq(self, s, i, y, size, math, italic, bold, colour, stop):
        buf, buf_style = "", None
        script_start = script_end = None  # where the scripts of the last letter begin and end
        bar_end = None  # where the bar over the last barred letter ends

        def flush():
            nonlocal buf, buf_style
            if buf:
                self._emit(buf, y, size, buf_style[0], buf_style[1], colour)
            buf, buf_style = "", None

        def put(ch, it):
            nonlocal buf, buf_style
            style = (it, bold)
            if buf_style is not None and style != buf_style:
                flush()
            buf += ch
            buf_style = style

        while i < len(s):
            c = s[i]
            if stop and c == stop:
                flush()
                return i + 1
            if s.startswith("**", i):
                flush()
                bold = not bold
                i += 2
                continue
            if s.startswith("{#", i):
                flush()
                inner, i = self._group(s, i)
                self._sub(inner[8:], y, size, math, italic, bold, inner[:7])
                script_start = None
                continue
            if c == "$":
                flush()
                math = not math
                i += 1
                continue
            if math and c in "_^":
                flush()
                arg, i = self._arg(s, i + 1)
                if script_start is None:
                    script_start = self.x + (1.0 if self.last_italic else 0.5)
                    if bar_end is not None and bar_end > self.x - 0.1:
                        # clear of the bar over the letter, which leans right with it
                        script_start = max(script_start, bar_end + 1.5)
                    script_end = script_start
                self.x = script_start
                dy = size * 0.28 if c == "_" else -size * 0.44
                self._sub(arg, y + dy, script_size(size), True, False, bold, colour)
                script_end = max(script_end, self.x)
                self.x = script_end
                continue
            if math and c == "~":
                flush()
                letter, i = self._arg(s, i + 1)
                x0 = self.x
                self._sub(letter, y, size, True, False, bold, colour)
                it = any(ch.isascii() and ch.isalpha() for ch in letter)
                f = ttf_metrics.face(self.family, it, bold)
                low = all(ch.islower() for ch in letter)
                h = (f.x_height if low else f.cap_height) * size / f.units
                sw = max(1.0, size / 16)
                # an ascender (b, d) lifts the bar clear of it
                bar_y = bar_over(letter, y, y - h - 2.5, sw, size, self.family, it, bold)
                check_bar(letter, y, bar_y, sw, size, self.family, it, bold)
                h = y - 2.5 - bar_y
                slant = 0.21 * (h + 2) if it else 0
                w = self.x - x0
                self.bars.append((x0 + slant + 0.5, bar_y, x0 + slant + w - 0.5, bar_y,
                                  colour, sw))
                # only a superscript can run into the bar; a subscript stays close
                j, sup = i, False
                while j < len(s) and s[j] in "_^":
                    sup = sup or s[j] == "^"
                    j = self._arg(s, j + 1)[1]
                bar_end = x0 + slant + w - 0.5 if sup else None
                script_start = None
                continue
            if c == "\\" and s[i + 1:i + 2] in ("u", "U") and s[i + 2:i + 3] == "{":
                flush()
                count = 1 if s[i + 1] == "u" else 2
                arg, i = self._group(s, i + 2)
                x0 = self.x
                self._sub(arg, y, size, math, italic, bold, colour)
                for k in range(count):
                    yy = y + 7.5 + 3 * k
                    self.bars.append((x0 + 0.5, yy, self.x - 0.5, yy, colour, 1.0))
                script_start = None
                continue
            if c == "\\" and s[i + 1:i + 2] in ("r", "i") and s[i + 2:i + 3] == "{":
                flush()
                kind = s[i + 1]
                arg, i = self._group(s, i + 2)
                self._emit(arg, y, size, kind == "i", bold, colour)
                script_start = None
                continue
            if c in "⊥∥":
                # the fonts have neither sign: drawn with lines
                flush()
                sw = max(1.0, size / 15)
                top = y - 0.66 * size
                if c == "⊥":
                    w = 0.78 * size
                    self.bars.append((self.x + w / 2, y - 0.5, self.x + w / 2, top, colour, sw))
                    self.bars.append((self.x + 0.12 * w, y - 0.5, self.x + 0.88 * w, y - 0.5,
                                      colour, sw))
                else:
                    w = 0.5 * size
                    for f in (0.36, 0.64):
                        self.bars.append((self.x + f * w + 1, y + 0.12 * size,
                                          self.x + f * w + 1, top - 0.06 * size, colour, sw))
                self.x += w
                self.last_italic = False
                script_start = None
                i += 1
                continue
            if c == "\\" and i + 1 < len(s):
                c = s[i + 1]
                i += 1
            put(c, italic or (math and c.isascii() and c.isalpha()))
            script_start = None
            i += 1
        flush()
        return i

    def _sub(self, body, y, size, math, italic, bold, colour, forced=None):
        if forced == "r":
            self._emit(body, y, size, False, bold, colour)
            return
        if forced == "i":
            self._emit(body, y, size, True, bold, colour)
            return
        self._seq(body, 0, y, size, math, bool(italic), bold, colour, stop=None)


def text_width(markup, size=18, family="serif", math=False, bold=False):
    lay = Layout(family, size, math=math, bold=bold)
    return lay.lay(markup, 0, 0)


def _box(lay, x, w, y, markup):
    """The box (x0, y0, x1, y1, markup) of a laid-out line starting at x with its baseline y."""
    top = min(min(r.y - 0.72 * r.size for r in lay.runs),
              min((b[1] - 0.5 for b in lay.bars), default=y))
    bottom = max(r.y + (0.22 if any(c in "руфдзцщбyjgpqy()," for c in r.text) else 0.05)
                 * r.size for r in lay.runs)
    # an italic letter at the end leans out beyond its advance
    lean = 0.12 * lay.runs[-1].size if lay.runs[-1].italic else 0.0
    parts = tuple(overlap.ink(x + r.x, r.y, r.text, r.size,
                              ttf_metrics.width(r.text, r.size, r.family, r.italic, r.bold),
                              r.family, r.italic, r.bold) for r in lay.runs)
    parts += tuple((x + min(b[0], b[2]), min(b[1], b[3]) - b[5] / 2, x + max(b[0], b[2]),
                    max(b[1], b[3]) + b[5] / 2) for b in lay.bars)
    return (x, top, x + w + lean, bottom, markup, parts)


class Page(FigurePage):
    def __init__(self, name, title, height):
        assert 300 <= height <= 620
        super().__init__()
        self.name, self.title_text, self.height = name, title, height

    # --- text -------------------------------------------------------------------------------
    def text(self, x, y, markup, size=18, family="serif", colour="#000000", math=False,
             bold=False, anchor="start", limit=None):
        check_blanks(markup)
        lay = Layout(family, size, colour, math, bold)
        w = lay.lay(markup, 0, y)
        dx = {"start": x, "middle": x - w / 2, "end": x - w}[anchor]
        for r in lay.runs:
            self.items.append(text_element(r.x + dx, r.y, r.text, r.size, r.family, r.italic,
                                           r.bold, r.colour, preserve=True))
        if lay.runs:
            self.texts.append(_box(lay, dx, w, y, markup))
        for x1, y1, x2, y2, col, sw in lay.bars:
            self.items.append(line_element(x1 + dx, y1, x2 + dx, y2, col, sw))
        right = dx + w
        lim = limit if limit is not None else WIDTH - MARGIN
        if right > lim + 0.5:
            raise ValueError("%s: line runs to x = %.0f past %d: %s" % (self.name, right, lim,
                                                                       markup))
        return right

    def lines(self, x, y, rows, pitch=26, size=18, limit=None):
        for k, row in enumerate(rows):
            if row:
                self.text(x, y + k * pitch, row, size=size, limit=limit)
        return y + len(rows) * pitch

    def label(self, x, y, markup, colour="#000000", size=16, anchor="start"):
        """A figure label: a formula in Liberation Serif 16 (points in italic)."""
        return self.text(x, y, markup, size=size, colour=colour, math=True, anchor=anchor)

    def free_label(self, anchor, markup, colour="#000000", size=16, dirs="E S W N SE NE SW NW",
                   radii=RADII, family="serif"):
        """A figure label near anchor, on the first side (compass directions, nearest first)
        where it meets no text or stroke drawn so far; the page fails when there is none."""
        lay = Layout(family, size, colour, family == "serif", False)
        w = lay.lay(markup, 0, 0)
        probe = _box(lay, 0, w, 0, markup)
        asc, desc, lean = -probe[1], probe[3], probe[2] - w

        def fits(cand):
            cand += (markup,)
            inside = cand[0] >= MARGIN and cand[2] <= WIDTH - MARGIN and cand[1] >= 56 and \
                cand[3] <= self.height - 4
            return inside and overlap.is_free(cand, self.texts, self.strokes, self.discs,
                                              areas=self.areas) and \
                self._nearest_own(cand, anchor)
        at = free_place(anchor, w, asc, desc, lean, dirs, radii, fits)
        if at is None:
            raise ValueError("%s: no free place for %r near %r" % (self.name, markup, anchor))
        end = self.text(at[0], at[1], markup, size, family, colour, family == "serif")
        if overlap.is_point_letter(markup):
            self.letters.append((self.texts[-1], anchor))
        return end

    def later(self, anchor, markup, colour="#000000", size=16, dirs="E S W N SE NE SW NW",
              family="serif"):
        """A point's letter, set by free_label when the page is saved: then every line of the
        page is drawn and the letter can keep clear of all of them."""
        self.deferred.append((anchor, markup, colour, size, dirs, family))

    def sans(self, x, y, text, size=14, colour="#000000", anchor="start", bold=False):
        return self.text(x, y, text, size=size, family="sans", colour=colour, anchor=anchor,
                         bold=bold)

    # --- drawing ----------------------------------------------------------------------------
    def rect(self, x, y, w, h, colour="#000000", width=1, fill="none"):
        self.items.append(rect_element(x, y, w, h, fill, colour, width))

    def circle(self, c, r, colour="#000000", width=2, fill="#FFFFFF"):
        if fill == "none":  # a ring: its outline only, as short chords
            ring = [(c[0] + r * math.cos(k * math.pi / 36), c[1] + r * math.sin(k * math.pi / 36))
                    for k in range(73)]
            self.strokes += [(a, b, width / 2, "a circle") for a, b in zip(ring, ring[1:])]
        else:
            self.discs.append((c, r + width / 2, "a hinge" if width else "a dot"))
        self.items.append(circle_element(c, r, fill, colour, width))

    def link(self, p, q, width=3, colour="#000000"):
        self.stroke(p, q, colour, width)

    def ground(self, c, direction=(0, 1), colour="#000000"):
        """A fixed support: a triangle from the hinge to a ground line, hatched beyond it."""
        dx, dy = direction
        nx, ny = -dy, dx  # along the ground line

        def at(a, b):
            return (c[0] + dx * a + nx * b, c[1] + dy * a + ny * b)

        self.polyline([at(2, -3), at(10, -8), at(10, 8), at(2, 3)], colour, 2, "#FFFFFF",
                      closed=True)
        self.stroke(at(11, -11), at(11, 11), colour, 2, cap="butt")
        for k in range(-10, 11, 4):
            self.stroke(at(12, k + 3), at(17, k - 2), colour, 1)
        self.hinge(c, colour)

    def guide(self, p, q, side=(0, 1), colour="#000000", hatch=True):
        """A slider's guide from p to q, hatched on the given side."""
        self.stroke(p, q, colour, 2, cap="butt")
        if not hatch:
            return
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        ux, uy = (q[0] - p[0]) / length, (q[1] - p[1]) / length
        sx, sy = side
        k = 4.0
        while k < length - 1:
            a = (p[0] + ux * k, p[1] + uy * k)
            b = (a[0] + sx * 6 - ux * 5, a[1] + sy * 6 - uy * 5)
            self.stroke((a[0] + sx, a[1] + sy), b, colour, 1)
            k += 8

    def arc_arrow(self, c, r, start_deg, sweep_deg, colour, width=1.5):
        """A circular arrow about c (angles counter-clockwise on the page, in degrees)."""
        n = max(8, int(abs(sweep_deg) / 6))
        pts = []
        for k in range(n + 1):
            a = math.radians(start_deg + sweep_deg * k / n)
            pts.append((c[0] + r * math.cos(a), c[1] - r * math.sin(a)))
        self.polyline(pts[:-1], colour, width)
        end = pts[-1]
        prev = pts[-3]
        self.vector(prev, end, colour, width, head=9, half=3.5)

    def dot(self, c, colour="#000000", r=2.5):
        self.circle(c, r, colour, 0, colour)

    # --- output -----------------------------------------------------------------------------
    def svg(self):
        h = self.height
        title = []
        lay = Layout("sans", 24, TITLE_BLUE, bold=True)
        w = lay.lay(self.title_text, 0, 0)
        if MARGIN + w > WIDTH - MARGIN:
            raise ValueError("%s: title too long" % self.name)
        if "$" not in self.title_text:
            title.append(text_element(MARGIN, 40, self.title_text, 24, "sans", bold=True,
                                      fill=TITLE_BLUE))
        else:  # a formula in the title: its scripts set as scripts, not as Unicode digits
            lay = Layout("sans", 24, TITLE_BLUE, bold=True)
            lay.lay(self.title_text, MARGIN, 40)
            for r in lay.runs:
                title.append(text_element(r.x, r.y, r.text, r.size, "sans", r.italic, True,
                                          TITLE_BLUE, order=WEIGHT_FILL_STYLE, preserve=True))
        title.append(line_element(MARGIN, 52.5, WIDTH - MARGIN, 52.5, TITLE_BLUE, 1))
        return svg_page.svg_document(WIDTH, h, title + self.items)

    def layout_faults(self):
        points = self._points()
        return (overlap.find(self.texts, self.strokes, self.discs, areas=self.areas,
                             belongs=lambda box, what: (box[4], what) in self.allowed) +
                overlap.nearest_faults(self.letters, points))

    def save(self, folder):
        for anchor, markup, colour, size, dirs, family in self.deferred:
            self.free_label(anchor, markup, colour, size, dirs, family=family)
        self.deferred = []
        return svg_page.save(os.path.join(folder, self.name + ".svg"), self.name, self.svg(),
                             self.layout_faults(), "VIEWER_DRAFT")
