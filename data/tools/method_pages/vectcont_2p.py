"""Pages VectCont_2P, VectCont_2P_2, VectCont_2P_3: the vector contour method for the
double-slider mechanism (an ellipsograph: slider A on the x axis drives, slider B on the y axis)."""

import math
from decimal import Decimal

import mechs
from mechs import BLUE
from page import DARKRED, FIRST, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
from plots import Graph
import printed  # noqa: E402  (from the shared folder that page puts on the path)

SCRIPT = "vectcont_2p.py"
TITLE = "Метод векторных контуров. Двухползунный механизм (эллипсограф)"
NAMES = ("VectCont_2P", "VectCont_2P_2", "VectCont_2P_3")
DEG = 180 / math.pi
X_TEXT_END = 590
W = X_TEXT_END - 20
L2 = 0.4  # rod AB, m
XA = 0.24  # position of slider A, m
VA = -0.2  # its velocity, m/s (toward O)
AA = 0.0  # its acceleration
AM = 0.1  # the point M of the rod whose path is drawn
R = kin.double_slider_as_program(XA, L2, VA, AA)
V = View(656, 318, 625)  # mu_l = 0.0016 m per pixel


def new_page(k):
    return Page(NAMES[k - 1], TITLE, k, 3, SCRIPT)


def eqno(p, y, text):
    p.math(X_TEXT_END - 30, y, text)


def draw(p, names=True):
    """Guides along both axes, slider A on the x axis, slider B on the y axis, the rod AB."""
    O = V(0, 0)
    A = V(XA, 0)
    B = V(0, R["yb"])
    # the horizontal guide under A, the vertical guide left of B, both hatched on the far side
    p.guide((V(0.1, 0)[0], O[1] + 9), (V(0.44, 0)[0], O[1] + 9), (0, 1))
    p.guide((O[0] - 9, V(0, 0.12)[1]), (O[0] - 9, V(0, 0.42)[1]), (-1, 0))
    p.slider(A, 0.0, 17, 8)
    p.slider_joint(B, math.pi / 2, 17, 8, links=(A,))
    p.hinge(A)
    M = V(XA + AM * math.cos(R["f2"]), AM * math.sin(R["f2"]))
    p.dot(M, 3.2)
    if names:
        p.later(A, "A", dirs="NE N E NW SE")
        p.later(B, "B", dirs="E NE SE")
        p.later(M, "M", dirs="SW W S NW")
        p.later(O, "O", dirs="SW W S")
    return dict(O=O, A=A, B=B, M=M)


def axes(p, O):
    p.axes_arrow((O[0] - 12, O[1]), (O[0] + 282, O[1]))
    p.label(O[0] + 276, O[1] - 7, "x")
    p.axes_arrow((O[0], O[1] + 12), (O[0], O[1] - 262))
    p.label(O[0] + 6, O[1] - 254, "y")


def caption(p, y=376):
    p.rich(604, y, "$l_2 = AB$ = 0,4 м, $x_A$ = 0,24 м, $AM$ = 0,1 м;", size=14)
    p.rich(604, y + 18, "масштаб $μ_l$ = 0,0016 м/пикс.", size=14)


def page1():
    p = new_page(1)
    p.heading(FIRST, "1. Векторный контур и положения звеньев")
    y = p.para(FIRST + 24, "Звенья: 0 — стойка с двумя взаимно перпендикулярными направляющими "
               "(оси $x$ и $y$), 1 — ползун $A$ (входное звено), 2 — шатун $AB$, 3 — ползун $B$. "
               "**Дано:** $l_2$, закон движения ползуна 1: $x_A$, $v_A = dx_A/dt$, "
               "$a_A = dv_A/dt$. **Найти:** $φ_2$, $ω_2$, $ε_2$ и $y_B$, $v_B$, $a_B$.", width=W)
    y = p.para(y, "Векторы $\\bar{x}_A = \\bar{OA}$ (вдоль оси $x$), $\\bar{l}_2 = \\bar{AB}$ и "
               "$\\bar{y}_B = \\bar{OB}$ (вдоль оси $y$) образуют контур $OAB$; "
               "**уравнение замкнутости:**", width=W)
    p.math(80, y + 3, "\\bar{x}_A + \\bar{l}_2 = \\bar{y}_B .")
    eqno(p, y + 3, "(1)")
    y = p.para(y + 31, "Проекции на оси $x$ и $y$ ($φ_2$ — угол шатуна от оси $x$ против часовой "
               "стрелки):", width=W)
    p.math(80, y + 3, "x_A + l_2 cos φ_2 = 0 ,\\quad\\quad l_2 sin φ_2 = y_B .")
    eqno(p, y + 3, "(2)")
    y = p.para(y + 31, "Отсюда (ползун $B$ выше оси $x$, $sin φ_2 > 0$):", width=W)
    p.math(80, y + 3, "cos φ_2 = -x_A/l_2 ,\\quad sin φ_2 = \\sqrt{1 - cos^2φ_2} ,\\quad "
           "y_B = l_2 sin φ_2 = \\sqrt{l_2^2 - x_A^2} .")
    y = p.para(y + 33, "Точка $M$ шатуна ($AM = a$) имеет координаты $x_M = (l_2 - a)(-cos φ_2)$, "
               "$y_M = a sin φ_2$, т. е. движется по эллипсу с полуосями $l_2 - a$ и $a$ — "
               "отсюда название «эллипсограф». Механизм собирается при $|x_A| ≤ l_2$.", width=W)
    pts = draw(p)
    O, A, B = pts["O"], pts["A"], pts["B"]
    axes(p, O)
    # the path of M: a quarter of the ellipse with half-axes l2 - a and a
    p.poly([V((L2 - AM) * math.cos(t / 40), AM * math.sin(t / 40)) for t in range(0, 64)],
           color=GREY, width=1.2, dash="4,3")
    p.sans(O[0] + 30, O[1] - 28, "траектория M", 12, GREY)
    # x̄_A and ȳ_B reach the hinges' centres (to the hinge circle), as long as x_A and y_B
    p.vector((O[0] + 2, O[1]), (A[0] - 5, A[1]), BLUE)
    p.label((O[0] + A[0]) / 2 - 18, O[1] - 9, "\\bar{x}_A", fill=BLUE)
    a, b = mechs.offset(*mechs.shorten(A, B, 8, 14), -10)
    p.vector(a, b, BLUE)
    p.free_label(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), "\\bar{l}_2", BLUE, dirs="NE E N")
    a, b = mechs.shorten(O, B, 4, 0)
    p.vector((a[0] - 28, a[1]), (b[0] - 28, b[1]), BLUE)
    p.label(a[0] - 54, (a[1] + b[1]) / 2, "\\bar{y}_B", fill=BLUE)
    p.seg(A, (A[0] + 50, A[1]), color=GREY, width=1, dash="3,2")
    p.arc(A, 30, 0, R["f2"], RED)
    p.free_label((A[0] + 30 * math.cos(R["f2"] / 2), A[1] - 30 * math.sin(R["f2"] / 2)), "φ_2",
                 RED, dirs="NE N E NW")
    caption(p)
    p.rich(604, 412, "$φ_2$ = %s°, $y_B$ = %s м." % (num(R["f2"] * DEG, 2), num(R["yb"], 4)),
           size=14)
    p.save()


def page2():
    p = new_page(2)
    p.heading(FIRST, "2. Скорости: первая производная")
    p.line(1, "Дифференцируем (2) по времени; $dx_A/dt = v_A$, $dy_B/dt = v_B$, $dφ_2/dt = ω_2$:")
    y = FIRST + 2 * 24 + 3
    p.math(80, y, "v_A - l_2ω_2 sin φ_2 = 0 ,\\quad\\quad l_2ω_2 cos φ_2 = v_B .")
    eqno(p, y, "(3)")
    y = p.para(y + 28, "Из первого уравнения — угловая скорость шатуна, из второго — скорость "
               "ползуна 3:", width=W)
    p.math(80, y + 12, "ω_2 = \\frac{v_A}{l_2 sin φ_2} ,\\quad\\quad "
           "v_B = l_2ω_2 cos φ_2 = v_A ctg φ_2 .")
    y = p.para(y + 50, "Векторная форма (3) — уравнение плана скоростей "
               "$\\bar{v}_B = \\bar{v}_A + \\bar{v}_{BA}$: $\\bar{v}_A ∥ x$, $\\bar{v}_B ∥ y$, "
               "$\\bar{v}_{BA} ⊥ AB$, $v_{BA} = |ω_2| l_2$.", width=W)
    y = p.para(y, "**Проверка через мгновенный центр скоростей.** Перпендикуляры к $\\bar{v}_A$ "
               "в точке $A$ и к $\\bar{v}_B$ в точке $B$ пересекаются в МЦС шатуна — точке "
               "$P$ ($x_A$; $y_B$). Тогда $|ω_2| = |v_A|/PA = |v_A|/y_B$ и "
               "$v_B = |ω_2| PB = |ω_2| x_A$ — то же, что по формулам.", width=W)
    y = p.para(y, "При $sin φ_2 → 0$ (ползун $B$ подходит к точке $O$) $ω_2 → ∞$: "
               "это особое положение механизма.", width=W)
    pts = draw(p)
    O, A, B = pts["O"], pts["A"], pts["B"]
    k = 400.0  # pixels per m/s: mu_v = 0.0025 (m/s) per pixel
    tA = (A[0] + VA * k, A[1])
    tB = (B[0], B[1] - R["vb"] * k)
    p.vector(A, tA, RED)
    p.vector(B, tB, DARKRED)
    p.free_label(((A[0] + tA[0]) / 2, A[1] - 8), "\\bar{v}_A", RED, dirs="N NE NW")
    p.label(tB[0] + 8, tB[1] + 10, "\\bar{v}_B", fill=DARKRED)
    P = V(XA, R["yb"])
    p.seg(A, P, color=GREY, width=1, dash="4,3")
    p.seg(B, P, color=GREY, width=1, dash="4,3")
    p.dot(P, 3, GREY)
    p.label(P[0] + 6, P[1] + 4, "P", fill=GREY)
    # the velocity plan
    Q = (880, 440)
    a = (Q[0] + VA * k, Q[1])
    b = (Q[0], Q[1] - R["vb"] * k)
    p.vector(Q, a, RED)
    p.vector(Q, b, DARKRED)
    p.vector(a, b, OLIVE, head=9)
    p.dot(Q, 2.2)
    p.label(Q[0] + 4, Q[1] + 2, "p")
    p.label(a[0] - 12, a[1] + 4, "a", fill=RED)
    p.label(b[0] + 5, b[1] + 6, "b", fill=DARKRED)
    p.label((a[0] + b[0]) / 2 - 40, (a[1] + b[1]) / 2 - 4, "\\bar{v}_{BA}", fill=OLIVE)
    rows = ["$v_A$ = −0,2 м/с (к точке $O$),",
            "$ω_2$ = %s рад/с," % num(R["w2"], 4),
            "$v_B$ = %s м/с;" % num(R["vb"], 4),
            "$μ_v$ = 0,0025 (м/с)/пикс."]
    for i, t in enumerate(rows):
        p.rich(604, 376 + 18 * i, t, size=14)
    p.save()


def page3():
    p = new_page(3)
    p.heading(FIRST, "3. Ускорения и пример расчёта")
    p.line(1, "Дифференцируем (3) по времени; $dv_A/dt = a_A$, $dω_2/dt = ε_2$:")
    y = FIRST + 2 * 24 + 3
    p.math(80, y, "a_A - l_2ε_2 sin φ_2 - l_2ω_2^2 cos φ_2 = 0 ,")
    p.math(80, y + 26, "l_2ε_2 cos φ_2 - l_2ω_2^2 sin φ_2 = a_B .")
    eqno(p, y + 13, "(4)")
    y = p.para(y + 52, "Отсюда угловое ускорение шатуна и ускорение ползуна 3:", width=W)
    p.math(80, y + 12, "ε_2 = \\frac{a_A - l_2ω_2^2 cos φ_2}{l_2 sin φ_2} ,\\quad\\quad "
           "a_B = l_2ε_2 cos φ_2 - l_2ω_2^2 sin φ_2 .")
    y = p.para(y + 50, "Векторная форма (4) — уравнение плана ускорений "
               "$\\bar{a}_B = \\bar{a}_A + \\bar{a}^n_{BA} + \\bar{a}^τ_{BA}$: нормальное "
               "ускорение $a^n_{BA} = ω_2^2 l_2$ направлено от $B$ к $A$, касательное "
               "$a^τ_{BA} = |ε_2| l_2$ — перпендикулярно $AB$, $\\bar{a}_A ∥ x$, $\\bar{a}_B ∥ y$. "
               "Даже при $a_A = 0$ шатун имеет угловое ускорение, а ползун 3 — ускорение.",
               width=W)
    rows = [
        "**Пример:** $x_A$ = 0,24 м, $v_A$ = −0,2 м/с, $a_A$ = 0: $φ_2$ = %s°," % num(
            R["f2"] * DEG, 2),
        "$ω_2$ = %s рад/с, $ε_2$ = %s рад/с², $v_B$ = %s м/с, $a_B$ = %s м/с²;" % (
            num(R["w2"], 4), num(R["e2"], 4), num(R["vb"], 4), num(R["ab"], 4)),
        "$a^n_{BA}$ = %s м/с², $a^τ_{BA}$ = %s м/с². Графики справа: ползун $A$" % (
            printed.check("a^n_BA", num(L2 * R["w2"] ** 2, 4), lambda w: w * w * Decimal("0.4"),
                          num(R["w2"], 4)),
            printed.check("a^τ_BA", num(L2 * abs(R["e2"]), 4), lambda e: abs(e) * Decimal("0.4"),
                          num(R["e2"], 4))),
        "движется к $O$ с той же скоростью, от $x_A$ = 0,36 м при $t$ = 0."]
    for i, t in enumerate(rows):
        p.rich(20, y + 2 + 24 * i, t, max_x=X_TEXT_END)
    # graphs of vB and aB against time: A starts at 0.36 m and moves toward O at 0.2 m/s
    ts = [i * 0.01 for i in range(0, 161)]
    res = [kin.double_slider_as_program(0.36 + VA * t, L2, VA, AA) for t in ts]
    t0 = (0.36 - XA) / -VA
    g = Graph(p, 640, 76, 250, 150, (0, 1.6), (-0.05, 0.45))
    g.axes("t, с", "v_B, м/с", DARKRED, xticks=(0.5, 1, 1.5), yticks=(0.1, 0.2, 0.3, 0.4),
           ytick_digits=1, deg=False)
    g.curve(ts, [q["vb"] for q in res], DARKRED)
    g.mark(t0, R["vb"], DARKRED)
    g2 = Graph(p, 640, 268, 250, 166, (0, 1.6), (-1.5, 0.1))
    g2.axes("t, с", "a_B, м/с^2", RED, xticks=(0.5, 1, 1.5), yticks=(-0.5, -1, -1.5),
            ytick_digits=1, deg=False, ylabel_dx=40)
    g2.curve(ts, [q["ab"] for q in res], RED)
    g2.mark(t0, R["ab"], RED)
    p.save()


def main():
    page1()
    page2()
    page3()


if __name__ == "__main__":
    main()
