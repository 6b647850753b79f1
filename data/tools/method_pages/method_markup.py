"""The method pages' markup of text and formulas, laid out in boxes and written by the shared SVG
page writer."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import overlap  # noqa: E402
from svg_format import words  # noqa: E402
from svg_page import circle_element, line_element, polyline_element, text_element  # noqa: E402
from ttf_metrics import has_glyph, summed_width  # noqa: E402
from typography import check_bar, script_size  # noqa: E402

# Function names and words set upright inside formulas.
UPRIGHT_WORDS = (
    "arcsin", "arccos", "arctg", "sin", "cos", "tg", "ctg", "const", "max", "min", "sign",
)
DESCENDERS = set("φψyрqgjpуβρμ()[]{}|,;ηζξдцщфз")
ITALIC_SKEW = 1.5  # how far a bar or dot over an italic letter is moved to the right


# while a page renders a line: the ink boxes of its runs and bars, for the layout check
INK = None


def _ink(box):
    if INK is not None:
        INK.append(box)


class Box:
    width = 0.0
    asc = 0.0
    desc = 0.0

    def render(self, x, y, out):
        pass


class Space(Box):
    def __init__(self, w):
        self.width = w


class Run(Box):
    """A piece of text in one face."""

    def __init__(self, text, size, italic=False, bold=False, fill="#000000", family="serif"):
        self.text, self.size, self.italic, self.bold = text, size, italic, bold
        self.fill, self.family = fill, family
        for c in text:
            if not has_glyph(c, family, italic, bold):
                raise ValueError("no glyph for %r (U+%04X) in %r" % (c, ord(c), text))
        self.width = summed_width(text, size, family, italic, bold)
        self.asc = 0.70 * size
        self.desc = (0.22 if any(c in DESCENDERS for c in text) else 0.02) * size

    def render(self, x, y, out):
        t = self.text
        if not t.strip(" "):
            return
        for dx, word in words(t, lambda s: summed_width(s, self.size, self.family, self.italic,
                                                        self.bold)):
            out.append(text_element(x + dx, y, word, self.size, self.family, self.italic,
                                    self.bold, self.fill))
            _ink(overlap.ink(x + dx, y, word, self.size, summed_width(
                word, self.size, self.family, self.italic, self.bold), self.family, self.italic,
                self.bold))


class HList(Box):
    def __init__(self, items):
        self.items = items
        self.width = sum(b.width for b in items)
        self.asc = max([b.asc for b in items] or [0])
        self.desc = max([b.desc for b in items] or [0])

    def render(self, x, y, out):
        for b in self.items:
            b.render(x, y, out)
            x += b.width

    def is_italic(self):
        return bool(self.items) and isinstance(self.items[-1], Run) and self.items[-1].italic


class Perp(Box):
    """The signs of perpendicular and parallel lines, drawn (the fonts have no glyphs for them)."""

    def __init__(self, size, fill, parallel=False):
        self.size, self.fill, self.parallel = size, fill, parallel
        self.width = (0.55 if parallel else 0.8) * size
        self.asc = 0.7 * size
        self.desc = 0.1 * size if parallel else 0.0

    def render(self, x, y, out):
        k = self.size / 17.0
        cx = x + self.width / 2
        top = y - (0.72 if self.parallel else 0.62) * self.size
        if self.parallel:
            lines = ((cx - 2 * k, top, cx - 2 * k, y + 0.1 * self.size),
                     (cx + 2 * k, top, cx + 2 * k, y + 0.1 * self.size))
        else:
            lines = ((cx, top, cx, y), (x + 2 * k, y, x + self.width - 2 * k, y))
        for x1, y1, x2, y2 in lines:
            out.append(line_element(x1, y1, x2, y2, self.fill, 1.1 * k))


class Shift(Box):
    """A box drawn with its baseline moved by dy (down positive)."""

    def __init__(self, inner, dy):
        self.inner, self.dy = inner, dy
        self.width = inner.width
        self.asc = max(0.0, inner.asc - dy)
        self.desc = max(0.0, inner.desc + dy)

    def render(self, x, y, out):
        self.inner.render(x, y + self.dy, out)


class Scripts(Box):
    """A base with a subscript, a superscript or both, stacked at the same x."""

    def __init__(self, base, sub, sup, size):
        self.base, self.sub, self.sup = base, sub, sup
        k = size / 17.0
        self.dsub, self.dsup = 5.0 * k, -8.0 * k
        italic = isinstance(base, Run) and base.italic or isinstance(base, HList) and base.is_italic()
        self.kern_sup = 1.5 * k if italic else 0.5 * k
        if isinstance(base, Accent) and base.kind == "bar":
            # the superscript starts clear of the bar, which leans right with an italic letter
            self.kern_sup = (ITALIC_SKEW if base.italic else 0) * k + 2.0 * k
        self.kern_sub = 0.3 * k
        w_sub = sub.width + self.kern_sub if sub else 0
        w_sup = sup.width + self.kern_sup if sup else 0
        self.width = base.width + max(w_sub, w_sup) + 0.5 * k
        self.asc = max(base.asc, sup.asc - self.dsup if sup else 0)
        self.desc = max(base.desc, sub.desc + self.dsub if sub else 0)

    def render(self, x, y, out):
        self.base.render(x, y, out)
        x1 = x + self.base.width
        if self.sub:
            self.sub.render(x1 + self.kern_sub, y + self.dsub, out)
        if self.sup:
            self.sup.render(x1 + self.kern_sup, y + self.dsup, out)


def _base_runs(box):
    """The runs of a box that stand on its baseline (not its scripts)."""
    if isinstance(box, Run):
        return [box]
    if isinstance(box, HList):
        return [r for b in box.items for r in _base_runs(b)]
    return []


class Accent(Box):
    """A vector bar, or one or two dots (time derivatives), over a box."""

    def __init__(self, inner, kind, size, fill):
        self.inner, self.kind, self.size, self.fill = inner, kind, size, fill
        self.width = inner.width
        self.asc = inner.asc + 0.2 * size
        self.desc = inner.desc
        self.italic = isinstance(inner, HList) and inner.is_italic()

    def render(self, x, y, out):
        self.inner.render(x, y, out)
        k = self.size / 17.0
        sk = ITALIC_SKEW * k if self.italic else 0
        yb = y - 14.5 * k
        if self.kind == "bar":
            for run in _base_runs(self.inner):
                check_bar(run.text, y, yb, 1.1 * k, run.size, run.family, run.italic, run.bold)
            grow = max(0.0, 7.0 * k - self.width) / 2
            x -= grow
            out.append(line_element(x + 0.8 * k + sk, yb, x + self.width + 2 * grow - 0.2 * k + sk,
                                    yb, self.fill, 1.1 * k))
        else:
            n = 2 if self.kind == "ddot" else 1
            cx = x + self.width / 2 + sk
            for i in range(n):
                dx = (i - (n - 1) / 2) * 4.0 * k
                out.append(circle_element((cx + dx, yb + 0.5), 1.15 * k, self.fill))


class Frac(Box):
    def __init__(self, num, den, size, fill):
        self.num, self.den, self.size, self.fill = num, den, size, fill
        k = size / 17.0
        self.pad = 2.0 * k
        self.width = max(num.width, den.width) + 2 * self.pad
        self.axis = 5.5 * k
        gap = 2.5 * k
        self.num_y = -self.axis - gap - max(num.desc, 0.15 * size)
        self.den_y = -self.axis + gap + max(den.asc, 0.62 * size)
        self.asc = -self.num_y + num.asc
        self.desc = self.den_y + den.desc

    def render(self, x, y, out):
        w = self.width
        self.num.render(x + (w - self.num.width) / 2, y + self.num_y, out)
        self.den.render(x + (w - self.den.width) / 2, y + self.den_y, out)
        out.append(line_element(x + 0.5, y - self.axis, x + w - 0.5, y - self.axis, self.fill,
                                1.0 * self.size / 17.0))


def _ink_top(box):
    """How far the ink of box, rendered on the baseline 0, reaches above it."""
    global INK
    saved, INK = INK, []
    box.render(0.0, 0.0, [])
    top = max((-b[1] for b in INK), default=0.0)
    INK = saved
    return top


class Sqrt(Box):
    def __init__(self, inner, size, fill):
        self.inner, self.size, self.fill = inner, size, fill
        k = size / 17.0
        self.lead = 11.0 * k
        self.width = self.lead + inner.width + 2.0 * k
        self.top = max(inner.asc, 0.70 * size) + 2.5 * k
        # the bar a pixel and a half clear of the inner ink (a superscript's top reaches higher
        # than its box says)
        self.top = max(self.top, _ink_top(inner) + 1.0 + 0.55 * k + 0.5)
        self.bottom = max(inner.desc, 0.1 * size) + 1.0 * k
        self.asc = self.top + 1.0
        self.desc = self.bottom

    def render(self, x, y, out):
        k = self.size / 17.0
        pts = [
            (x + 0.5 * k, y - 5.0 * k), (x + 3.0 * k, y - 6.5 * k), (x + 6.0 * k, y + self.bottom),
            (x + 10.0 * k, y - self.top), (x + self.width, y - self.top),
        ]
        out.append(polyline_element(pts, self.fill, 1.1 * k))
        self.inner.render(x + self.lead, y, out)


class Matrix(Box):
    """A matrix in square brackets, its middle row on the math axis."""

    def __init__(self, rows, size, fill, pitch=None):
        self.rows, self.size, self.fill = rows, size, fill
        k = size / 17.0
        self.pitch = pitch or 22.0 * k
        ncol = max(len(r) for r in rows)
        self.colw = [max(r[c].width for r in rows if c < len(r)) for c in range(ncol)]
        self.gap = 14.0 * k
        self.br = 7.0 * k
        self.width = sum(self.colw) + self.gap * (ncol - 1) + 2 * self.br + 6 * k
        n = len(rows)
        self.first = -5.0 * k + 0.35 * size - (n - 1) / 2 * self.pitch
        self.asc = -self.first + 0.75 * size
        self.desc = self.first + (n - 1) * self.pitch + 0.3 * size

    def render(self, x, y, out):
        k = self.size / 17.0
        top, bot = y - self.asc + 1, y + self.desc - 1
        lx, rx = x + 2 * k, x + self.width - 2 * k
        for ex, dx in ((lx, 5 * k), (rx, -5 * k)):
            out.append(polyline_element(((ex + dx, top), (ex, top), (ex, bot), (ex + dx, bot)),
                                        self.fill, 1.1 * k))
        for i, row in enumerate(self.rows):
            cx = x + self.br + 3 * k
            for c, cell in enumerate(row):
                cell.render(cx + (self.colw[c] - cell.width) / 2, y + self.first + i * self.pitch, out)
                cx += self.colw[c] + self.gap


class BigOp(Box):
    """A large operator sign with its limits to the right, below and above the middle."""

    def __init__(self, ch, sub, sup, size, fill):
        self.run = Run(ch, size * 1.75, fill=fill)
        self.sub, self.sup, self.size = sub, sup, size
        k = size / 17.0
        self.dy = 0.2 * size
        self.width = self.run.width + max(sub.width if sub else 0, sup.width if sup else 0) + 3 * k
        self.asc = 1.75 * size * 0.7 - self.dy + 2
        self.desc = self.dy + 3

    def render(self, x, y, out):
        k = self.size / 17.0
        self.run.render(x, y + self.dy, out)
        xs = x + self.run.width + 1 * k
        if self.sub:
            self.sub.render(xs, y + 6 * k, out)
        if self.sup:
            self.sup.render(xs, y - 11 * k, out)


class Big(Box):
    """A parenthesis or bracket grown to enclose a fraction."""

    def __init__(self, ch, size, fill):
        self.run = Run(ch, size * 1.55, fill=fill)
        self.dy = 0.28 * size
        self.width = self.run.width
        self.asc = 1.55 * size * 0.72 - self.dy
        self.desc = 1.55 * size * 0.22 + self.dy

    def render(self, x, y, out):
        self.run.render(x, y + self.dy, out)


class Parser:
    """Markup: text with $formulas$ and **bold**; inside formulas Latin letters are italic,
    _x / _{..} subscripts, ^x / ^{..} superscripts, \\bar{}, \\dot{}, \\ddot{}, \\frac{}{},
    \\sqrt{}, \\mat{a & b \\\\ c & d}, \\up{text}, \\it{text}, \\c{#rrggbb}{..}, \\big( \\big),
    \\, \\; \\quad spaces."""

    def __init__(self, src, size, fill="#000000", math=False, family="serif"):
        self.s, self.i = src, 0
        self.size, self.fill, self.family = size, fill, family
        self.start_math = math

    def parse(self):
        return HList(self._seq(self.start_math, self.size, self.fill, end=None, bold=False))

    # -- helpers ---------------------------------------------------------------
    def _peek(self, n=1):
        return self.s[self.i:self.i + n]

    def _group(self, math, size, fill, bold=False):
        """A {...} group, or a single atom when no brace follows."""
        if self._peek() == "{":
            self.i += 1
            return HList(self._seq(math, size, fill, end="}", bold=bold))
        items = self._seq(math, size, fill, end=None, bold=bold, single=True)
        return HList(items)

    def _raw_group(self):
        assert self._peek() == "{", self.s[self.i:]
        depth, j = 0, self.i
        while True:
            c = self.s[j]
            if c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
                if depth == 0:
                    break
            j += 1
        text = self.s[self.i + 1:j]
        self.i = j + 1
        return text

    def _scripts(self, size, fill, bold):
        """The subscript and superscript groups that follow (either, both, in either order)."""
        sub = sup = None
        while self._peek() in ("_", "^") and self._peek():
            op = self._peek()
            self.i += 1
            g = self._group(True, script_size(size), fill, bold)
            if op == "_":
                sub = g
            else:
                sup = g
        return sub, sup

    def _seq(self, math, size, fill, end, bold, single=False):
        items = []
        buf = []
        buf_italic = [None]

        def flush():
            if buf:
                items.append(Run("".join(buf), size, buf_italic[0], bold, fill, self.family))
                buf.clear()

        def add_char(ch, italic):
            if buf and buf_italic[0] != italic:
                flush()
            buf_italic[0] = italic
            buf.append(ch)

        while self.i < len(self.s):
            c = self.s[self.i]
            if c == "\u22a5":
                flush()
                items.append(Perp(size, fill))
                self.i += 1
                continue
            if c == "\u2225":
                flush()
                items.append(Perp(size, fill, parallel=True))
                self.i += 1
                continue
            if end and c == end:
                self.i += 1
                flush()
                return items
            if not math:
                if c == "$":
                    flush()
                    self.i += 1
                    items.extend(self._seq(True, size, fill, "$", bold))
                    continue
                if self._peek(2) == "**":
                    flush()
                    self.i += 2
                    items.extend(self._until_bold(size, fill, not bold))
                    continue
                add_char(c, False)
                self.i += 1
                continue
            # math mode
            if c == "\\":
                flush()
                items.append(self._command(size, fill, bold, items))
                if single:
                    return items
                continue
            if c in "_^":
                flush()
                base = items.pop() if items else Run("", size)
                sub, sup = self._scripts(size, fill, bold)
                items.append(Scripts(base, sub, sup, size))
                continue
            if c == "{":
                flush()
                self.i += 1
                items.append(HList(self._seq(True, size, fill, "}", bold)))
                if single:
                    return items
                continue
            if c.isascii() and c.isalpha():
                word = c
                j = self.i + 1
                while j < len(self.s) and self.s[j].isascii() and self.s[j].isalpha():
                    word += self.s[j]
                    j += 1
                for w in UPRIGHT_WORDS:
                    if word.startswith(w):
                        for ch in w:
                            add_char(ch, False)
                        self.i += len(w)
                        break
                else:
                    flush()
                    items.append(Run(c, size, True, bold, fill, self.family))
                    self.i += 1
                if single:
                    flush()
                    return items
                continue
            ch = {"-": "\u2212", "*": "\u00b7", "'": "\u2032"}.get(c, c)
            add_char(ch, False)
            self.i += 1
            if single:
                flush()
                return items
        flush()
        return items

    def _until_bold(self, size, fill, bold):
        """Text up to the closing ** in the given weight."""
        j = self.s.index("**", self.i)
        sub = Parser(self.s[self.i:j], size, fill, False, self.family)
        self.i = j + 2
        items = sub._seq(False, size, fill, None, bold)
        return items

    def _command(self, size, fill, bold, items):
        self.i += 1
        j = self.i
        while j < len(self.s) and self.s[j].isalpha():
            j += 1
        name = self.s[self.i:j]
        if not name:
            name = self.s[self.i]
            j = self.i + 1
        self.i = j
        k = size / 17.0
        if name == ",":
            return Space(2.0 * k)
        if name == ";":
            return Space(4.5 * k)
        if name == "quad":
            return Space(size)
        if name in ("bar", "vec"):
            return Accent(self._group(True, size, fill, bold), "bar", size, fill)
        if name == "dot":
            return Accent(self._group(True, size, fill, bold), "dot", size, fill)
        if name == "ddot":
            return Accent(self._group(True, size, fill, bold), "ddot", size, fill)
        if name == "frac":
            num = self._group(True, size, fill, bold)
            den = self._group(True, size, fill, bold)
            return Frac(num, den, size, fill)
        if name == "sqrt":
            return Sqrt(self._group(True, size, fill, bold), size, fill)
        if name == "up":
            return Run(self._raw_group(), size, False, bold, fill, self.family)
        if name == "it":
            return Run(self._raw_group(), size, True, bold, fill, self.family)
        if name == "c":
            col = self._raw_group()
            return self._group(True, size, col, bold)
        if name == "sum":
            sub, sup = self._scripts(size, fill, bold)
            return BigOp("\u2211", sub, sup, size, fill)
        if name == "big":
            ch = self.s[self.i]
            self.i += 1
            return Big(ch, size, fill)
        if name == "mat":
            body = self._raw_group()
            rows = [[Parser(cell.strip(), size, fill, True, self.family).parse()
                     for cell in row.split("&")] for row in body.split("\\\\")]
            return Matrix(rows, size, fill)
        if name in ("{", "}", "$", "\\", "_", "^"):
            return Run(name, size, False, bold, fill, self.family)
        raise ValueError("unknown command \\%s in %r" % (name, self.s))


def layout(markup, size=17, fill="#000000", math=False, family="serif"):
    return Parser(markup, size, fill, math, family).parse()


def wrap(markup, width, size=17):
    """Splits markup into lines no wider than width, breaking at spaces outside formulas."""
    words, cur, in_math = [], "", False
    for c in markup:
        if c == "$":
            in_math = not in_math
        if c == " " and not in_math:
            words.append(cur)
            cur = ""
        else:
            cur += c
    words.append(cur)
    # a one- or two-letter word (a preposition or conjunction) stays with the next word
    # a unit stays with the number before it, and an equals sign or arrow with both neighbours
    glued = []
    for w in words:
        unit = w.rstrip(".,;:)") in ("м", "с", "рад", "пикс", "м/с", "м/с²", "рад/с", "рад/с²",
                                     "м/пикс", "пикс./рад")
        if glued and len(glued[-1]) <= 2 and glued[-1].isalpha() and not glued[-1].isascii():
            glued[-1] += " " + w
        elif glued and unit and (glued[-1][-1:].isdigit() or glued[-1].endswith((")", "$"))):
            glued[-1] += " " + w
        elif glued and (w in ("=", "≈", "—", "→") or glued[-1].endswith(("=", "≈", "→"))):
            glued[-1] += " " + w
        else:
            glued.append(w)
    lines, line = [], ""
    for w in glued:
        cand = w if not line else line + " " + w
        if line and layout(_balanced(cand), size).width > width:
            lines.append(line)
            line = w
        else:
            line = cand
    if line:
        lines.append(line)
    # a bold span broken across lines is closed at the break and opened again after it
    out, bold = [], False
    for ln in lines:
        text = ("**" if bold else "") + ln
        if text.count("**") % 2:
            text += "**"
            bold = True
        else:
            bold = False
        out.append(text)
    return out


def _balanced(markup):
    return markup + "**" if markup.count("**") % 2 else markup
