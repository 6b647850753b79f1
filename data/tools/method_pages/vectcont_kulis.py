"""Pages VectContKulis1(_2, _3) and VectContKulis2(_2, _3): the vector contour method for the
rocking-guide mechanisms (type 3: the guide swings, type 4: the guide turns round)."""

import math

from decimal import Decimal

import mechs
from mechs import BLUE
from page import DARKRED, FIRST, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
from plots import Graph
import printed  # noqa: E402,I100  (from the shared folder that page puts on the path)

SCRIPT = "vectcont_kulis.py"
PHI = 40.0
DEG = 180 / math.pi
X_TEXT_END = 590
W = X_TEXT_END - 20

# Dimensions (m): crank l1, the distance l0 from O down to the guide's pivot C, the guide CB.
TYPES = {
    3: dict(names=("VectContKulis1", "VectContKulis1_2", "VectContKulis1_3"),
            title="Метод векторных контуров. Кулисный механизм (качающаяся кулиса)",
            l1=0.1, l0=0.2, l3=0.34, view=(772, 172, 800), scale_text="0,00125"),
    4: dict(names=("VectContKulis2", "VectContKulis2_2", "VectContKulis2_3"),
            title="Метод векторных контуров. Кулисный механизм (вращающаяся кулиса)",
            l1=0.1, l0=0.05, l3=0.2, view=(762, 250, 1000), scale_text="0,001"),
}


class Mech:
    def __init__(self, t):
        self.t = t
        self.d = TYPES[t]
        self.l1, self.l0, self.l3 = self.d["l1"], self.d["l0"], self.d["l3"]
        self.r = kin.rocking_guide_as_program(PHI, self.l1, self.l0)
        self.V = View(*self.d["view"])

    def texts(self):
        """The example's printed values: s and φ3 from the exact data, every later value from
        the printed ones (s and ṡ to five places and φ3 to three, as the difference of nearly
        equal terms in ε3 needs)."""
        r, l1, l3 = self.r, Decimal(repr(self.l1)), Decimal(repr(self.l3))
        t = dict(s=num(r["s"], 5), f3=num(r["f3"] * DEG, 3))

        def d13(f3):  # φ1 − φ3 in radians
            return math.radians(PHI - float(f3))

        def cos13(f3):
            return Decimal(repr(math.cos(d13(f3))))

        def sin13(f3):
            return Decimal(repr(math.sin(d13(f3))))

        t["ds"] = printed.derive(lambda f3: -l1 * sin13(f3), 5, t["f3"])
        t["w3"] = printed.derive(lambda f3, s: l1 * cos13(f3) / s, 4, t["f3"], t["s"])
        t["dds"] = printed.derive(lambda s, w3, f3: s * w3 * w3 - l1 * cos13(f3), 4,
                                  t["s"], t["w3"], t["f3"])
        t["e3"] = printed.derive(lambda f3, ds, w3, s: (-l1 * sin13(f3) - 2 * ds * w3) / s, 4,
                                 t["f3"], t["ds"], t["w3"], t["s"])
        t["ak"] = printed.derive(lambda w3, ds: abs(2 * w3 * ds), 4, t["w3"], t["ds"])
        t["vB"] = printed.derive(lambda w3: abs(w3) * l3, 4, t["w3"])
        t["aB"] = printed.derive(lambda e3, w3: l3 * (e3 * e3 + w3 ** 4).sqrt(), 4,
                                 t["e3"], t["w3"])
        for key in ("ds", "w3", "dds", "e3"):  # the printed values are the computed ones
            assert abs(float(printed.read(t[key])) - r[key]) < 5e-4, (key, t[key], r[key])
        return t

    def page(self, k):
        return Page(self.d["names"][k - 1], self.d["title"], k, 3, SCRIPT)

    def draw(self, p, r=None, names=True):
        r = r or self.r
        # the rotating guide reaches behind its pivot C, whose support then stands beside it
        rotating = self.t == 4
        pts = mechs.guide_mech(p, self.V, r, self.l1, self.l0, self.l3, names,
                               behind=0.06 if rotating else 0.0,
                               c_support=(1, 0) if rotating else (0, 1))
        B = pts["end"]
        if names:
            p.label(B[0] + 6, B[1] - 4, "B")
        return pts

    def name_a(self, p, pts):
        """The letter A, set once everything at the stone is drawn."""
        p.later(pts["A"], "A", dirs="NW W SW N SE E")

    def caption(self, p, y):
        p.rich(604, y, "$l_1 = OA$ = %s м, $l_0 = OC$ = %s м, $l_3 = CB$ = %s м;" % (
            num(self.l1, 2), num(self.l0, 2), num(self.l3, 2)), size=14)
        p.rich(604, y + 18, "$φ_1$ = 40°; масштаб $μ_l$ = %s м/пикс." % self.d["scale_text"],
               size=14)


# the sides, nearest first, on which the letters of the acceleration plans may stand
LABEL_DIRS = {t: dict(n_3="SE E S NE SW", a_3="S SW SE W E", k="NW N W NE", a_2="SW W S NW")
              for t in (3, 4)}
# the acceleration plans: the pole and pixels per m/s^2
ACC_PLAN = {3: ((742, 372), 1250.0, "0,0008"), 4: ((706, 368), 1250.0, "0,0008")}


# the acceleration plans' insets: the point they are centred on, how much larger, their scale
INSET = {3: (lambda pts: pts[2], 4, "0,0002"), 4: (lambda pts: pts[2], 4, "0,0002")}


def _inside(origin, q, factor, at, frame):
    x = at[0] + (q[0] - origin[0]) * factor
    y = at[1] + (q[1] - origin[1]) * factor
    return frame[0] + 6 < x < frame[2] - 6 and frame[1] + 6 < y < frame[3] - 44


def eqno(p, y, text):
    p.math(X_TEXT_END - 30, y, text)


def page1(m):
    p = m.page(1)
    r = m.r
    swing = m.t == 3
    p.heading(FIRST, "1. Векторный контур и положения звеньев")
    y = p.para(FIRST + 24, "Звенья: 0 — стойка, 1 — кривошип $OA$, 2 — камень, шарнирно "
               "связанный с кривошипом в точке $A$, 3 — кулиса $CB$; опора $C$ лежит под $O$ на "
               "расстоянии $l_0$. " + ("Кулиса качается, так как $l_1 < l_0$." if swing else
                                        "Кулиса вращается, так как $l_1 > l_0$."), width=W)
    y = p.para(y, "Контур $COA$: $\\bar{l}_0 = \\bar{CO}$, $\\bar{l}_1 = \\bar{OA}$ и "
               "$\\bar{s} = \\bar{CA}$ вдоль кулисы (длина $s$ и угол $φ_3$ переменны). "
               "**Уравнение замкнутости:**", width=W)
    p.math(80, y + 3, "\\bar{l}_0 + \\bar{l}_1 = \\bar{s} .")
    eqno(p, y + 3, "(1)")
    y = p.para(y + 31, "Проекции на оси $x$ и $y$ ($\\bar{l}_0$ направлен по оси $y$):", width=W)
    p.math(80, y + 3, "l_1 cos φ_1 = s cos φ_3 ,\\quad\\quad l_0 + l_1 sin φ_1 = s sin φ_3 .")
    eqno(p, y + 3, "(2)")
    y = p.para(y + 31, "Возведя уравнения в квадрат и сложив, исключаем $φ_3$; затем делим:",
               width=W)
    p.math(60, y + 12, "s = \\sqrt{l_0^2 + l_1^2 + 2 l_0 l_1 sin φ_1} ,\\quad "
           "cos φ_3 = \\frac{l_1 cos φ_1}{s} ,\\quad sin φ_3 = \\frac{l_0 + l_1 sin φ_1}{s} .")
    y += 50
    if swing:
        y = p.para(y, "**Крайние положения** кулисы: кривошип перпендикулярен кулисе, "
                   "$cos(φ_1 - φ_3) = 0$. Угол размаха кулисы $2 arcsin(l_1/l_0)$ = 60°; "
                   "кривошип при этом под углами $φ_1 = -30°$ и $φ_1 = 210°$.", width=W)
    else:
        y = p.para(y, "Длина $s$ меняется от $l_1 - l_0$ до $l_1 + l_0$ и в нуль не обращается: "
                   "за оборот кривошипа кулиса тоже делает оборот, но неравномерно. "
                   "Угол $φ_3$ находим по знакам $cos φ_3$ и $sin φ_3$ (0…360°).", width=W)
    # the figure
    pts = m.draw(p)
    O, A, C = pts["O"], pts["A"], pts["C"]
    if swing:
        # the two extreme positions of the guide, tangent to the crank circle
        for f1 in (-30.0, 210.0):
            re = kin.rocking_guide_as_program(f1, m.l1, m.l0)
            e = m.V(m.l3 * math.cos(re["f3"]), -m.l0 + m.l3 * math.sin(re["f3"]))
            p.seg(C, e, color=GREY, width=1.5, dash="6,3")
            p.dot(m.V(re["xa"], re["ya"]), 2.5, GREY)
        p.poly([m.V(m.l1 * math.cos(a / 20), m.l1 * math.sin(a / 20)) for a in range(0, 127)],
               color=GREY, width=1, dash="2,3")
    else:
        p.poly([m.V(m.l1 * math.cos(a / 20), m.l1 * math.sin(a / 20)) for a in range(0, 127)],
               color=GREY, width=1, dash="2,3")
    p.axes_arrow((O[0] - 100, O[1]), (O[0] + 150, O[1]))
    p.label(O[0] + 144, O[1] - 6, "x")
    p.axes_arrow((O[0], O[1] + 10), (O[0], O[1] - 112))
    p.later((O[0], O[1] - 108), "y", dirs="E W NE NW")
    # l̄0 nearly the whole of OC, so that l̄0 + l̄1 = s̄ visibly closes (OC is 50 px on the
    # rotating guide)
    a, b = mechs.shorten(C, O, 6, 16) if swing else mechs.shorten(C, O, 3, 5)
    a, b = mechs.offset(a, b, 12)
    p.vector(a, b, BLUE, head=10 if swing else 8)
    p.free_label((a[0], (a[1] + b[1]) / 2), "\\bar{l}_0", BLUE, dirs="W SW NW")
    a, b = mechs.offset(*mechs.shorten(O, A, 6, 8), 9)
    p.vector(a, b, BLUE)
    p.later(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), "\\bar{l}_1", BLUE, dirs="NW N W SE")
    # on the rotating guide s̄ starts beyond the support that stands right of C
    a, b = mechs.offset(*mechs.shorten(C, A, 8 if swing else 24, 12), -14)
    p.vector(a, b, BLUE)
    t = 0.5 if swing else 0.8
    s_at = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    # the rotating guide crosses the x axis 34 px right of O: the arc stays inside that
    rad = 22 if swing else 26
    p.arc(O, rad, 0, math.radians(PHI), RED)
    # φ3's reference line starts beyond the support that stands right of C on the rotating guide
    p.seg((C[0] + (0 if swing else 20), C[1]), (C[0] + 48, C[1]), color=GREY, width=1, dash="3,2")
    p.arc(C, 40, 0, r["f3"], RED)
    half = math.radians(PHI / 2)
    if swing:
        p.free_label((O[0] + rad * math.cos(half), O[1] - rad * math.sin(half)), "φ_1", RED, 15,
                     dirs="NE E N SE S NW")
    else:
        # no room for the letter inside the small arc: it stands on the x axis beyond s̄
        y = O[1] - 10
        p.free_label((b[0] + (y - b[1]) * (a[0] - b[0]) / (a[1] - b[1]), y), "φ_1", RED, 15,
                     dirs="E NE SE")
    p.free_label((C[0] + 40 * math.cos(r["f3"] / 2), C[1] - 40 * math.sin(r["f3"] / 2)), "φ_3",
                 RED, dirs="NE E N SE")
    p.free_label(s_at, "\\bar{s}", BLUE, dirs="SE E NE S W")
    m.name_a(p, pts)
    m.caption(p, 384)
    p.rich(604, 420, "$s$ = %s м, $φ_3$ = %s°." % (m.texts()["s"], m.texts()["f3"]),
           size=14)
    p.save()


def page2(m):
    p = m.page(2)
    r = m.r
    swing = m.t == 3
    p.heading(FIRST, "2. Скорости: первая производная")
    p.line(1, "Дифференцируем (2) по времени; $ds/dt = \\dot{s}$, $dφ_i/dt = ω_i$:")
    y = FIRST + 2 * 24 + 3
    p.math(80, y, "-l_1ω_1 sin φ_1 = \\dot{s} cos φ_3 - s ω_3 sin φ_3 ,")
    p.math(80, y + 26, "l_1ω_1 cos φ_1 = \\dot{s} sin φ_3 + s ω_3 cos φ_3 .")
    eqno(p, y + 13, "(3)")
    y = p.para(y + 52, "Проецируем (3) на направление кулисы (умножаем на $cos φ_3$ и $sin φ_3$ и "
               "складываем) и на перпендикуляр к ней (на $-sin φ_3$ и $cos φ_3$):", width=W)
    p.math(80, y + 12, "\\dot{s} = ω_1 l_1 sin(φ_3 - φ_1) ,\\quad\\quad "
           "ω_3 = \\frac{ω_1 l_1 cos(φ_1 - φ_3)}{s} .")
    y = p.para(y + 50, "Векторная форма (3): $\\bar{v}_{A2} = \\bar{v}_{A3} + \\bar{v}_{A2A3}$. "
               "Скорость камня $v_{A2} = v_{A1} = ω_1 l_1$ ⊥ $OA$ равна сумме скорости точки "
               "$A_3$ кулисы, совпадающей с $A$ ($v_{A3} = |ω_3| s$ ⊥ $CA$), и скорости камня "
               "относительно кулисы $v_{A2A3} = |\\dot{s}|$ вдоль кулисы. "
               "Конец кулисы: $v_B = |ω_3| l_3$.", width=W)
    if swing:
        p.para(y, "В крайних положениях кулисы $cos(φ_1 - φ_3) = 0$: $ω_3 = 0$, а камень "
               "скользит со скоростью $|\\dot{s}| = ω_1 l_1$.", width=W)
    else:
        p.para(y, "Кулиса вращается в ту же сторону, что и кривошип: $ω_3$ от "
               "$ω_1 l_1/(l_1 + l_0)$ при $φ_1 = 90°$ до $ω_1 l_1/(l_1 - l_0)$ при $φ_1 = 270°$.",
               width=W)
    pts = m.draw(p)
    A = pts["A"]
    k = 500.0  # pixels per m/s: mu_v = 0.002 (m/s) per pixel
    f1, f3 = r["f1"], r["f3"]
    va2 = (-m.l1 * math.sin(f1), m.l1 * math.cos(f1))
    va3 = (-r["s"] * r["w3"] * math.sin(f3), r["s"] * r["w3"] * math.cos(f3))
    tip2 = m.V.vec(A, va2[0], va2[1], k)
    tip3 = m.V.vec(A, va3[0], va3[1], k)
    p.vector(A, tip2, RED)
    p.vector(A, tip3, DARKRED)
    p.seg(tip3, tip2, color=OLIVE, width=1.5, dash="4,2")
    p.label(tip2[0] - 28, tip2[1] - 2, "\\bar{v}_{A2}", fill=RED)
    p.label(tip3[0] - 30, tip3[1] + 12, "\\bar{v}_{A3}", fill=DARKRED)
    # the velocity plan from the pole p, at twice the scale of the vectors at A
    kp = 2 * k
    P = (738, 316) if swing else (730, 275)
    a2 = m.V.vec(P, va2[0], va2[1], kp)
    a3 = m.V.vec(P, va3[0], va3[1], kp)
    p.vector(P, a2, RED)
    p.vector(P, a3, DARKRED)
    p.vector(a3, a2, OLIVE)
    p.dot(P, 2.2)
    p.label(P[0] + 4, P[1] + 12, "p")
    p.free_label(a2, "a_2", RED, dirs="N NW NE W")
    p.label(a3[0] - 20, a3[1] + 6, "a_3", fill=DARKRED)
    mid = ((a2[0] + a3[0]) / 2, (a2[1] + a3[1]) / 2)
    p.label(mid[0] - 52, mid[1] + 2, "\\bar{v}_{A2A3}", fill=OLIVE)
    m.name_a(p, pts)
    m.caption(p, 372)
    t = m.texts()
    p.rich(604, 408, "$ω_1$ = 1 рад/с: $ω_3$ = %s рад/с, $\\dot{s}$ = %s м/с;" % (
        t["w3"], t["ds"]), size=14)
    p.rich(604, 426, "$μ_v$ у точки $A$ — 0,002, на плане — 0,001 (м/с)/пикс.", size=14)
    p.save()


def page3(m):
    p = m.page(3)
    r = m.r
    swing = m.t == 3
    p.heading(FIRST, "3. Ускорения и пример расчёта")
    p.line(1, "Дифференцируем (3) и проецируем на кулису и на перпендикуляр к ней:")
    y = FIRST + 2 * 24 + 3
    p.math(60, y, "\\ddot{s} - s ω_3^2 = -l_1ω_1^2 cos(φ_1 - φ_3) - l_1ε_1 sin(φ_1 - φ_3) ,")
    p.math(60, y + 26, "s ε_3 + 2\\dot{s} ω_3 = -l_1ω_1^2 sin(φ_1 - φ_3) + l_1ε_1 cos(φ_1 - φ_3) .")
    eqno(p, y + 13, "(4)")
    y = p.para(y + 52, "Отсюда $\\ddot{s}$ (относительное ускорение камня вдоль кулисы) и $ε_3$. "
               "Векторная форма (4): $\\bar{a}_{A2} = \\bar{a}^n_{A3} + \\bar{a}^τ_{A3} + "
               "\\bar{a}^к_{A2A3} + \\bar{a}^r_{A2A3}$, где $a^n_{A3} = ω_3^2 s$ (к $C$), "
               "$a^τ_{A3} = |ε_3| s$ (⊥\u00a0кулисе), $a^r_{A2A3} = |\\ddot{s}|$ (вдоль кулисы) и "
               "**кориолисово ускорение** $a^к_{A2A3} = 2|ω_3| v_{A2A3}$ — "
               "перпендикулярно кулисе, по вектору $\\bar{v}_{A2A3}$, повёрнутому на 90° "
               "в сторону $ω_3$.", width=W)
    y += 6
    t = m.texts()
    rows = [
        "**Пример** ($φ_1$ = 40°, $ω_1$ = 1 рад/с, $ε_1$ = 0): $s$ = %s м, $φ_3$ = %s°," % (
            t["s"], t["f3"]),
        "$\\dot{s}$ = %s м/с, $ω_3$ = %s рад/с, $\\ddot{s}$ = %s м/с², $ε_3$ = %s рад/с²," % (
            t["ds"], t["w3"], t["dds"], t["e3"]),
        "$a^к_{A2A3}$ = %s м/с²; конец кулисы: $v_B$ = %s м/с, $a_B$ = %s м/с²." % (
            t["ak"], t["vB"], t["aB"]),
    ]
    for i, t in enumerate(rows):
        p.rich(20, y + 24 * i, t, max_x=X_TEXT_END + 10)
    p.para(y + 24 * len(rows) + 6, "**План ускорений** (справа внизу, $μ_a$ = " + ACC_PLAN[m.t][2] + " (м/с²)/пикс.): "
           "π → $n_3$ — $\\bar{a}^n_{A3}$, $n_3$ → $a_3$ — $\\bar{a}^τ_{A3}$, "
           "$a_3$ → $k$ — $\\bar{a}^к_{A2A3}$, $k$ → $a_2$ — $\\bar{a}^r_{A2A3}$; их сумма "
           "π → $a_2$ — ускорение камня $\\bar{a}_{A2}$, направленное к $O$.", width=W)
    # graphs over a full crank revolution
    xs = list(range(0, 361, 2))
    res = [kin.rocking_guide_as_program(x, m.l1, m.l0) for x in xs]
    if swing:
        f3 = [q["f3"] * DEG for q in res]
        g = Graph(p, 636, 74, 262, 120, (0, 360), (55, 125))
        g.axes("φ_1", "φ_3, °", RED, yticks=(60, 90, 120), ytick_digits=0)
    else:
        # the guide turns round: its angle taken continuously, from 26.6 to 386.6 degrees
        f3 = [q["f3"] * DEG for q in res]
        for i in range(1, len(f3)):
            while f3[i] < f3[i - 1] - 180:
                f3[i] += 360
        g = Graph(p, 636, 74, 262, 120, (0, 360), (0, 400))
        g.axes("φ_1", "φ_3, °", RED, yticks=(90, 180, 270, 360), ytick_digits=0)
    g.curve(xs, f3, RED)
    g.mark(PHI, r["f3"] * DEG, RED)
    lo, hi = (-1.45, 1.45) if swing else (-1.45, 2.2)
    g2 = Graph(p, 636, 232, 262, 112, (0, 360), (lo, hi))
    ticks = (-1, 1) if swing else (-1, 1, 2)
    g2.axes("φ_1", "ω_3, рад/с;\\;\\c{#800080}{ε_3, рад/с^2}", DARKRED, yticks=ticks,
            ytick_digits=0)
    g2.curve(xs, [q["w3"] for q in res], DARKRED)
    e3 = [q["e3"] for q in res]
    g2.curve(xs, e3, PURPLE)
    g2.mark(PHI, r["w3"], DARKRED)
    g2.mark(PHI, r["e3"], PURPLE)
    # the acceleration plan at phi1 = 40 degrees
    P, k, _ = ACC_PLAN[m.t]
    f3 = r["f3"]
    e = (math.cos(f3), math.sin(f3))
    en = (-e[1], e[0])
    terms = [((-r["s"] * r["w3"] ** 2 * e[0], -r["s"] * r["w3"] ** 2 * e[1]), GREEN, "n_3"),
             ((r["s"] * r["e3"] * en[0], r["s"] * r["e3"] * en[1]), GREEN, "a_3"),
             ((2 * r["ds"] * r["w3"] * en[0], 2 * r["ds"] * r["w3"] * en[1]), PURPLE, "k"),
             ((r["dds"] * e[0], r["dds"] * e[1]), OLIVE, "a_2")]
    pts = [P]
    for (vx, vy), col, _ in terms:
        q = pts[-1]
        pts.append((q[0] + vx * k, q[1] - vy * k))
    for i, ((vx, vy), col, name) in enumerate(terms):
        p.vector(pts[i], pts[i + 1], col, head=8, half=3)
    p.vector(P, pts[2], DARKRED, head=8, half=3)
    p.vector(P, pts[4], RED, head=8, half=3)
    p.dot(P, 2.2)
    # the corner at a3 enlarged (the text names the plan and its scale): on the swinging guide
    # a3 is 5,5 px from π → a2, on the turning one n3 → a3 is 14 px
    corner, factor, scale = INSET[m.t]
    origin = corner(pts)
    plan_vectors = [(pts[i], pts[i + 1], col) for i, (_, col, _) in enumerate(terms)] + \
        [(P, pts[2], DARKRED), (P, pts[4], RED)]
    mechs.plan_inset(p, (792, 364, 935, 452), origin, (870, 406), factor, plan_vectors,
                     [(q, name, col, dirs) for q, name, col, dirs in (
                         (P, "π", "#000000", "NE E N"), (pts[1], "n_3", GREEN, "SE E S NE"),
                         (pts[2], "a_3", DARKRED, "S SW SE W"))
                      if _inside(origin, q, factor, (870, 406), (792, 364, 935, 452))],
                     ["в %d раза крупнее," % factor,
                      "$μ_a$ = %s (м/с²)/пикс." % scale])
    p.free_label(P, "π", size=15, dirs="NE E N SE")
    for q, name, col in zip(pts[1:], ("n_3", "a_3", "k", "a_2"), (GREEN, DARKRED, PURPLE, RED)):
        p.free_label(q, name, col, 15, dirs=LABEL_DIRS[m.t][name])
    p.save()
    return e3


def main():
    for t in (3, 4):
        m = Mech(t)
        page1(m)
        page2(m)
        page3(m)


if __name__ == "__main__":
    main()
