"""The eight pictures of the velocity and acceleration plan construction lessons (SVG sources).

Each lesson shows a first picture that states the task and then a working picture on which the
lesson writes its sentences and builds the plan. The mechanisms, the vectors drawn in advance and
the lines of action are drawn by tools/render_pages/figures_plan_lessons.cpp with the program's
own drawing routines, at the pixels that lesson_mechanisms.py derives; these SVGs hold the
texts, the labels of the figures and the formulas. Every text box is checked against the places
the lesson scripts draw on, so that nothing of the picture is covered or erased by them.

    python3 pictures.py          writes ../../pages/AnimPlan*.svg and checks the figure drawer
"""

import math
import os
import re

import sys

import lesson_mechanisms

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import overlap  # noqa: E402
from svg_format import check_blanks  # noqa: E402
import printed  # noqa: E402
from lesson_markup import layout, text_el, text_width  # noqa: E402
from svg_page import (FRAME_LEFT, FRAME_RIGHT, SANS, SERIF, TITLE_BASELINE,  # noqa: E402
                      TITLE_RULE, TITLE_SIZE, free_place, line_element, svg_document)
from svg_page import TITLE_BLUE as NAVY  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.normpath(os.path.join(HERE, "..", "..", "pages"))
# MEKVIN_PAGES_OUT: another folder to write into (the check against the committed pages)
PAGES = os.environ.get("MEKVIN_PAGES_OUT") or PAGES
FIGURES_CPP = os.path.normpath(os.path.join(HERE, "..", "..", "..", "tools", "render_pages",
                                            "figures_plan_lessons.cpp"))
W, H = 959, 476
RED, GREEN, DNAVY, OLIVE, BLACK = "#FF0000", "#008000", "#000080", "#808000", "#000000"
BODY, PITCH = 17, 24
# The crank's arc arrow (figures_plan_lessons.cpp): radius, start and sweep in radians.
ARC_R, ARC_FROM = 30, 1.25
ARC_SWEEP = {"V4h": 1.6, "V_ShPl": 1.6, "W4h": 1.6, "W_ShPl": 1.0}


num = printed.text


# ---------------------------------------------------------------------------------------------
# Where the scripts draw after the working picture is loaded: boxes (x0, y0, x1, y1) and
# segments ((x1, y1), (x2, y2), half width). Nothing of the picture may lie there.

def label_box(x, y, subs=2):
    return (x - 2, y - 7, x + 9 + 7 * subs + 3, y + 23)


def vector_zone(p, q):
    return (p, q, 4)  # the shaft, the 15-pixel head and a margin


def line_zone(p, q, half=3):
    return (p, q, half)


def zones(name):
    z = []
    if name == "V4h":
        P, a = (182, 364), (80, 262)
        z += [(328, 236, 925, 414)]                               # the text column
        z += [vector_zone(P, a), line_zone(a, (136, 432)), line_zone(P, (-7, 333)),
              vector_zone(a, (109, 349)), vector_zone(P, (109, 350)), vector_zone(P, (93, 296)),
              vector_zone((291, 127), (218, 113)), vector_zone((223, 150), (114, 72))]
        z += [label_box(133, 283, 1), label_box(133, 360, 1), label_box(53, 303),
              label_box(73, 286, 1), label_box(201, 100, 1), label_box(150, 75, 1)]
    elif name == "V_ShPl":
        P, a, b = (300, 364), (198, 262), (156, 364)
        z += [(343, 271, 935, 374)]
        z += [vector_zone(P, a), line_zone(a, (146, 388)), line_zone(P, (100, 364)),
              vector_zone(a, b), vector_zone(P, b), vector_zone(P, (180, 304)),
              vector_zone((293, 211), (149, 211)), vector_zone((227, 182), (87, 112))]
        z += [label_box(255, 294, 1), label_box(140, 314), label_box(210, 371, 1),
              label_box(203, 216, 1), label_box(160, 294, 1), label_box(72, 108, 1)]
    elif name == "W4h":
        pi, a1, nBA, nBC, b1 = (250, 260), (146, 363), (103, 377), (247, 284), (62, 255)
        z += [(306, 236, 960, 418)]
        z += [vector_zone(pi, a1), vector_zone(a1, nBA), line_zone(nBA, (47, 207)),
              vector_zone(pi, nBC), line_zone(nBC, (52, 253)), vector_zone(nBA, b1),
              vector_zone(nBC, b1), vector_zone(a1, b1), vector_zone(pi, b1),
              vector_zone((239, 69), (196, 83)), vector_zone((239, 69), (236, 93))]
        z += [label_box(210, 310, 1), label_box(163, 62), label_box(126, 376),
              label_box(246, 95), label_box(256, 265), label_box(50, 300), label_box(125, 275),
              label_box(130, 320), label_box(146, 234, 1)]
    elif name == "W_ShPl":
        pi, a1, nBA, b1 = (250, 260), (146, 363), (113, 349), (149, 260)
        z += [(306, 236, 960, 394)]
        z += [vector_zone(pi, a1), vector_zone(a1, nBA), line_zone(nBA, (166, 220)),
              line_zone(pi, (50, 260)), vector_zone(nBA, b1), vector_zone(pi, b1),
              vector_zone(a1, b1), vector_zone(pi, (135, 300)),
              vector_zone((241, 153), (208, 139)), vector_zone((241, 153), (140, 153)),
              vector_zone((175, 125), (60, 165))]
        z += [label_box(210, 310, 1), label_box(208, 116), label_box(115, 365),
              label_box(98, 289), label_box(200, 237, 1), label_box(154, 301),
              label_box(171, 160, 1), label_box(80, 160, 1), label_box(176, 288, 1)]
    return z


def seg_box_distance(p, q, box):
    """Distance from segment pq to the rectangle box (0 when they meet)."""
    x0, y0, x1, y1 = box

    def inside(pt):
        return x0 <= pt[0] <= x1 and y0 <= pt[1] <= y1

    if inside(p) or inside(q):
        return 0.0
    best = float("inf")
    n = max(2, int(math.hypot(q[0] - p[0], q[1] - p[1])))
    for i in range(n + 1):
        t = i / n
        x, y = p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])
        dx = max(x0 - x, 0, x - x1)
        dy = max(y0 - y, 0, y - y1)
        best = min(best, math.hypot(dx, dy))
    return best


def figures(name, working):
    """What figures_plan_lessons.cpp draws on the picture, as boxes and thick segments."""
    pts = lesson_mechanisms.placed()[name]
    O, A, B = pts["O"], pts["A"], pts["B"]
    f = []
    if name in ("V4h", "W4h"):
        C = pts["C"]
        f += [(O, A, 4), (A, B, 4), (B, C, 4)]
        f += [(x - 4, y - 4, x + 4, y + 4) for (x, y) in (A, B)]
        f += [(x - 9, y - 4, x + 9, y + 13) for (x, y) in (O, C)]
    else:
        f += [(O, A, 4), (A, B, 4), (O[0] - 13, O[1] - 9, O[0] + 4, O[1] + 9),
              (B[0] - 16, B[1] - 10, B[0] + 16, B[1] + 10),
              (B[0] - 26, B[1] + 9, B[0] + 71, B[1] + 19),
              ((121 if name == "V_ShPl" else 119, B[1]), (395 if name == "V_ShPl" else 333, B[1]),
               2)]
    if "S" in pts:
        S = pts["S"]
        f.append((S[0] - 3, S[1] - 3, S[0] + 3, S[1] + 3))
    # the crank's arc arrow and its head
    sweep = ARC_SWEEP[name]
    arc = [(O[0] + ARC_R * math.cos(ARC_FROM + sweep * i / 12),
            O[1] - ARC_R * math.sin(ARC_FROM + sweep * i / 12)) for i in range(13)]
    f += [(arc[i], arc[i + 1], 2) for i in range(12)]
    f.append((arc[-1][0] - 11, arc[-1][1] - 11, arc[-1][0] + 11, arc[-1][1] + 11))
    tip = (80, 62) if name.startswith("V") else (26, 208)
    f.append((A, tip, 4))
    if working:
        s = lesson_mechanisms.SCRIPT[name]
        f.append((s["lineAB"][0], s["lineAB"][1], 3))
        if "lineBC" in s:
            f.append((s["lineBC"][0], s["lineBC"][1], 3))
    return f


# a plan's letter stands at least this many times nearer its own point than any other point
# lettered before it: the plans' points lie close together
NEAR_MARGIN = 1.5
FIRST_PLACES = {}  # (picture, anchor, markup) -> where the first picture put a kept label


class Page:
    def __init__(self, name, working):
        self.name, self.working = name, working
        self.els = []
        self.errors = []
        self.boxes = []  # what this page draws: (x0, y0, x1, y1, what)
        self.zones = zones(name) if working else []
        self.keep_clear = figures(name, working)  # what the figure drawer adds
        self.points = []  # the points whose letters are set so far

    def _conflicts(self, box, also=()):
        x0, y0, x1, y1 = box
        if x0 < 4 or y0 < 0 or x1 > W - 4 or y1 > H - 2:
            return True
        for z in self.zones + self.keep_clear + [b[:4] for b in self.boxes] + list(also):
            if len(z) == 4:
                if x0 < z[2] and z[0] < x1 and y0 < z[3] and z[1] < y1:
                    return True
            elif seg_box_distance(z[0], z[1], box) < z[2]:
                return True
        return False

    def auto(self, anchor, markup, fill=BLACK, size=16, dirs="E S W N SE NE SW NW",
             keep=False):
        """A label set near anchor, on the first side (compass directions, nearest first) where
        it touches nothing. With keep, the working picture puts it where the first picture has
        it, so that a letter does not jump when the pictures change."""
        els, w = layout(markup, 0, 0, size, fill)
        asc, desc = size * 0.78, size * 0.3
        key = (self.name, anchor, markup)
        if keep and self.working:
            x, y = FIRST_PLACES[key]
            if self._conflicts((x, y - asc, x + w, y + desc)):
                self.errors.append("%r cannot stay where the first picture has it" % markup)
            else:
                self.rich(x, y, markup, size, fill)
            return
        # a kept label must also be clear of what the lesson adds on the working picture
        also = zones(self.name) + figures(self.name, True) if keep else ()
        point = re.fullmatch(r"\{([A-Za-z]+)′?\}", markup)

        def fits(box):
            return not self._conflicts(box, also) and not (point and overlap.nearest_faults(
                [(box + (markup,), anchor)], self.points,
                NEAR_MARGIN if point.group(1).islower() else 1.0))
        at = free_place(anchor, w, asc, desc, 0.0, dirs, (5, 7, 9, 12, 15, 19), fits,
                        middle=asc / 2)
        if at:
            if point:
                self.points.append(anchor)
            self.rich(at[0], at[1], markup, size, fill)
            if keep:
                FIRST_PLACES[key] = at
            return
        self.errors.append("no place for %r near %r" % (markup, anchor))

    def _place(self, box, what, ink=()):
        x0, y0, x1, y1 = box
        if x0 < 4 or y0 < 0 or x1 > W - 4 or y1 > H - 2:
            self.errors.append("%r leaves the picture %r" % (what, box))
        for z in self.zones + self.keep_clear:
            if len(z) == 4:
                if x0 < z[2] and z[0] < x1 and y0 < z[3] and z[1] < y1:
                    self.errors.append("%r %r lies where the lesson draws %r" % (
                        what, tuple(round(v) for v in box), z))
            elif seg_box_distance(z[0], z[1], box) < z[2]:
                self.errors.append("%r %r is on the figure %r" % (
                    what, tuple(round(v) for v in box), z))
        text = box + (what, ink) if ink else box + (what,)
        for other in self.boxes:
            if overlap.texts_meet(text, other):
                self.errors.append("%r %r meets %r" % (what, tuple(round(v) for v in box),
                                                       other[4]))
        self.boxes.append(text)

    def rich(self, x, y, markup, size=BODY, fill=BLACK, family=SERIF, anchor="start"):
        check_blanks(markup)
        els, w = layout(markup, 0, 0, size, fill, family)
        if anchor == "end":
            x -= w
        els, w = layout(markup, x, y, size, fill, family)
        ink = tuple(b for e in els for part in e.split("\n")
                    for b in overlap.element_boxes(part))
        self._place((x, y - size * 0.78, x + w, y + size * 0.3), markup, ink)
        self.els += els
        return x + w

    def title(self, text, right=None):
        w = text_width(text, TITLE_SIZE, SANS, False, True)
        x = FRAME_LEFT if right is None else right - w
        self._place((x, TITLE_BASELINE - 17, x + w, TITLE_BASELINE + 5), text)
        self.els.append(text_el(x, TITLE_BASELINE, text, TITLE_SIZE, NAVY, SANS, bold=True))
        self.els.append(line_element(x, TITLE_RULE, FRAME_RIGHT, TITLE_RULE, NAVY, 1))

    def label(self, x, y, text, fill=BLACK, size=16, italic=True):
        """A figure label with its baseline at y."""
        w = text_width(text, size, SERIF, italic)
        self._place((x, y - size * 0.72, x + w, y + 2), text)
        self.els.append(text_el(x, y, text, size, fill, SERIF, italic=italic))

    def var_label(self, x, y, markup, fill):
        self.rich(x, y, markup, 16, fill)

    def brace(self, x, top, bottom):
        m = (top + bottom) / 2
        d = ("M %.1f %.1f q -5 0 -5 5 L %.1f %.1f q 0 5 -5 5 q 5 0 5 5 L %.1f %.1f q 0 5 5 5"
             % (x, top, x - 5, m - 5, x - 5, bottom - 5))
        self.els.append('<path d="%s" fill="none" stroke="#000000" stroke-width="1.2"/>' % d)

    def dashdot(self, x1, y1, x2, y2):
        self.els.append(line_element(x1, y1, x2, y2, "#606060", 1, dash="12,3,2,3"))

    def svg(self):
        return svg_document(W, H, self.els, tiny=False)

    def write(self):
        if self.errors and os.environ.get("PLAN_DRAFT"):
            print("%s:\n  " % self.file_stem() + "\n  ".join(self.errors))
        elif self.errors:
            raise SystemExit("%s:\n  " % self.file_stem() + "\n  ".join(self.errors))
        path = os.path.join(PAGES, "AnimPlan%s.svg" % self.file_stem())
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.svg())
        return path

    def file_stem(self):
        return STEMS[(self.name, self.working)]


STEMS = {("V4h", False): "V4h", ("V4h", True): "V4h_", ("V_ShPl", False): "V_ShPl",
         ("V_ShPl", True): "V_ShPl_", ("W4h", False): "W4h", ("W4h", True): "W_4h",
         ("W_ShPl", False): "W_ShPl", ("W_ShPl", True): "W_ShPl_"}


def lines(p, x, y, rows, pitch=PITCH, size=BODY):
    for r in rows:
        if r:
            p.rich(x, y, r, size)
        y += pitch
    return y


def system(p, x, y, first, second, notes, number_x, second_notes=()):
    """A system of two vector equations with a brace, under the terms of each its directions
    (notes: index of the term, text), and its number (1)."""
    p.brace(x, y - 15, y + 40 + (16 if second_notes else 0))
    for line_y, line, marks in ((y, first, notes), (y + 32, second, second_notes)):
        spans = []
        layout(line, x + 6, line_y, BODY, BLACK, spans=spans)
        p.rich(x + 6, line_y, line)
        for k, text in marks:
            _, w = layout(text, 0, 0, 12)
            centre = (spans[k][0] + spans[k][1]) / 2
            p.rich(centre - w / 2, line_y + 16, text, 12)
    p.rich(number_x, y + 17, "(1)")


# ---------------------------------------------------------------------------------------------
# The numbers the pages state, computed from the mechanisms.

FB, SC = lesson_mechanisms.kinematics_in_units()
PX = lesson_mechanisms.placed()


def four_bar_omegas(l1, l2, l3, xc, yc, w1=10.0):
    """|ω2|, |ω3| of the four-bar with O at the origin, C at (xc, yc), φ1 = 45°, B above AC."""
    l1, l2, l3, xc, yc = (float(v) for v in (l1, l2, l3, xc, yc))
    A = (l1 * math.cos(math.pi / 4), l1 * math.sin(math.pi / 4))
    d = math.hypot(xc - A[0], yc - A[1])
    a = (l2 * l2 - l3 * l3 + d * d) / (2 * d)
    h = math.sqrt(l2 * l2 - a * a)
    ux, uy = (xc - A[0]) / d, (yc - A[1]) / d
    B = max(((A[0] + a * ux - s * h * uy, A[1] + a * uy + s * h * ux) for s in (1, -1)),
            key=lambda b: b[1])
    ab, cb = (B[0] - A[0], B[1] - A[1]), (B[0] - xc, B[1] - yc)
    # ω2 k×AB − ω3 k×CB = −vA
    c1, c2, r = (-ab[1], ab[0]), (cb[1], -cb[0]), (w1 * A[1], -w1 * A[0])
    det = c1[0] * c2[1] - c1[1] * c2[0]
    return (abs((r[0] * c2[1] - r[1] * c2[0]) / det), abs((c1[0] * r[1] - c1[1] * r[0]) / det))


def slider_crank_omega(l1, l2, e, w1=10.0):
    """|ω2| of the slider-crank with the slider's axis e below O, φ1 = 45°."""
    l1, l2, e = float(l1), float(l2), float(e)
    xa = ya = l1 * math.cos(math.pi / 4)
    s = -(ya + e) / l2
    return abs(w1 * xa / (l2 * math.sqrt(1 - s * s)))


# The numbers as the pages print them. Results come from the mechanisms drawn; each is checked
# against what a reader gets from the printed inputs, in its last printed digit. The scales are
# defined by the printed division of the printed lengths.
T_FB = dict(l1=num(FB["l1"], 3), l2=num(FB["l2"], 4), l3=num(FB["l3"], 3), xC=num(FB["xC"], 4),
            yC=num(FB["yC"], 4), lAS=num(FB["lAS"], 4), vA=num(FB["vA"], 2),
            aA=num(FB["aA"], 1), pa=num(FB["pa"], 1), pia=num(FB["pia"], 1),
            w2=num(abs(FB["w2"]), 2), w3=num(abs(FB["w3"]), 2))
T_SC = dict(l1=num(SC["l1"], 3), l2=num(SC["l2"], 4), e=num(SC["e"], 4), lAS=num(SC["lAS"], 4),
            vA=num(SC["vA"], 2), aA=num(SC["aA"], 1), pa=num(SC["pa"], 1),
            pia=num(SC["pia"], 1), w2=num(abs(SC["w2"]), 3))
for t in (T_FB, T_SC):
    printed.check("v_A = ω1·l_OA", t["vA"], lambda l: 10 * l, t["l1"])
    printed.check("a_A = ω1²·l_OA", t["aA"], lambda l: 100 * l, t["l1"])
    t["mu_v"] = num(printed.read(t["vA"]) / printed.read(t["pa"]), 5)
    t["mu_a"] = num(printed.read(t["aA"]) / printed.read(t["pia"]), 4)
printed.check("ω2 of the four-bar", T_FB["w2"], lambda *d: four_bar_omegas(*d)[0],
              *(T_FB[k] for k in ("l1", "l2", "l3", "xC", "yC")))
printed.check("ω3 of the four-bar", T_FB["w3"], lambda *d: four_bar_omegas(*d)[1],
              *(T_FB[k] for k in ("l1", "l2", "l3", "xC", "yC")))
printed.check("ω2 of the slider-crank", T_SC["w2"], slider_crank_omega,
              *(T_SC[k] for k in ("l1", "l2", "e")))
for t, mu_exact in ((T_FB, FB["mu_a"]), (T_SC, SC["mu_a"])):
    # the printed scale stands for the drawing's own within a thousandth
    assert abs(float(printed.read(t["mu_a"])) / mu_exact - 1) < 1e-3, (t["mu_a"], mu_exact)


def normal_term(t, w, l, exact):
    """The text "ω²·l = a^n м/с² (n пикс)" of a normal acceleration, checked."""
    an = printed.check("a^n = %s²·%s" % (t[w], t[l]), num(exact, 2), lambda a, b: a * a * b,
                       t[w], t[l])
    px = printed.check("a^n / μ_a", num(exact / float(printed.read(t["mu_a"])), 0),
                       lambda a, m: a / m, an, t["mu_a"])
    return "%s²·%s = %s м/с² (%s пикс" % (t[w], t[l], an, px)


def mid(p, q, t=0.5):
    return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))


def arc_end(O, pic):
    a = ARC_FROM + ARC_SWEEP[pic]
    return (O[0] + ARC_R * math.cos(a), O[1] - ARC_R * math.sin(a))


def mechanism_labels(p, pic):
    """Labels of the points, the links and the crank's rotation, set clear of everything the
    drawer and the lesson put on the picture."""
    pts = PX[pic]
    O, A, B = pts["O"], pts["A"], pts["B"]
    four_bar = "C" in pts
    velocity = pic.startswith("V")
    tip = (80, 62) if velocity else (26, 208)
    if not four_bar:
        y = B[1]
        x0, x1 = (121, 395) if pic == "V_ShPl" else (119, 333)
        p.dashdot(x0, y, x1, y)
        p.keep_clear.append(((x0, y), (x1, y), 2))
        p.auto((x0, y), "{x}", dirs="S SW W")
        p.auto((x1, y), "{x}", dirs="S SE E")
    if four_bar:
        p.auto(pts["C"], "{C}", dirs="E SE W", keep=True)
    p.auto(O, "{O}", dirs="SE E SW W S" if four_bar else "SE E W SW S", keep=True)
    # on the slider-crank S stands below the coupler just right of A: A goes above its hinge
    p.auto(A, "{A}", dirs="SE E S NE N W" if four_bar else "N NW W NE SE E S", keep=True)
    p.auto(B, "{B}", dirs="NE E N SE" if four_bar else "N NW NE", keep=True)
    if "S" in pts:
        p.auto(pts["S"], "{S}", dirs="S SW N NE", keep=True)
    p.auto(mid(O, A), "1", size=14, dirs="NW SE W E")
    if pic == "W_ShPl":  # beside B the lesson writes the normal component's label
        p.auto(mid(A, B, 0.2), "2", size=14, dirs="N NE")
    else:
        p.auto(mid(A, B, 0.65), "2", size=14, dirs="S N SE NE")
    if four_bar:
        p.auto(mid(B, pts["C"], 0.45), "3", size=14, dirs="E W")
    else:
        p.auto((B[0] + 17, B[1] - 9), "3", size=14, dirs="E NE")
    p.auto(arc_end(O, pic), "{ω_1}", dirs="W NW SW N S")
    p.auto(mid(A, tip, 0.45 if velocity else 0.8), "{~v_A}" if velocity else "{~a_A}", RED,
           dirs="SW W NW NE E")


# ---------------------------------------------------------------------------------------------

def v4h(working):
    p = Page("V4h", working)
    fb = FB
    if not working:
        p.title("Построение плана скоростей шарнирного четырёхзвенника")
        mechanism_labels(p, "V4h")
        lines(p, 352, 74, [
            "*Задача.* Для показанного положения механизма построить",
            "план скоростей, найти скорости точек {B} и {S} и угловые",
            "скорости шатуна 2 и коромысла 3.",
            "*Дано:* {l_OA} = %s м, {l_AB} = %s м, {l_BC} = %s м, {l_AS} = %s м;"
            % (T_FB["l1"], T_FB["l2"], T_FB["l3"], T_FB["lAS"]),
            "опора {C} относительно {O}: {x_C} = %s м, {y_C} = %s м; {φ_1} = 45°;"
            % (T_FB["xC"], T_FB["yC"]),
            "кривошип 1 вращается равномерно против часовой стрелки,",
            "{ω_1} = 10 рад/с; масштаб схемы {μ_l} = 0,0012 м/пикс.",
            "*Найти:* {v_B}, {v_S}, {ω_2}, {ω_3}.",
            "1. Скорость точки {A}: {v_A} = {ω_1}{l_OA} = 10·%s = %s м/с;" % (T_FB["l1"],
                                                                         T_FB["vA"]),
            "вектор {~v_A} {perp} {OA} и направлен в сторону вращения.",
            "2. Точка {B} принадлежит шатуну 2 и коромыслу 3:",
            "{~v_B} = {~v_A} + {~v_BA}, {~v_BA} {perp} {AB}; {~v_B} = {~v_BC}, {~v_BC} {perp} {BC}",
            "(точка {C} неподвижна, её скорость равна нулю).",
            "3. Отрезок {pa} = %s пикс плана изображает {v_A}: масштаб" % T_FB["pa"],
            "{μ_v} = {v_A} / {pa} = %s / %s = %s (м/с)/пикс." % (T_FB["vA"], T_FB["pa"],
                                                             T_FB["mu_v"]),
            "4. Точку {s} плана находим из подобия: {as} / {ab} = {AS} / {AB}.",
        ])
    else:
        p.title("План скоростей шарнирного четырёхзвенника", right=939)
        mechanism_labels(p, "V4h")
        p.auto((182, 364), "{p}", dirs="SE E S")
        p.auto((80, 262), "{a}", dirs="W NW N")
        # the plan's points that the closing text names (pb, ab, ps), where the lesson ends them
        p.auto((109, 350), "{b}", dirs="SW W S NW")
        p.auto((93, 296), "{s}", dirs="W SW NW N NE SE S E SSW")
        # b is what the lesson finds: it gets no letter before the plan is built
        p.auto((269, 56), "{perp}{AB}", GREEN, 14, dirs="E NE")
        p.auto((360, 232), "{perp}{BC}", DNAVY, 14, dirs="N NE")
        lines(p, 412, 74, [
            "{μ_l} = 0,0012 м/пикс, {φ_1} = 45°, {ω_1} = 10 рад/с;",
            "{v_A} = {ω_1}{l_OA} = %s м/с, {~v_A} {perp} {OA};" % T_FB["vA"],
            "{μ_v} = {v_A} / {pa} = %s (м/с)/пикс, {pa} = %s пикс." % (T_FB["mu_v"], T_FB["pa"]),
            "Точка {B}: {~v_B} = {~v_A} + {~v_BA}, {~v_BA} {perp} {AB};",
            "{~v_B} = {~v_C} + {~v_BC}, {~v_C} = 0, {~v_BC} {perp} {BC}.",
        ])
        lines(p, 332, 442, [
            "Из плана: {v_B} = {μ_v}·{pb}, {v_BA} = {μ_v}·{ab}, {ω_2} = {v_BA} / {l_AB},"
            " {ω_3} = {v_B} / {l_BC},",
            "{v_S} = {μ_v}·{ps}, где точка {s} делит {ab} так же, как {S} делит {AB}.",
        ], pitch=22)
    return p


def v_shpl(working):
    p = Page("V_ShPl", working)
    sc = SC
    if not working:
        p.title("Построение плана скоростей кривошипно-ползунного механизма")
        mechanism_labels(p, "V_ShPl")
        lines(p, 420, 74, [
            "*Задача.* Для показанного положения механизма",
            "построить план скоростей, найти скорость ползуна {B},",
            "скорость точки {S} шатуна и угловую скорость шатуна.",
            "*Дано:* {l_OA} = %s м, {l_AB} = %s м, {l_AS} = %s м;"
            % (T_SC["l1"], T_SC["l2"], T_SC["lAS"]),
            "ось {x} – {x} ползуна ниже опоры {O} на {e} = %s м;" % T_SC["e"],
            "{φ_1} = 45°; {ω_1} = 10 рад/с = const, против часовой",
            "стрелки; масштаб схемы {μ_l} = 0,002 м/пикс.",
            "*Найти:* {v_B}, {v_S}, {ω_2}.",
        ])
        lines(p, 40, 300, [
            "1. Скорость точки {A}: {v_A} = {ω_1}{l_OA} = 10·%s = %s м/с, {~v_A} {perp} {OA}."
            % (T_SC["l1"], T_SC["vA"]),
            "2. Точка {B} принадлежит шатуну 2: {~v_B} = {~v_A} + {~v_BA}, {~v_BA} {perp} {AB}; "
            "ползун 3 движется",
            "вдоль оси {x} – {x}: {~v_B} {par} {x} – {x}. "
            "Эти два условия и составляют систему (1).",
            "3. Отрезок {pa} = %s пикс плана изображает {v_A}: "
            "{μ_v} = {v_A} / {pa} = %s (м/с)/пикс."
            % (T_SC["pa"], T_SC["mu_v"]),
            "4. Точку {s} плана находим из подобия: {as} / {ab} = {AS} / {AB}; "
            "{ω_2} = {v_BA} / {l_AB}.",
        ])
    else:
        p.title("План скоростей кривошипно-ползунного механизма", right=939)
        mechanism_labels(p, "V_ShPl")
        p.auto((300, 364), "{p}", dirs="SE E S")
        p.auto((198, 262), "{a}", dirs="W NW N")
        p.auto((156, 364), "{b}", dirs="SW W S NW")
        p.auto((180, 304), "{s}", dirs="W SW NW N SSE")
        # b is what the lesson finds: it gets no letter before the plan is built
        p.auto((207, 100), "{perp}{AB}", GREEN, 14, dirs="E NE N")
        lines(p, 420, 74, [
            "{μ_l} = 0,002 м/пикс, {ω_1} = 10 рад/с, {v_A} = %s м/с;" % T_SC["vA"],
            "{μ_v} = {v_A} / {pa} = %s (м/с)/пикс, {pa} = %s пикс." % (T_SC["mu_v"], T_SC["pa"]),
        ])
        system(p, 440, 150, "{~v_B} = {~v_A} + {~v_BA},", "{~v_B} {par} {x} – {x}.",
               [(0, "{par}{x} – {x}"), (1, "{perp}{OA}"), (2, "{perp}{AB}")], 640)
        lines(p, 360, 402, [
            "Из плана: {v_B} = {μ_v}·{pb}, {v_BA} = {μ_v}·{ab}, {ω_2} = {v_BA} / {l_AB},",
            "{v_S} = {μ_v}·{ps}, где точка {s} делит {ab} так же, как {S} делит {AB}.",
        ], pitch=22)
    return p


def w4h(working):
    p = Page("W4h", working)
    fb = FB
    if not working:
        p.title("Построение плана ускорений шарнирного четырёхзвенника")
        mechanism_labels(p, "W4h")
        lines(p, 352, 74, [
            "*Задача.* Для того же положения механизма построить",
            "план ускорений, найти ускорение точки {B} и угловые",
            "ускорения шатуна 2 и коромысла 3.",
            "*Дано:* {l_OA} = %s м, {l_AB} = %s м, {l_BC} = %s м;"
            % (T_FB["l1"], T_FB["l2"], T_FB["l3"]),
            "{φ_1} = 45°; {ω_1} = 10 рад/с = const ({ε_1} = 0); {μ_l} = 0,0012 м/пикс;",
            "из плана скоростей {ω_2} = %s рад/с, {ω_3} = %s рад/с." % (T_FB["w2"],
                                                                         T_FB["w3"]),
            "*Найти:* {a_B}, {ε_2}, {ε_3}.",
            "1. {a_A} = {ω^2_1}{l_OA} = %s м/с²: при {ε_1} = 0 это только" % T_FB["aA"],
            "нормальное ускорение, оно направлено от {A} к {O}.",
            "2. {~a_B} = {~a_A} + {~a^n_BA} + {~a^τ_BA}; {~a_B} = {~a^n_BC} + {~a^τ_BC};",
            "{~a^n_BA} направлено от {B} к {A}, {~a^n_BC} — от {B} к {C},",
            "{~a^τ_BA} {perp} {AB}, {~a^τ_BC} {perp} {BC}.",
            "3. Полюс π; {μ_a} = {a_A} / π{a}′ = %s / %s = %s (м/с²)/пикс."
            % (T_FB["aA"], T_FB["pia"], T_FB["mu_a"]),
            "4. {ε_2} = {a^τ_BA} / {l_AB}, {ε_3} = {a^τ_BC} / {l_BC}.",
        ])
    else:
        p.title("План ускорений шарнирного четырёхзвенника", right=939)
        mechanism_labels(p, "W4h")
        p.auto((250, 260), "{π}", dirs="NE E N")
        # the plan's points that the texts name (πa′, πb′), where the lesson ends them
        p.auto((146, 363), "{a}′", dirs="SE E S SW")
        p.auto((62, 255), "{b}′", dirs="W NW SW N")
        p.auto((224, 20), "{perp}{AB}", GREEN, 14, dirs="E NE")
        p.auto((300, 171), "{perp}{BC}", DNAVY, 14, dirs="N NE")
        lines(p, 352, 74, [
            "{ω_1} = 10 рад/с = const, {a_A} = {ω^2_1}{l_OA} = %s м/с²;" % T_FB["aA"],
            "{μ_a} = {a_A} / π{a}′ = %s (м/с²)/пикс, π{a}′ = %s пикс;"
            % (T_FB["mu_a"], T_FB["pia"]),
            "{ω_2} = %s рад/с, {ω_3} = %s рад/с; {l_2} = {l_AB}, {l_3} = {l_BC}."
            % (T_FB["w2"], T_FB["w3"]),
        ])
        system(p, 372, 160, "{~a_B} = {~a_A} + {~a^n_BA} + {~a^τ_BA},",
               "{~a_B} = {~a^n_BC} + {~a^τ_BC}.",
               [(1, "{par}{AO}"), (2, "{par}{BA}"), (3, "{perp}{AB}")], 640,
               second_notes=[(1, "{par}{BC}"), (2, "{perp}{BC}")])
        lines(p, 312, 442, [
            "{a^n_BA} = %s), {a^n_BC} = %s);"
            % (normal_term(T_FB, "w2", "l2", fb["anBA"]), normal_term(T_FB, "w3", "l3",
                                                                     fb["anBC"])),
            "из плана: {a_B} = {μ_a}·π{b}′, {ε_2} = {a^τ_BA} / {l_AB}, {ε_3} = {a^τ_BC} / {l_BC}.",
        ], pitch=22)
    return p


def w_shpl(working):
    p = Page("W_ShPl", working)
    sc = SC
    if not working:
        p.title("Построение плана ускорений кривошипно-ползунного механизма")
        mechanism_labels(p, "W_ShPl")
        lines(p, 372, 74, [
            "*Задача.* Для того же положения механизма построить план",
            "ускорений, найти ускорения ползуна {B} и точки {S} шатуна",
            "и угловое ускорение шатуна.",
            "*Дано:* {l_OA} = %s м, {l_AB} = %s м, {l_AS} = %s м, {e} = %s м;"
            % (T_SC["l1"], T_SC["l2"], T_SC["lAS"], T_SC["e"]),
            "{φ_1} = 45°; {ω_1} = 10 рад/с = const; {μ_l} = 0,002 м/пикс;",
            "из плана скоростей {ω_2} = %s рад/с." % T_SC["w2"],
            "*Найти:* {a_B}, {a_S}, {ε_2}.",
        ])
        lines(p, 40, 290, [
            "1. {a_A} = {ω^2_1}{l_OA} = %s м/с², направлено от {A} к {O} ({ε_1} = 0)."
            % T_SC["aA"],
            "2. {~a_B} = {~a_A} + {~a^n_BA} + {~a^τ_BA}, {~a_B} {par} {x} – {x} — система (1);",
            "{a^n_BA} = {ω^2_2}{l_AB} = %s м/с², направлено от {B} к {A}; {~a^τ_BA} {perp} {AB}."
            % printed.check("a^n_BA", num(sc["anBA"], 2), lambda a, b: a * a * b, T_SC["w2"],
                            T_SC["l2"]),
            "3. Полюс π; {μ_a} = {a_A} / π{a}′ = %s / %s = %s (м/с²)/пикс."
            % (T_SC["aA"], T_SC["pia"], T_SC["mu_a"]),
            "4. {ε_2} = {a^τ_BA} / {l_AB}; ускорение точки {S} — из уравнения "
            "{~a_S} = {~a_A} + {~a^n_SA} + {~a^τ_SA}.",
        ])
    else:
        p.title("План ускорений кривошипно-ползунного механизма", right=939)
        mechanism_labels(p, "W_ShPl")
        p.auto((250, 260), "{π}", dirs="NE E N")
        p.auto((146, 363), "{a}′", dirs="SE E S SW")
        p.auto((149, 260), "{b}′", dirs="W NW N SW")
        p.auto((135, 300), "{s}′", dirs="W SW NW")
        p.auto((221, 96), "{perp}{AB}", GREEN, 14, dirs="E NE N")
        lines(p, 352, 74, [
            "{a_A} = {ω^2_1}{l_OA} = %s м/с², {μ_a} = %s (м/с²)/пикс;"
            % (T_SC["aA"], T_SC["mu_a"]),
            "{ω_2} = %s рад/с, {l_2} = {l_AB} = %s м." % (T_SC["w2"], T_SC["l2"]),
        ])
        system(p, 372, 150, "{~a_B} = {~a_A} + {~a^n_BA} + {~a^τ_BA},", "{~a_B} {par} {x} – {x}.",
               [(0, "{par}{x} – {x}"), (1, "{par}{AO}"), (2, "{par}{BA}"), (3, "{perp}{AB}")], 640)
        lines(p, 312, 420, [
            "{a^n_BA} = %s на плане);" % normal_term(T_SC, "w2", "l2", sc["anBA"]),
            "из плана: {a_B} = {μ_a}·π{b}′, {a_S} = {μ_a}·π{s}′, {ε_2} = {a^τ_BA} / {l_AB}.",
        ], pitch=22)
    return p


def check_figure_drawer():
    """The drawer must put the mechanism points where lesson_mechanisms.py places them."""
    with open(FIGURES_CPP, encoding="utf-8") as f:
        cpp = f.read()
    for name, pts in PX.items():
        for k, (x, y) in sorted(pts.items()):
            want = "%s_%s{%d, %d}" % (name.replace("_", ""), k, x, y)
            if re.search(r"\b" + re.escape(want), cpp) is None:
                raise SystemExit("figures_plan_lessons.cpp lacks %s" % want)


def main():
    for make in (v4h, v_shpl, w4h, w_shpl):
        for working in (False, True):
            print(make(working).write())
    if os.path.exists(FIGURES_CPP):
        check_figure_drawer()
        print("figures_plan_lessons.cpp: points agree")
    print("mechanism points:")
    for name, pts in PX.items():
        print("  ", " ".join("%s_%s{%d, %d}" % (name.replace("_", ""), k, x, y)
                             for k, (x, y) in sorted(pts.items())))


if __name__ == "__main__":
    main()
