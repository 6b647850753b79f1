"""Pages VectContShPl1..5: the vector contour method for the slider-crank, computed figures."""

import math

import mechs
from mechs import BLUE
from page import DARKRED, FIRST, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
from plots import Graph
from texts import MSG_SLIDER_ASSEMBLY, MSG_SLIDER_JAM

SCRIPT = "vectcont_shpl.py"
TITLE = "Метод векторных контуров. Кривошипно-ползунный механизм"
N = 5
D = kin.SLIDER_CRANK
PHI = 40.0
R = kin.slider_crank_as_program(PHI)
DEG = 180 / math.pi
V = View(602, 226, 625)  # mu_l = 0.0016 m per pixel
X_TEXT_END = 590
W = X_TEXT_END - 20
L1, L2, E = D["l1"], D["l2"], D["e"]
# the dead centres from a scan of the crank's turn (checked there against the collinear positions)
(F_OUT, XMAX), (F_IN, XMIN) = kin.slider_dead_centres(D)


def new_page(k):
    return Page("VectContShPl%d" % k, TITLE, k, N, SCRIPT)


def caption(p, y=300):
    p.rich(604, y, "$l_1$ = 0,1 м, $l_2$ = 0,4 м, $e$ = 0,02 м; $φ_1$ = 40°;", size=14)
    p.rich(604, y + 18, "масштаб $μ_l$ = 0,0016 м/пикс.", size=14)


def eqno(p, y, text):
    p.math(X_TEXT_END - 30, y, text)


def page1():
    p = new_page(1)
    p.heading(FIRST, "1. Векторный контур механизма и его проекции")
    p.line(1, "Звенья: 0 — стойка, 1 — кривошип $OA$, 2 — шатун $AB$, 3 — ползун $B$;")
    p.line(2, "направляющая ползуна параллельна оси $x$ и смещена вниз на $e$ (дезаксиал).")
    p.line(3, "**Дано:** $l_1$, $l_2$, $e$ и движение кривошипа: $φ_1$, $ω_1 = dφ_1/dt$, "
           "$ε_1 = dω_1/dt$.")
    y = p.para(FIRST + 4 * 24, "**Найти:** угол $φ_2$, угловую скорость $ω_2$ и угловое ускорение "
               "$ε_2$ шатуна; положение $x_B$, скорость $v_B$ и ускорение $a_B$ ползуна.", width=W)
    y = p.para(y, "Звенья заменяем векторами $\\bar{l}_1 = \\bar{OA}$, $\\bar{l}_2 = \\bar{AB}$; "
               "положение ползуна задают вектор $\\bar{x}_B$ вдоль оси $x$ (его длина $x_B$ "
               "переменна) и постоянный вектор $\\bar{e}$ длины $e$, направленный вниз. "
               "**Уравнение замкнутости** контура $OAB$:", width=W)
    p.math(80, y + 3, "\\bar{l}_1 + \\bar{l}_2 = \\bar{x}_B + \\bar{e} .")
    eqno(p, y + 3, "(1)")
    y = p.para(y + 31, "Проекции (1) на оси $x$ и $y$ (углы $φ_1$, $φ_2$ отсчитываются от оси $x$ "
               "против часовой стрелки):", width=W)
    p.math(80, y + 3, "l_1 cos φ_1 + l_2 cos φ_2 = x_B ,")
    p.math(80, y + 29, "l_1 sin φ_1 + l_2 sin φ_2 = -e .")
    eqno(p, y + 16, "(2)")
    p.para(y + 59, "Два уравнения — два неизвестных: угол $φ_2$ и координата $x_B$ ($W$ = 1).",
           width=W)
    # the figure
    pts = mechs.slider_crank(p, V, R, D, axis_from=None, block=(16, 8))
    O, A, B = pts["O"], pts["A"], pts["B"]
    # the x axis ends short of the e dimension, whose letter stands right of it
    xend = V(R["xb"], 0)[0] + 22
    p.axes_arrow((O[0] - 10, O[1]), (xend, O[1]))
    p.axes_arrow(O, (O[0], O[1] - 120))
    p.label(xend - 8, O[1] - 7, "x")
    p.label(O[0] + 6, O[1] - 112, "y")
    # l̄2 stands farther off its link and stops short of B, so that its head keeps clear of the
    # head of x̄_B on the x axis above B
    for (s_, e_, name, dirs, cut, off) in ((O, A, "\\bar{l}_1", "W NW SW", 6, 9),
                                           (A, B, "\\bar{l}_2", "N NE NW", 40, 12)):
        a, b = mechs.offset(*mechs.shorten(s_, e_, 6, cut), off)
        p.vector(a, b, BLUE)
        p.later(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), name, BLUE, dirs=dirs)
    Bp = V(R["xb"], 0)
    p.vector((O[0] + 5, O[1]), Bp, BLUE)
    p.label(V(0.1, 0)[0], O[1] + 18, "\\bar{x}_B", fill=BLUE)
    xe = B[0] + 30
    p.seg(Bp, (xe, Bp[1]), color=GREY, width=1, dash="2,2")
    p.seg((B[0] + 16, B[1]), (xe, B[1]), color=GREY, width=1, dash="2,2")
    p.vector((xe, Bp[1]), (xe, B[1]), BLUE, head=6, half=3)
    p.label(xe + 6, (Bp[1] + B[1]) / 2 + 5, "\\bar{e}", fill=BLUE)
    p.arc(O, 30, 0, math.radians(PHI), RED)
    p.later((O[0] + 30 * math.cos(math.radians(PHI / 2)), O[1] - 30 * math.sin(math.radians(
        PHI / 2))), "φ_1", RED, dirs="E NE SE")
    p.seg(A, (A[0] + 74, A[1]), color=GREY, width=1, dash="3,2")
    p.arc(A, 66, 0, R["f2"], RED)
    p.label(A[0] + 66, A[1] + 32, "φ_2", fill=RED)
    caption(p)
    p.rich(604, 336, "Угол $φ_2$ здесь отрицателен (отсчитан по часовой", size=14)
    p.rich(604, 354, "стрелке): $φ_2$ = %s°." % num(R["f2"] * DEG, 2), size=14)
    p.save()


def page2():
    p = new_page(2)
    p.heading(FIRST, "2. Положения звеньев")
    p.line(1, "Из второго уравнения (2) — угол шатуна, из первого — положение ползуна:")
    y = FIRST + 2 * 24 + 10
    p.math(80, y, "sin φ_2 = -\\frac{l_1 sin φ_1 + e}{l_2} ,\\quad\\quad cos φ_2 = "
           "\\sqrt{1 - sin^2φ_2} ,")
    p.math(80, y + 36, "x_B = l_1 cos φ_1 + l_2 cos φ_2 .")
    eqno(p, y + 18, "(3)")
    y = p.para(y + 62, "Корень — со знаком «+»: ползун справа от шарнира $A$ ($cos φ_2 > 0$). "
               "**Крайние положения** ползуна — кривошип и шатун на одной прямой:", width=W)
    p.math(80, y + 4, "x_{B max} = \\sqrt{(l_2 + l_1)^2 - e^2} ,\\quad\\quad "
           "x_{B min} = \\sqrt{(l_2 - l_1)^2 - e^2} .")
    y = p.para(y + 32, "Ход ползуна $H = x_{B max} - x_{B min}$; перемещение от крайнего левого "
               "положения $S_B = x_B - x_{B min}$. Из-за дезаксиала углы кривошипа в крайних "
               "положениях различаются не на 180°: прямой и обратный ходы занимают разное "
               "время.", width=W)
    y = p.para(y, "**Условия.** Механизм собирается при любом $φ_1$, если $l_1 + e ≤ l_2$; иначе "
               "$|sin φ_2| > 1$ — сообщение «" + MSG_SLIDER_ASSEMBLY + "». При "
               "$|sin φ_2| > 0,82$ (шатун наклонён к направляющей больше чем на 55°) программа "
               "предупреждает: «" + MSG_SLIDER_JAM + "».", width=W)
    # figure: the position at 40 degrees, then both extreme positions below it, mu_l = 0.002
    V2 = View(662, 196, 500)
    pts = mechs.slider_crank(p, V2, R, D, axis_from=None, block=(16, 8), guide=(0.22, 0.54))
    O = pts["O"]
    # outer dead centre just below the x axis, inner one just above the negative x axis
    f_out = math.radians(F_OUT - 360 if F_OUT > 180 else F_OUT)
    f_in = math.radians(F_IN)
    assert abs(f_out - math.asin(-E / (L1 + L2))) < 1e-6
    assert abs(f_in - (math.pi - math.asin(E / (L2 - L1)))) < 1e-6
    for f, xb, yo in ((f_out, XMAX, 252), (f_in, XMIN, 290)):
        Vr = View(662, yo, 500)
        o_, a_, b_ = Vr(0, 0), Vr(L1 * math.cos(f), L1 * math.sin(f)), Vr(xb, -E)
        # crank and rod on one line, as the text says
        cross = (a_[0] - o_[0]) * (b_[1] - o_[1]) - (a_[1] - o_[1]) * (b_[0] - o_[0])
        assert abs(cross) < 1e-6 * math.hypot(b_[0] - o_[0], b_[1] - o_[1]) ** 2, cross
        p.poly([(b_[0] - 12, b_[1] - 6), (b_[0] + 12, b_[1] - 6), (b_[0] + 12, b_[1] + 6),
                (b_[0] - 12, b_[1] + 6)], color=BLUE, width=1.5, closed=True, fill="#FFFFFF")
        p.seg(o_, a_, color=BLUE, width=2)
        p.seg(a_, b_, color=BLUE, width=2)
        for q in (o_, a_, b_):
            p.dot(q, 2.6, BLUE)
        p.seg((b_[0], b_[1] + 8), (b_[0], 326), color=GREY, width=1, dash="2,2")
    p.sans(596, 250, "крайние", 12, BLUE)
    p.sans(596, 264, "положения:", 12, BLUE)
    bx_max, bx_min = V2(XMAX, 0)[0], V2(XMIN, 0)[0]
    p.vector(((bx_min + bx_max) / 2, 322), (bx_max, 322), OLIVE, width=1, head=9, half=3)
    p.vector(((bx_min + bx_max) / 2, 322), (bx_min, 322), OLIVE, width=1, head=9, half=3)
    p.label((bx_min + bx_max) / 2 - 6, 318, "H", fill=OLIVE)
    H = XMAX - XMIN
    stroke_left = (f_in - f_out) * DEG
    lines = ["$l_1$ = 0,1 м, $l_2$ = 0,4 м, $e$ = 0,02 м; $μ_l$ = 0,002 м/пикс.",
             "$φ_1$ = 40°: $sin φ_2$ = %s, $φ_2$ = %s°, $x_B$ = %s м;" % (
                 num(math.sin(R["f2"]), 4), num(R["f2"] * DEG, 2), num(R["xb"], 4)),
             "$x_{B max}$ = %s м, $x_{B min}$ = %s м, $H$ = %s м;" % (
                 num(XMAX, 4), num(XMIN, 4), num(H, 4)),
             "крайние положения при $φ_1$ = %s° и %s°:" % (num(f_out * DEG, 2),
                                                           num(f_in * DEG, 2)),
             "ход влево — за %s° поворота кривошипа," % num(stroke_left, 1),
             "ход вправо — за %s°." % num(360 - stroke_left, 1)]
    for i, t in enumerate(lines):
        p.rich(604, 346 + 18 * i, t, size=14)
    p.save()


K_V = 800.0  # pixels per m/s: mu_v = 0.00125 (m/s) per pixel
K_A = 1000.0  # pixels per m/s^2: mu_a = 0.001 (m/s^2) per pixel


def page3():
    p = new_page(3)
    p.heading(FIRST, "3. Скорости: первая производная уравнений (2)")
    p.line(1, "Дифференцируем (2) по времени; $dφ_i/dt = ω_i$, $dx_B/dt = v_B$, $e$ = const:")
    y = FIRST + 2 * 24 + 3
    p.math(80, y, "-l_1ω_1 sin φ_1 - l_2ω_2 sin φ_2 = v_B ,")
    p.math(80, y + 26, "l_1ω_1 cos φ_1 + l_2ω_2 cos φ_2 = 0 .")
    eqno(p, y + 13, "(4)")
    y = p.para(y + 52, "Из второго уравнения — угловая скорость шатуна, затем из первого — "
               "скорость ползуна:", width=W)
    p.math(80, y + 12, "ω_2 = -ω_1\\,\\frac{l_1 cos φ_1}{l_2 cos φ_2} ,\\quad\\quad "
           "v_B = -ω_1 l_1\\,\\frac{sin(φ_1 - φ_2)}{cos φ_2} .")
    y = p.para(y + 50, "Векторная форма (4) — уравнение плана скоростей: "
               "$\\bar{v}_B = \\bar{v}_A + \\bar{v}_{BA}$, где $\\bar{v}_A ⊥ OA$, "
               "$v_A = ω_1 l_1$; $\\bar{v}_{BA} ⊥ AB$, $v_{BA} = |ω_2| l_2$; $\\bar{v}_B ∥ x$.",
               width=W)
    y = p.para(y, "Знак: $ω_2 > 0$ — шатун поворачивается против часовой стрелки, $v_B > 0$ — "
               "ползун движется вправо. В крайних положениях $sin(φ_1 - φ_2) = 0$ и $v_B = 0$. "
               "Знаменатель $cos φ_2$ в нуль не обращается, пока шатун не перпендикулярен "
               "направляющей.", width=W)
    pts = mechs.slider_crank(p, V, R, D, axis_from=None, block=(16, 8))
    A, B = pts["A"], pts["B"]
    a_ = V.vec(A, R["A"]["vx"], R["A"]["vy"], K_V)
    b_ = V.vec(B, R["vb"], 0, K_V)
    p.vector(A, a_, RED)
    p.vector(B, b_, DARKRED)
    p.later(((A[0] + a_[0]) / 2, (A[1] + a_[1]) / 2), "\\bar{v}_A", RED, dirs="NE E N")
    p.label(b_[0] - 36, b_[1] + 1, "\\bar{v}_B", fill=DARKRED)
    P = (724, 440)
    a = V.vec(P, R["A"]["vx"], R["A"]["vy"], K_V)
    b = V.vec(P, R["vb"], 0, K_V)
    p.vector(a, b, OLIVE, head=9)
    p.vector(P, a, RED)
    p.vector(P, b, DARKRED)
    p.dot(P, 2.2)
    p.label(P[0] + 4, P[1] + 4, "p")
    p.label(a[0] - 13, a[1] - 2, "a", fill=RED)
    p.label(b[0] - 14, b[1] + 5, "b", fill=DARKRED)
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    p.label(m[0] - 36, m[1], "\\bar{v}_{BA}", fill=OLIVE)
    p.rich(604, 300, "Положение и размеры — как на стр. 1.", size=14)
    for i, t in enumerate((
            "$ω_1$ = 1 рад/с:",
            "$ω_2$ = %s рад/с;" % num(R["w2"], 4),
            "$v_A$ = 0,100 м/с,",
            "$v_{BA}$ = %s м/с," % num(abs(R["w2"]) * L2, 4),
            "$v_B$ = %s м/с" % num(R["vb"], 4),
            "(ползун идёт влево);",
            "$μ_v$ = 0,00125 (м/с)/пикс.")):
        p.rich(770, 330 + 17 * i, t, size=14)
    p.save()


def page4():
    p = new_page(4)
    p.heading(FIRST, "4. Ускорения: вторая производная")
    p.line(1, "Дифференцируем (4) по времени; $dω_i/dt = ε_i$, $dv_B/dt = a_B$:")
    y = FIRST + 2 * 24 + 3
    p.math(40, y, "-l_1ε_1 sin φ_1 - l_1ω_1^2 cos φ_1 - l_2ε_2 sin φ_2 - l_2ω_2^2 cos φ_2 = a_B ,")
    p.math(40, y + 26, "l_1ε_1 cos φ_1 - l_1ω_1^2 sin φ_1 + l_2ε_2 cos φ_2 - l_2ω_2^2 sin φ_2 = 0 .")
    eqno(p, y + 13, "(5)")
    y = p.para(y + 52, "Из второго уравнения — угловое ускорение шатуна, из первого — ускорение "
               "ползуна:", width=W)
    p.math(80, y + 12, "ε_2 = \\frac{l_1ω_1^2 sin φ_1 - l_1ε_1 cos φ_1 + l_2ω_2^2 sin φ_2}"
           "{l_2 cos φ_2} ,")
    p.math(80, y + 50, "a_B = -l_1(ε_1 sin φ_1 + ω_1^2 cos φ_1) - l_2(ε_2 sin φ_2 + ω_2^2 cos φ_2) .")
    y = p.para(y + 78, "Векторная форма (5) — уравнение плана ускорений: "
               "$\\bar{a}_B = \\bar{a}_A + \\bar{a}^n_{BA} + \\bar{a}^τ_{BA}$. Нормальное "
               "ускорение $\\bar{a}^n_{BA}$ направлено от $B$ к $A$, $a^n_{BA} = ω_2^2 l_2$; "
               "касательное $\\bar{a}^τ_{BA} ⊥ AB$, $a^τ_{BA} = |ε_2| l_2$; $\\bar{a}_B ∥ x$. "
               "При $ε_1 = 0$ ускорение $\\bar{a}_A$ направлено от $A$ к $O$, $a_A = ω_1^2 l_1$.",
               width=W)
    pts = mechs.slider_crank(p, V, R, D, axis_from=None, block=(16, 8))
    A, B = pts["A"], pts["B"]
    b_ = V.vec(B, R["ab"], 0, K_A)
    p.vector(B, b_, DARKRED)
    p.label(b_[0] - 28, b_[1] + 1, "\\bar{a}_B", fill=DARKRED)
    P = (726, 342)
    a = V.vec(P, R["A"]["ax"], R["A"]["ay"], K_A)
    b = V.vec(P, R["ab"], 0, K_A)
    nba = L2 * R["w2"] ** 2
    f2 = R["f2"]
    n2 = (a[0] - nba * math.cos(f2) * K_A, a[1] + nba * math.sin(f2) * K_A)
    p.vector(P, a, RED)
    p.vector(a, n2, GREEN, head=8)
    p.vector(n2, b, GREEN, head=9)
    p.vector(P, b, DARKRED)
    p.dot(P, 2.2)
    p.label(P[0] + 4, P[1] + 4, "π")
    p.label(a[0] + 2, a[1] + 15, "a", fill=RED)
    p.label(b[0] - 13, b[1] - 3, "b", fill=DARKRED)
    p.label(n2[0] - 34, n2[1] + 8, "n_{BA}", fill=GREEN)
    p.rich(604, 300, "Положение и размеры — стр. 1; $ω_1$ = 1 рад/с, $ε_1$ = 0.", size=14)
    for i, t in enumerate((
            "$ε_2$ = %s рад/с²;" % num(R["e2"], 4),
            "$a_A$ = 0,100 м/с²,",
            "$a^n_{BA}$ = %s м/с²," % num(nba, 4),
            "$a^τ_{BA}$ = %s м/с²," % num(abs(R["e2"]) * L2, 4),
            "$a_B$ = %s м/с²;" % num(R["ab"], 4),
            "$μ_a$ = 0,001 (м/с²)/пикс.")):
        p.rich(770, 334 + 18 * i, t, size=14)
    p.save()


def page5():
    p = new_page(5)
    w = 450
    p.heading(FIRST, "5. Пример расчёта и кинематические диаграммы")
    p.line(1, "$φ_1$ = 40°, $ω_1$ = 1 рад/с, $ε_1$ = 0 (размеры — стр. 1):")
    A = R["A"]
    rows = [
        "$x_A$ = %s м, $y_A$ = %s м;" % (num(A["x"], 4), num(A["y"], 4)),
        "$sin φ_2$ = %s, $φ_2$ = %s°;" % (num(math.sin(R["f2"]), 4), num(R["f2"] * DEG, 2)),
        "$x_B$ = %s м, $S_B$ = %s м;" % (num(R["xb"], 4), num(R["xb"] - XMIN, 4)),
        "$ω_2$ = %s рад/с, $v_B$ = %s м/с;" % (num(R["w2"], 4), num(R["vb"], 4)),
        "$ε_2$ = %s рад/с², $a_B$ = %s м/с²." % (num(R["e2"], 4), num(R["ab"], 4)),
    ]
    for i, t in enumerate(rows):
        p.line(2 + i, t, x=40)
    y = p.para(FIRST + 7 * 24, "**Проверка:** $v_B$ и $a_B$ совпадают с производными "
               "$dx_B/dt$ и $d^2x_B/dt^2$, найденными численно, и с планами скоростей и "
               "ускорений (стр. 3, 4).", width=w)
    y = p.para(y, "Повторяя расчёт для $φ_1$ от 0 до 360°, строим кинематические диаграммы "
               "ползуна (справа): $x_B$, $v_B$ и $a_B$; точки — положение $φ_1$ = 40°. "
               "Скорость равна нулю в крайних положениях; наибольшее по модулю ускорение — "
               "в крайнем правом положении ($φ_1$ ≈ 0). Так механизм рассчитывает программа "
               "при проворачивании кривошипа.", width=w)
    xs = list(range(0, 361, 2))
    res = [kin.slider_crank_as_program(x) for x in xs]
    g = Graph(p, 532, 76, 360, 92, (0, 360), (0.28, 0.52))
    g.axes("φ_1", "x_B, м", OLIVE, yticks=(0.3, 0.4, 0.5), ytick_digits=1)
    g.curve(xs, [r["xb"] for r in res], OLIVE)
    g.mark(PHI, R["xb"], OLIVE)
    g2 = Graph(p, 532, 212, 360, 96, (0, 360), (-0.12, 0.12))
    g2.axes("φ_1", "v_B, м/с", DARKRED, yticks=(-0.1, 0.1), ytick_digits=1)
    g2.curve(xs, [r["vb"] for r in res], DARKRED)
    g2.mark(PHI, R["vb"], DARKRED)
    g3 = Graph(p, 532, 340, 360, 96, (0, 360), (-0.14, 0.14))
    g3.axes("φ_1", "a_B, м/с^2", RED, yticks=(-0.1, 0.1), ytick_digits=1)
    g3.curve(xs, [r["ab"] for r in res], RED)
    g3.mark(PHI, R["ab"], RED)
    p.save()


def main():
    page1()
    page2()
    page3()
    page4()
    page5()


if __name__ == "__main__":
    main()
