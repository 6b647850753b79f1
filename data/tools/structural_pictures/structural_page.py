"""The page of the structural pictures and its markup, written by the shared SVG page writer:
every run of text is its own <text> element at a position computed from the fonts' advances, so
nothing depends on tspan positioning.

Markup of a line: [..] italic (formula letters), _x or _{..} a subscript, ^x or ^{..} a
superscript, ** toggles bold, {#RRGGBB|..} colours a part.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import ttf_metrics  # noqa: E402
from svg_format import check_blanks  # noqa: E402
import overlap  # noqa: E402
import svg_page  # noqa: E402
from svg_page import (FRAME_LEFT, GREY, NUMBER_BASELINE, NUMBER_SIZE, TITLE_BASELINE,  # noqa: E402
                      TITLE_RULE, TITLE_SIZE, page_number_text)
from svg_page import TITLE_BLUE as NAVY  # noqa: E402
from svg_page import fmt_signed_zero as num  # noqa: E402
from typography import script_size  # noqa: E402



class Page:
    def __init__(self, name, width, height, margin_right=None):
        self.name, self.width, self.height = name, width, height
        self.right = margin_right if margin_right is not None else width - 20
        self.out = []
        self.texts = []  # (x0, y0, x1, y1, markup): the layout check in write()
        self.strokes = []

    # -- text -----------------------------------------------------------------------------
    def runs(self, markup, size, colour, bold=False):
        """Splits markup into (text, size, dy, italic, bold, colour) runs."""
        out = []
        italic = False
        i = 0
        buf = ""
        colours = [colour]

        def flush():
            nonlocal buf
            if buf:
                out.append((buf, size, 0, italic, bold, colours[-1]))
                buf = ""

        while i < len(markup):
            ch = markup[i]
            if markup.startswith("**", i):
                flush()
                bold = not bold
                i += 2
            elif ch == "[":
                flush()
                italic = True
                i += 1
            elif ch == "]":
                flush()
                italic = False
                i += 1
            elif ch in "_^" and i + 1 < len(markup):
                flush()
                if markup[i + 1] == "{":
                    j = markup.index("}", i)
                    part = markup[i + 2:j]
                    i = j + 1
                else:
                    part = markup[i + 1]
                    i += 2
                dy = round(0.3 * size) if ch == "_" else -round(0.45 * size)
                out.append((part, script_size(size), dy, False, bold, colours[-1]))
            elif ch == "{" and markup.startswith("{#", i):
                flush()
                bar = markup.index("|", i)
                colours.append(markup[i + 1:bar])
                i = bar + 1
            elif ch == "}" and len(colours) > 1:
                flush()
                colours.pop()
                i += 1
            else:
                buf += ch
                i += 1
        flush()
        return out

    def measure(self, markup, size=17, family="serif", bold=False):
        return sum(ttf_metrics.summed_width(t, s, family, it, b) for t, s, _, it, b, _ in
                   self.runs(markup, size, "#000000", bold))

    def text(self, x, y, markup, size=17, family="serif", colour="#000000", bold=False,
             anchor="start", max_x=None):
        """One line with its baseline at y; returns the x where it ends."""
        check_blanks(markup)
        w = self.measure(markup, size, family, bold)
        if anchor == "end":
            x -= w
        elif anchor == "middle":
            x -= w / 2
        limit = self.right if max_x is None else max_x
        if x + w > limit + 0.5 or x < 0:
            raise ValueError("%s: line does not fit (%.0f..%.0f, limit %.0f): %r" % (
                self.name, x, x + w, limit, markup))
        runs = self.runs(markup, size, colour, bold)
        self.texts.append((x, min(y + dy - 0.72 * s for _, s, dy, _, _, _ in runs), x + w,
                           max(y + dy + 0.22 * s for _, s, dy, _, _, _ in runs), markup))
        for t, s, dy, it, b, c in runs:
            missing = ttf_metrics.missing(t, family, it, b)
            if missing:
                raise ValueError("%s: no glyph for %r" % (self.name, missing))

            def measure(u):
                return ttf_metrics.summed_width(u, s, family, it, b)
            self.out += svg_page.text_words(x, y + dy, t, s, measure, family=family, italic=it,
                                            bold=b, fill=c, number=num)
            x += measure(t)
        return x

    def lines(self, x, y, pitch, markups, **kw):
        for m in markups:
            if m:
                self.text(x, y, m, **kw)
            y += pitch
        return y

    # -- the frame of the method pages ----------------------------------------------------
    def title(self, text, x=FRAME_LEFT):
        self.text(x, TITLE_BASELINE, "**" + text + "**", size=TITLE_SIZE, family="sans",
                  colour=NAVY)
        self.line(x, TITLE_RULE, self.right, TITLE_RULE, NAVY, 1)

    def page_number(self, k, n):
        self.text(self.right, NUMBER_BASELINE, page_number_text(k, n), size=NUMBER_SIZE,
                  family="sans", colour=GREY, anchor="end")

    # -- shapes -----------------------------------------------------------------------------
    def line(self, x1, y1, x2, y2, colour="#000000", width=1):
        self.strokes.append(((x1, y1), (x2, y2), width / 2, "a line"))
        self.out.append(svg_page.line_element(x1, y1, x2, y2, colour, width, number=num))

    def raw(self, element):
        self.out.append(element)

    def svg(self):
        return svg_page.svg_document(self.width, self.height, self.out)

    def write(self, folder):
        return svg_page.save(os.path.join(folder, self.name + ".svg"), self.name, self.svg(),
                             overlap.find(self.texts, self.strokes), what="texts in the way")
