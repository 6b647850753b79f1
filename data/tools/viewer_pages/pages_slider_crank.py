"""The slider-crank pages: the task, the mechanism's plan, the velocity and acceleration plans."""

import math
from decimal import Decimal

from common import compass_from, plan_mm
from common import (BLUE, DARK_RED, GREEN, GREY, OLIVE, RED, Frame, Plan, action_through,
                    angle_arc, deg, draw_slider_crank, num, point_label, sense, vec_label,
                    velocity_plan)
from viewer_page import Page

import kinematics as K  # noqa: E402,I100
import printed  # noqa: E402  (from the shared folder that viewer_page puts on the path)

PHI = 40.0
M = K.slider_crank_by_vectors(PHI)
MU_L, MU_V, MU_A = 0.002, 0.0005, 0.0005
STROKE = math.sqrt((M["l1"] + M["l2"]) ** 2 - M["e"] ** 2) - math.sqrt(
    (M["l2"] - M["l1"]) ** 2 - M["e"] ** 2)
# the angular velocity as the velocity plan page prints it (the acceleration page uses it)
W2 = num(abs(M["w2"]), 4)
# the slider's abscissa as measured on the drawing (мм)
XB_MM = num(M["B"][0] / MU_L, 1)


def mechanism(p, oy, axis=True):
    F = Frame(590, oy, 1 / MU_L)
    pts = draw_slider_crank(p, F, M)
    O = pts["O"]
    if axis:
        p.stroke((O[0] + 8, O[1]), (O[0] + 90, O[1]), GREY, 1, dash="6,3")
        p.label(O[0] + 94, O[1] + 5, "x")
        angle_arc(p, O, 30, 0, math.radians(PHI), DARK_RED, "φ_1", 44, 6, 0, arrow=True)
    g = F((0.56, -M["e"]))
    p.text(g[0] - 44, g[1] + 36, "$x – x$", size=16)
    return F, pts


def task():
    p = Page("PZ_ShPl", "Задача кинематического анализа кривошипно-ползунного механизма", 594)
    F, pts = mechanism(p, 220)
    O = pts["O"]
    g = F((0, -M["e"]))
    # the offset of the guide below the crank's axis
    p.stroke((O[0] - 72, O[1]), (O[0] - 52, O[1]), BLUE, 1)
    p.stroke((O[0] - 72, g[1]), (O[0] - 30, g[1]), BLUE, 1)
    p.vector((O[0] - 62, O[1] - 16), (O[0] - 62, O[1]), BLUE, 1, head=6, half=2.5)
    p.vector((O[0] - 62, g[1] + 16), (O[0] - 62, g[1]), BLUE, 1, head=6, half=2.5)
    p.label(O[0] - 84, (O[1] + g[1]) / 2 + 5, "e", BLUE)
    p.lines(24, 84, [
        "**Дано:** кинематическая схема механизма (рисунок):",
        "кривошип 1: $l_{OA}$ = 0,1 м; шатун 2: $l_{AB}$ = 0,4 м;",
        "ползун 3 движется по направляющей $x – x$, смещённой",
        "ниже оси вращения кривошипа на $e$ = 0,02 м",
        "(дезаксиальный механизм);",
        "положение кривошипа: $φ_1$ = %s° от оси $x$;" % num(PHI, 0),
        "кривошип вращается равномерно: $ω_1$ = 1 рад/с = \\r{const}.",
    ], limit=560)
    p.lines(24, 84 + 8 * 26, [
        "**Определить:**",
        "1) положения звеньев: угол шатуна $φ_2$ и координату ползуна $x_B$ — план механизма;",
        "2) скорость ползуна $~v_B$ и угловую скорость шатуна $ω_2$ — план скоростей;",
        "3) ускорение ползуна $~a_B$ и угловое ускорение шатуна $ε_2$ — план ускорений.",
        "**Структура:** $n$ = 3 (кривошип 1, шатун 2, ползун 3), $p_5$ = 4 (вращательные пары $O$, $A$,",
        "$B$ и поступательная пара ползуна 3 со стойкой), $W$ = 3·3 − 2·4 = 1. Механизм образован",
        "входным механизмом (стойка 0, кривошип 1) и группой Ассура 2–3 второго вида (ВВП,",
        "«шатун — ползун»). Ход ползуна между крайними положениями:",
        "      $H = \\r{√}((l_{AB} + l_{OA})^2 − e^2) − \\r{√}((l_{AB} − l_{OA})^2 − e^2)$ = %s м." % num(
            STROKE, 4),
        "**Порядок решения:** сначала кривошип (точка $A$), затем группа 2–3 (точка $B$) —",
        "построением планов или аналитически (метод векторных контуров).",
    ])
    return p


def plan():
    p = Page("PlanMechShPl", "Построение плана кривошипно-ползунного механизма", 596)
    F, pts = mechanism(p, 250)
    A, B = pts["A"], pts["B"]
    r = M["l2"] / MU_L
    a = math.degrees(math.atan2(-(B[1] - A[1]), B[0] - A[0]))
    arc = [(A[0] + r * math.cos(math.radians(t)), A[1] - r * math.sin(math.radians(t)))
           for t in range(int(a) - 4, int(a) + 13, 2)]  # short of the x_B dimension below
    p.polyline(arc, BLUE, 1, dash="5,3")
    p.stroke(A, (A[0] + 60, A[1]), GREY, 1, dash="4,3")
    angle_arc(p, A, 60, 0, M["phi2"], DARK_RED, "φ_2", 74, -10, -17, arrow=True)
    O = pts["O"]
    p.stroke((O[0], O[1] + 34), (O[0], O[1] + 56), GREY, 1)
    p.stroke((B[0], B[1] + 24), (B[0], O[1] + 56), GREY, 1)
    mid = ((O[0] + B[0]) / 2, O[1] + 50)
    p.vector(mid, (B[0], O[1] + 50), BLUE, 1, head=8, half=3)
    p.vector(mid, (O[0], O[1] + 50), BLUE, 1, head=8, half=3)
    p.label((O[0] + B[0]) / 2, O[1] + 43, "x_B", BLUE, anchor="middle")
    p.text(590, 354, "$μ_l$ = 0,002 м/мм", size=16)
    p.lines(24, 84, [
        "1. Масштабный коэффициент длин: кривошип $l_{OA}$ = 0,1 м",
        "изображаем отрезком $OA$ = 50 мм:",
        "      $μ_l = l_{OA}/OA$ = 0,1/50 = 0,002 м/мм.",
        "2. Отрезки чертежа: $AB = l_{AB}/μ_l$ = 200 мм,",
        "смещение направляющей $e/μ_l$ = 0,02/0,002 = 10 мм.",
        "3. Через точку $O$ проводим ось $x$, а ниже неё",
        "на 10 мм — направляющую $x – x$ ползуна.",
        "4. Из точки $O$ под углом $φ_1$ = %s° к оси $x$" % num(PHI, 0),
        "откладываем отрезок $OA$ — точку $A$.",
        "5. Из точки $A$ радиусом $AB$ делаем засечку на",
        "направляющей $x – x$ — точку $B$ (из двух точек",
        "пересечения берём правую, как на схеме).",
        "6. Соединяем $O$, $A$, $B$, рисуем ползун в точке $B$.",
        "Измеряем угол шатуна $φ_2$ = %s° (шатун наклонён" % deg(M["phi2"]),
        "вниз на %s° от оси $x$) и координату ползуна" % num(-math.degrees(M["phi2"]), 1),
        "      %s мм на чертеже, $x_B$ = %s·$μ_l$ = %s м." % (XB_MM, XB_MM, printed.derive(
            lambda x: x * Decimal("0.002"), 4, XB_MM)),
        "Крайние положения ползуна — при вытянутых в одну",
        "линию кривошипе и шатуне ($OB$ = $l_{AB} + l_{OA}$) и при",
        "их наложении ($OB$ = $l_{AB} − l_{OA}$); расстояние между",
        "ними — ход ползуна $H$ = %s м." % num(STROKE, 4),
    ], limit=560)
    return p


def velocity():
    p = Page("PlanV_ShPl", "Построение плана скоростей кривошипно-ползунного механизма", 580)
    mechanism(p, 190, axis=False)
    p.text(590, 254, "$μ_l$ = 0,002 м/мм", size=16)
    V = Plan((820, 470), MU_V)
    P, a, b = V.pole, V(M["vA"]), V(M["vB"])
    AB = K.sub(M["B"], M["A"])
    velocity_plan(p, P, a, b)
    p.later(P, "p", dirs=compass_from(4, 15))
    point_label(p, a, (P, b), "a")
    p.later(b, "b", dirs=compass_from(-18, 15))
    vec_label(p, P, a, "~v_A", RED, side=-1)
    vec_label(p, P, b, "~v_B", DARK_RED, side=-1, at=0.4)
    vec_label(p, a, b, "~v_{BA}", OLIVE, side=-1)
    p.text(590, 540, "$μ_v$ = 0,0005 (м/с)/мм", size=16)
    vB, vBA = K.norm(M["vB"]), K.norm(M["vBA"])
    p.lines(24, 84, [
        "Точка $A$ (кривошип): $v_A = ω_1 l_{OA}$ = 1·0,1 = 0,1 м/с;",
        "$~v_A$ ⊥ $OA$ и направлен в сторону вращения $ω_1$.",
        "Из полюса $p$ откладываем отрезок $pa$ = 200 мм:",
        "      $μ_v = v_A / pa$ = 0,1/200 = 0,0005 (м/с)/мм.",
        "Точка $B$ принадлежит шатуну 2 и ползуну 3:",
        "      $~v_B = ~v_A + ~v_{BA}$,",
        "где $~v_{BA}$ ⊥ $AB$, а $~v_B$ ∥ $x – x$: ползун движется",
        "поступательно вдоль направляющей.",
        "Построение: через точку $a$ проводим прямую ⊥ $AB$,",
        "через полюс $p$ — прямую ∥ $x – x$; их пересечение —",
        "точка $b$.",
        "Результаты (отрезки плана умножаем на $μ_v$):",
        # to five places: the angular velocities below follow from them in their last digit
        "      $v_B = pb·μ_v$ = %s м/с, $v_{BA} = ab·μ_v$ = %s м/с;" % (num(vB, 5),
                                                                          num(vBA, 5)),
        "      $ω_2 = v_{BA}/l_{AB}$ = %s рад/с." % printed.check(
            "ω2", W2, lambda v: v / Decimal("0.4"), num(vBA, 5)),
        "Вектор $~v_{BA}$, перенесённый в точку $B$, вращает шатун",
        "вокруг точки $A$: $ω_2$ — %s." % sense(M["w2"]),
        "Скорость любой другой точки шатуна находят по подобию:",
        "точка $s$ плана делит отрезок $ab$ в том же отношении,",
        "в каком точка $S$ делит звено $AB$.",
    ], limit=560)
    return p


def acceleration():
    p = Page("PlanWVc_ShPl", "План ускорений кривошипно-ползунного механизма при $ω_1$ = const",
             620)
    mechanism(p, 190, axis=False)
    p.text(590, 254, "$μ_l$ = 0,002 м/мм", size=16)
    Q = Plan((830, 330), MU_A)
    P, a, b = Q.pole, Q(M["aA"]), Q(M["aB"])
    n1 = Q(K.add(M["aA"], M["anBA"]))
    AB = K.sub(M["B"], M["A"])
    action_through(p, n1, b)
    action_through(p, P, b)
    p.vector(P, a, RED)
    p.vector(a, n1, GREEN)
    p.vector(n1, b, GREEN)
    p.vector(P, b, DARK_RED)
    p.dot(P)
    p.later(P, "π", dirs=compass_from(6, -11))
    p.later(a, "a", dirs=compass_from(6, 9))
    p.later(n1, "n_{BA}", dirs=compass_from(-46, -1))
    p.later(b, "b", dirs=compass_from(-14, -13))
    vec_label(p, P, a, "~a_A", RED, side=-1)
    vec_label(p, a, n1, "~a^n_{BA}", GREEN, side=1)
    vec_label(p, n1, b, "~a^τ_{BA}", GREEN, side=1)
    vec_label(p, P, b, "~a_B", DARK_RED, side=-1, at=0.5)
    p.text(590, 556, "$μ_a$ = 0,0005 (м/с²)/мм", size=16)
    an, at = K.norm(M["anBA"]), K.norm(M["atBA"])
    an_t = printed.check("a^n_BA", num(an, 4), lambda w: w * w * Decimal("0.4"), W2)
    same = M["aB"][0] * M["vB"][0] > 0
    p.lines(24, 84, [
        "Точка $A$: при $ω_1$ = \\r{const}, $~a_A = ~a^n_A$, $a_A = ω_1^2 l_{OA}$ = 0,1 м/с²,",
        "вектор направлен от $A$ к $O$; $πa$ = 200 мм,",
        "      $μ_a = a_A/πa$ = 0,0005 (м/с²)/мм.",
        "Точка $B$: $~a_B = ~a_A + ~a^n_{BA} + ~a^τ_{BA}$, $~a_B$ ∥ $x – x$.",
        "$a^n_{BA} = ω_2^2 l_{AB}$ = %s м/с², вдоль $BA$ от $B$ к $A$;" % an_t,
        "$~a^τ_{BA}$ ⊥ $AB$, величина неизвестна.",
        "Построение: от точки $a$ откладываем $an_{BA}$ ∥ $BA$",
        "($an_{BA} = a^n_{BA}/μ_a$ = %s мм), через $n_{BA}$ — прямую" % plan_mm(an_t, MU_A),
        "⊥ $AB$, через полюс $π$ — прямую ∥ $x – x$; их",
        "пересечение — точка $b$.",
        "Результаты: $a_B = πb·μ_a$ = %s м/с²;" % num(K.norm(M["aB"]), 4),
        "      $a^τ_{BA} = n_{BA}b·μ_a$ = %s м/с²;" % num(at, 4),
        "      $ε_2 = a^τ_{BA}/l_{AB}$ = %s рад/с²." % printed.check(
            "ε2", num(abs(M["e2"])), lambda a: a / Decimal("0.4"), num(at, 4)),
        "Вектор $~a^τ_{BA}$, перенесённый в точку $B$, даёт",
        "направление $ε_2$ — %s." % sense(M["e2"]),
        "Векторы $~a_B$ и $~v_B$ направлены %s:" % ("одинаково" if same else "противоположно"),
        "ползун в этом положении %s." % ("разгоняется" if same else "тормозится"),
    ], limit=560)
    return p


PAGES = [task, plan, velocity, acceleration]
