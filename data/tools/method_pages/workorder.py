"""Pages WorkOrder1..4: the order of a kinematic analysis, from the structural analysis to the
plans and the kinematic diagrams, with figures computed for the program's mechanisms."""

import math

import mechs
from page import DARKRED, FIRST, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
from plots import Graph
from texts import (MENU_DEGREES, MENU_GROUPS, MENU_METHODS, MENU_PLAN_A, MENU_PLAN_MECH,
                   MENU_PLAN_V, MENU_PRECOORD, MENU_STRUCT, MENU_STRUCT_ANALYSIS, MENU_TURN_BOTH,
                   MENU_VECT)

SCRIPT = "workorder.py"
TITLE = "Последовательность кинематического анализа"
N = 4
DEG = 180 / math.pi
X_TEXT_END = 590
W = X_TEXT_END - 20
D = kin.FOUR_BAR
PHI = 40.0
R = kin.four_bar_as_program(PHI)
# the plan of the mechanism is shown where B stands well away from its extreme positions
PHI2 = 120.0
R2 = kin.four_bar_as_program(PHI2)


def new_page(k):
    return Page("WorkOrder%d" % k, TITLE, k, N, SCRIPT)


def step(p, y, n, markup, width=W):
    """A numbered step: the number in bold, the text indented after it."""
    p.rich(40, y, "**%d.**" % n, anchor="end")
    return p.para(y, markup, x=46, width=width - 26)


def link_no(p, q0, q1, text, side=1, dist=12):
    m = ((q0[0] + q1[0]) / 2, (q0[1] + q1[1]) / 2)
    ux, uy = mechs.unit(q0, q1)
    p.sans(m[0] + side * uy * dist - 4, m[1] - side * ux * dist + 5, text, 14, PURPLE, bold=True)


def page1():
    p = new_page(1)
    p.heading(FIRST, "1. Структурный анализ")
    y = step(p, FIRST + 24, 1, "Вычертить кинематическую схему, пронумеровать звенья (0 — стойка), "
             "обозначить кинематические пары и определить их классы.")
    y = step(p, y, 2, "Найти число степеней свободы по формуле Чебышева $W = 3n - 2p_5 - p_4$. "
             "Четырёхзвенник: $n$ = 3 подвижных звена, $p_5$ = 4 пары V класса ($O$, $A$, $B$, "
             "$C$), $p_4$ = 0; $W$ = 9 − 8 = 1 — одно входное звено (кривошип 1).")
    y = step(p, y, 3, "Выделить входной механизм (стойка 0 и входное звено 1, механизм "
             "I класса) и разложить остальную цепь на группы Ассура — цепи с $W$ = 0. Здесь одна "
             "группа II класса 2-го порядка: звенья 2, 3 и пары $A$, $B$, $C$.")
    y = step(p, y, 4, "Записать формулу строения I(0, 1) → II(2, 3); класс механизма — "
             "наивысший класс его групп (здесь II).")
    y = step(p, y, 5, "**Кинематический анализ ведут в порядке присоединения групп:** "
             "входной механизм, затем группы по формуле строения.")
    p.para(y + 4, "В программе — меню «%s»: «%s», «%s», «%s»." % (
        MENU_STRUCT, MENU_DEGREES, MENU_GROUPS, MENU_STRUCT_ANALYSIS), width=W, size=15,
        pitch=19, fill="#404040")
    # the figure: the mechanism, and below it the initial mechanism and the group apart
    k = 360
    V = View(622, 214, k)
    pts = mechs.four_bar(p, V, R, D)
    O, A, B, C = pts["O"], pts["A"], pts["B"], pts["C"]
    link_no(p, O, A, "1", 1, 12)
    link_no(p, A, B, "2", 1, 12)
    link_no(p, B, C, "3", -1, 12)
    p.sans((O[0] + C[0]) / 2 - 4, O[1] + 34, "0", 14, PURPLE, bold=True)
    V1 = View(622, 400, k)
    shift = 90
    V2 = View(622 + shift, 400, k)
    O1, A1 = V1(0, 0), V1(R["A"]["x"], R["A"]["y"])
    p.seg(O1, A1)
    p.ground_hinge(O1)
    p.hinge(A1)
    p.label(O1[0] - 18, O1[1] - 6, "O")
    p.label(A1[0] - 6, A1[1] - 10, "A")
    A2, B2, C2 = V2(R["A"]["x"], R["A"]["y"]), V2(R["xb"], R["yb"]), V2(D["l0"], 0)
    p.seg(A2, B2)
    p.seg(B2, C2)
    p.hinge(A2)
    p.hinge(B2)
    p.ground_hinge(C2)
    p.label(A2[0] - 18, A2[1] - 6, "A")
    p.label(B2[0] - 4, B2[1] - 10, "B")
    p.label(C2[0] + 9, C2[1] - 6, "C")
    link_no(p, A2, B2, "2", 1, 12)
    link_no(p, B2, C2, "3", -1, 12)
    p.sans(O1[0] - 18, O1[1] + 40, "I (0, 1)", 14, GREY, bold=True)
    p.sans((A2[0] + C2[0]) / 2 - 10, O1[1] + 40, "II (2, 3)", 14, GREY, bold=True)
    p.rich(604, 262, "Входной механизм и группа Ассура,", size=14)
    p.rich(604, 280, "отделённые друг от друга:", size=14)
    p.save()


def extreme_angles():
    """Crank angles (degrees) of the rocker's extreme positions, where omega3 changes sign."""
    out = []
    prev = kin.four_bar_as_program(0.0)["w3"]
    for i in range(1, 3601):
        cur = kin.four_bar_as_program(i / 10)["w3"]
        if prev * cur <= 0:
            lo, hi = (i - 1) / 10, i / 10
            for _ in range(50):
                mid = (lo + hi) / 2
                if kin.four_bar_as_program(lo)["w3"] * kin.four_bar_as_program(mid)["w3"] <= 0:
                    hi = mid
                else:
                    lo = mid
            out.append((lo + hi) / 2)
        prev = cur
    return out


def page2():
    p = new_page(2)
    p.heading(FIRST, "2. Исходные данные и план механизма")
    y = step(p, FIRST + 24, 6, "Исходные данные: размеры звеньев и закон движения входного "
             "звена $φ_1(t)$, $ω_1$, $ε_1$. Для программы: $l_{OA}$ = 0,1 м, $l_{AB}$ = 0,4 м, "
             "$l_{BC}$ = 0,3 м, $l_{OC}$ = 0,5 м, $ω_1$ = 1 рад/с = const ($ε_1$ = 0).")
    y = step(p, y, 7, "Выбрать масштабный коэффициент длин $μ_l = l_{OA}/OA$ (м/мм, на экране "
             "— м/пикс.) — отношение действительной длины к длине отрезка на чертеже.")
    y = step(p, y, 8, "Построить **план механизма** — схему в масштабе $μ_l$ в заданном "
             "положении. Точки групп находят **методом засечек**: $B$ — пересечение дуг "
             "радиусов $AB$ из $A$ и $BC$ из $C$ (из двух точек выбирают заданный вариант сборки).")
    y = step(p, y, 9, "Для диаграмм строят планы в 8–12 положениях через равные углы поворота "
             "кривошипа и отмечают **крайние положения** выходного звена (кривошип и шатун "
             "на одной прямой).")
    y = step(p, y, 10, "Соединив положения точки на планах, получают её траекторию.")
    p.para(y + 4, "В программе: «%s» (меню «%s»)." % (MENU_PLAN_MECH, MENU_METHODS), width=W,
           size=15, pitch=19, fill="#404040")
    # the figure: the position at 40 degrees found by intersecting two arcs, the crank circle
    # with the twelve positions of A, and the path of B with its twelve positions
    V = View(640, 300, 500)
    O, C = V(0, 0), V(D["l0"], 0)
    p.poly([V(0.1 * math.cos(a / 30), 0.1 * math.sin(a / 30)) for a in range(0, 190)],
           color=GREY, width=1, dash="2,2")
    ext = extreme_angles()
    bs = [kin.four_bar_as_program(e) for e in ext]
    a0 = math.atan2(bs[0]["yb"], bs[0]["xb"] - D["l0"])
    a1 = math.atan2(bs[1]["yb"], bs[1]["xb"] - D["l0"])
    lo, hi = min(a0, a1), max(a0, a1)
    p.poly([V(D["l0"] + 0.3 * math.cos(lo + (hi - lo) * t / 40),
              0.3 * math.sin(lo + (hi - lo) * t / 40)) for t in range(41)], color=OLIVE, width=2)
    extremes = []
    for q, name, dx, dy in zip(bs, ("B'", "B''"), (10, -30), (14, 4)):
        A_, B_ = V(q["A"]["x"], q["A"]["y"]), V(q["xb"], q["yb"])
        for s0, s1 in ((O, A_), (A_, B_), (B_, C)):
            p.seg(s0, s1, color=BLUE_DARK, width=1, dash="6,3")
        extremes.append((B_, name))
    for i in range(12):
        q = kin.four_bar_as_program(30.0 * i)
        p.dot(V(q["A"]["x"], q["A"]["y"]), 2.2)
        p.dot(V(q["xb"], q["yb"]), 2.2, OLIVE)
    pts = mechs.four_bar(p, V, R2, D, names=False)
    A, B = pts["A"], pts["B"]
    # the two arcs that cross at B
    fb = math.atan2(R2["yb"] - R2["A"]["y"], R2["xb"] - R2["A"]["x"])
    p.poly([V(R2["A"]["x"] + 0.4 * math.cos(fb + (t - 10) / 100), R2["A"]["y"] + 0.4 * math.sin(
        fb + (t - 10) / 100)) for t in range(21)], color=GREEN, width=1.2)
    fc = math.atan2(R2["yb"], R2["xb"] - D["l0"])
    p.poly([V(D["l0"] + 0.3 * math.cos(fc + (t - 10) / 60), 0.3 * math.sin(fc + (t - 10) / 60))
            for t in range(21)], color=GREEN, width=1.2)
    p.label(C[0] + 10, C[1] - 6, "C")
    p.free_label(O, "O", dirs="W SW NW S SE")
    p.free_label(A, "A", dirs="NW W N SW S")
    p.free_label(B, "B", dirs="NE N NW E")
    for B_, name in extremes:
        p.free_label(B_, name, BLUE_DARK, dirs="SE E S NE SW W")
    swing = abs(bs[0]["f3"] - bs[1]["f3"]) * DEG
    p.rich(604, 368, "$φ_1$ = %d°: $B$ — засечка дуг $AB$ и $BC$ (зелёные);" % PHI2, size=14)
    p.rich(604, 386, "точки — 12 положений $A$ и $B$ через 30°;", size=14)
    p.rich(604, 404, "$B'$, $B''$ — крайние положения (при $φ_1$ = %s° и %s°)," % (
        num(ext[0], 1), num(ext[1], 1)), size=14)
    p.rich(604, 422, "угол размаха коромысла %s°; $μ_l$ = 0,002 м/пикс." % num(swing, 1),
           size=14)
    p.save()


BLUE_DARK = "#0000C0"


def page3():
    p = new_page(3)
    p.heading(FIRST, "3. Планы скоростей и ускорений")
    y = step(p, FIRST + 24, 11, "Скорость точки $A$ входного звена: $v_A = ω_1 l_{OA}$, "
             "$\\bar{v}_A ⊥ OA$ в сторону $ω_1$.")
    y = step(p, y, 12, "Для группы — векторные уравнения $\\bar{v}_B = \\bar{v}_A + \\bar{v}_{BA}$ "
             "($\\bar{v}_{BA} ⊥ AB$) и $\\bar{v}_B = \\bar{v}_C + \\bar{v}_{BC}$ ($\\bar{v}_C = 0$, "
             "$\\bar{v}_{BC} ⊥ BC$); строят **план скоростей** из полюса $p$ в масштабе $μ_v$; "
             "$ω_2 = v_{BA}/l_{AB}$, $ω_3 = v_B/l_{BC}$.")
    y = step(p, y, 13, "Ускорения: $a_A = ω_1^2 l_{OA}$ (к $O$ при $ε_1$ = 0); сначала вычисляют "
             "нормальные $a^n_{BA} = ω_2^2 l_{AB}$ (от $B$ к $A$) и $a^n_{BC} = ω_3^2 l_{BC}$ "
             "(от $B$ к $C$), затем строят **план ускорений** из полюса π по уравнениям "
             "$\\bar{a}_B = \\bar{a}_A + \\bar{a}^n_{BA} + \\bar{a}^τ_{BA} = \\bar{a}^n_{BC} + "
             "\\bar{a}^τ_{BC}$; $ε_2 = a^τ_{BA}/l_{AB}$, $ε_3 = a^τ_{BC}/l_{BC}$.")
    y = step(p, y, 14, "Скорости и ускорения других точек звеньев — по **теореме подобия**: "
             "фигура точек звена на плане подобна фигуре на схеме.")
    y = step(p, y, 15, "Те же величины аналитически — методом векторных контуров или "
             "преобразования координат.")
    p.para(y + 4, "В программе: «%s», «%s», «%s», «%s»." % (
        MENU_PLAN_V, MENU_PLAN_A, MENU_VECT, MENU_PRECOORD), width=W, size=15, pitch=19,
        fill="#404040")
    # the velocity plan (top) and the acceleration plan (bottom) at phi1 = 40 degrees
    kv = 2000.0
    P = (900, 222)
    a = (P[0] + R["A"]["vx"] * kv, P[1] - R["A"]["vy"] * kv)
    b = (P[0] + R["B"]["vx"] * kv, P[1] - R["B"]["vy"] * kv)
    p.vector(P, a, RED)
    p.vector(P, b, DARKRED, head=8)
    p.vector(a, b, OLIVE, head=9)
    p.dot(P, 2.2)
    p.free_label(P, "p", dirs="E SE NE")
    p.free_label(a, "a", RED, dirs="W NW N")
    p.free_label(b, "b", DARKRED, dirs="SW S W")
    p.free_label(((P[0] + a[0]) / 2, (P[1] + a[1]) / 2), "\\bar{v}_A", RED, dirs="E NE SE")
    p.free_label(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), "\\bar{v}_{BA}", OLIVE,
                 dirs="W SW NW")
    # pb is 23 px and ab runs along pa: the corner at the pole four times larger
    mechs.plan_inset(p, (604, 166, 736, 300), P, (726, 184), 4,
                     [(P, a, RED), (a, b, OLIVE), (P, b, DARKRED)],
                     [(P, "p", "#000000", "S SE E"), (b, "b", DARKRED, "S SW SE")],
                     ["в 4 раза крупнее,", "$μ_v$ = 0,000125", "(м/с)/пикс."], dots=[P])
    p.rich(604, 100, "План скоростей, $φ_1$ = 40°:", size=14)
    p.rich(604, 118, "$μ_v$ = 0,0005 (м/с)/пикс.;", size=14)
    p.rich(604, 136, "$v_A$ = 0,1 м/с, $v_B$ = %s м/с," % num(math.hypot(R["B"]["vx"],
                                                                             R["B"]["vy"]), 4),
           size=14)
    p.rich(604, 154, "$ω_2$ = %s, $ω_3$ = %s рад/с." % (num(R["w2"], 4), num(R["w3"], 4)),
           size=14)
    ka = 1250.0
    Q = (905, 282)
    a = (Q[0] + R["A"]["ax"] * ka, Q[1] - R["A"]["ay"] * ka)
    b = (Q[0] + R["B"]["ax"] * ka, Q[1] - R["B"]["ay"] * ka)
    f2, f3 = R["f2"], R["f3"]
    nba = D["l2"] * R["w2"] ** 2
    nbc = D["l3"] * R["w3"] ** 2
    n1 = (a[0] - nba * math.cos(f2) * ka, a[1] + nba * math.sin(f2) * ka)
    n2 = (Q[0] + nbc * math.cos(f3) * ka, Q[1] - nbc * math.sin(f3) * ka)
    p.vector(Q, a, RED)
    p.vector(a, n1, GREEN, head=9)
    p.vector(Q, b, DARKRED)
    # the tangential components; a^n_BC is nearly 0, so a^τ_BC runs along π→b, just above it
    p.vector(n1, b, GREEN, head=9)
    off = mechs.offset(n2, b, 4)
    p.vector(off[0], off[1], PURPLE, head=9)
    p.dot(Q, 2.2)
    p.later(Q, "π", dirs="NE E N")
    p.later(a, "a", RED, dirs="SE S E")
    p.later(b, "b", DARKRED, dirs="W SW NW")
    p.later(n1, "n_{BA}", GREEN, dirs="S SW SE W E NW")
    p.later(((n1[0] + b[0]) / 2, (n1[1] + b[1]) / 2), "\\bar{a}^τ_{BA}", GREEN,
                 dirs="W SW NW")
    p.later(((Q[0] + b[0]) / 2, (Q[1] + b[1]) / 2), "\\bar{a}^τ_{BC}", PURPLE,
                 dirs="N NE NW")
    p.rich(604, 404, "План ускорений: $μ_a$ = 0,0008 (м/с²)/пикс.;", size=14)
    p.rich(604, 422, "$a^n_{BC}$ ≈ 0 ($n_{BC}$ у полюса), $a_B$ = %s м/с²;" % num(
        math.hypot(R["B"]["ax"], R["B"]["ay"]), 4), size=14)
    p.rich(604, 440, "$ε_2$ = %s, $ε_3$ = %s рад/с²." % (num(R["e2"], 4), num(R["e3"], 4)),
           size=14)
    p.save()


def page4():
    p = new_page(4)
    p.heading(FIRST, "4. Кинематические диаграммы и проверка")
    y = step(p, FIRST + 24, 16, "По планам в 12 положениях строят **кинематические диаграммы** "
             "выходного звена (справа — для ползуна кривошипно-ползунного механизма программы: "
             "$l_1$ = 0,1 м, $l_2$ = 0,4 м, $e$ = 0,02 м; $S_B$ — от крайнего левого положения): "
             "перемещение $S(φ_1)$, скорость $v(φ_1)$, ускорение $a(φ_1)$ "
             "в масштабах $μ_S$, $μ_v$, $μ_a$ и $μ_φ$ (рад/мм). При $ω_1$ = const ось $φ_1$ "
             "служит и осью времени: $t = φ_1/ω_1$, $μ_t = μ_φ/ω_1$.")
    y = step(p, y, 17, "Диаграммы $v$ и $a$ можно получить и **графическим дифференцированием** "
             "(методом хорд): наклон хорды между соседними точками диаграммы $S$ даёт "
             "среднюю скорость на интервале, $v ≈ ω_1 ΔS/Δφ_1$ (точки □ справа).")
    y = step(p, y, 18, "**Проверка:** $v$ = 0 в крайних положениях, где $S$ экстремально; "
             "$a$ = 0 там, где $v$ экстремальна; значения по планам и по диаграммам "
             "сравнивают с аналитическим расчётом.")
    y = step(p, y, 19, "Выводы: ход выходного звена, наибольшие скорость и ускорение и положения, "
             "в которых они достигаются.")
    p.para(y + 4, "В программе: «%s» — планы во всех положениях при повороте кривошипа." %
           MENU_TURN_BOTH, width=W, size=15, pitch=19, fill="#404040")
    # diagrams of the program's slider-crank: S from the left extreme position, v and a
    sc = kin.SLIDER_CRANK
    xmin = math.sqrt((sc["l2"] - sc["l1"]) ** 2 - sc["e"] ** 2)
    xs = list(range(0, 361, 2))
    res = [kin.slider_crank_as_program(x) for x in xs]
    g = Graph(p, 626, 76, 290, 96, (0, 360), (0, 0.22))
    g.axes("φ_1", "S_B, м", OLIVE, yticks=(0.1, 0.2), ytick_digits=1, xtick_labels=False)
    g.curve(xs, [q["xb"] - xmin for q in res], OLIVE)
    pos = [kin.slider_crank_as_program(30.0 * i) for i in range(13)]
    sv = [q["xb"] - xmin for q in pos]
    g.curve([30 * i for i in range(13)], sv, GREY, width=1)
    for i in range(13):
        g.mark(30 * i, sv[i], OLIVE, r=2.5)
    g2 = Graph(p, 626, 206, 290, 100, (0, 360), (-0.12, 0.12))
    g2.axes("φ_1", "v_B, м/с", DARKRED, yticks=(-0.1, 0.1), ytick_digits=1, xtick_labels=False)
    g2.curve(xs, [q["vb"] for q in res], DARKRED)
    h = math.radians(30)
    for i in range(12):
        vx = 1.0 * (sv[i + 1] - sv[i]) / h
        cx, cy = g2.px(30 * i + 15, vx)
        p.poly([(cx - 3, cy - 3), (cx + 3, cy - 3), (cx + 3, cy + 3), (cx - 3, cy + 3)],
               color=GREY, width=1.2, closed=True, fill="#FFFFFF")
    g3 = Graph(p, 626, 336, 290, 100, (0, 360), (-0.14, 0.14))
    g3.axes("φ_1", "a_B, м/с^2", RED, yticks=(-0.1, 0.1), ytick_digits=1)
    g3.curve(xs, [q["ab"] for q in res], RED)
    p.save()


def main():
    page1()
    page2()
    page3()
    page4()


if __name__ == "__main__":
    main()
