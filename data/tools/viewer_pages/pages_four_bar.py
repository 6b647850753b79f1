"""The four-bar pages: the task, the mechanism's plan, the velocity and acceleration plans."""

import math
from decimal import Decimal

from common import compass_from, plan_mm
from common import (BLUE, DARK_RED, GREEN, GREY, OLIVE, PURPLE, RED, Frame, Plan, action_through,
                    angle_arc, deg, draw_four_bar, num, point_label, sense, vec_label,
                    velocity_plan)
from viewer_page import Page

import kinematics as K  # noqa: E402,I100
import printed  # noqa: E402  (from the shared folder that viewer_page puts on the path)

PHI = 70.0
M = K.four_bar_by_vectors(PHI)
MU_L, MU_V, MU_A = 0.002, 0.0005, 0.0005
# the angular velocities as the velocity plan page prints them (the acceleration page uses them)
W2, W3 = num(abs(M["w2"]), 4), num(abs(M["w3"]), 4)


def phi3(m):
    """The rocker's angle as the program shows it: the direction from B to C."""
    return math.atan2(m["C"][1] - m["B"][1], m["C"][0] - m["B"][0])


def mechanism(p, oy, axis=True):
    F = Frame(584, oy, 1 / MU_L)
    pts = draw_four_bar(p, F, M)
    if axis:
        O, C = pts["O"], pts["C"]
        p.stroke((O[0] + 8, O[1]), (C[0] - 5, C[1]), GREY, 1, dash="6,3")
        p.stroke((C[0] + 5, C[1]), (C[0] + 30, C[1]), GREY, 1, dash="6,3")
        p.label(C[0] + 24, C[1] - 6, "x")
        angle_arc(p, O, 30, 0, math.radians(PHI), DARK_RED, "φ_1", 44, 6, 0, arrow=True)
    return F, pts


def task():
    p = Page("PZ_4h", "Задача кинематического анализа шарнирного четырёхзвенника", 568)
    mechanism(p, 250)
    p.lines(24, 84, [
        "**Дано:** кинематическая схема механизма (рисунок):",
        "кривошип 1: $l_{OA}$ = 0,1 м; шатун 2: $l_{AB}$ = 0,4 м;",
        "коромысло 3: $l_{BC}$ = 0,3 м; стойка 0: $l_{OC}$ = 0,5 м;",
        "положение кривошипа: $φ_1$ = %s° (угол от оси $x$" % num(PHI, 0),
        "против хода часовой стрелки);",
        "кривошип вращается равномерно: $ω_1$ = 1 рад/с = \\r{const},",
        "угловое ускорение кривошипа $ε_1$ = 0.",
    ], limit=548)
    p.lines(24, 84 + 8 * 26, [
        "**Определить:**",
        "1) положения звеньев: углы $φ_2$ и $φ_3$ (направления $AB$ и $BC$) — план механизма;",
        "2) скорости точек $~v_A$, $~v_B$ и угловые скорости звеньев $ω_2$, $ω_3$ — план скоростей;",
        "3) ускорения точек $~a_A$, $~a_B$ и угловые ускорения звеньев $ε_2$, $ε_3$ — план ускорений.",
        "**Структура:** $n$ = 3, $p_5$ = 4 (вращательные пары $O$, $A$, $B$, $C$), $p_4$ = 0;",
        "$W$ = 3·3 − 2·4 − 0 = 1. Механизм образован входным механизмом (стойка 0, кривошип 1)",
        "и группой Ассура 2–3 первого вида (ВВВ). Так как 0,1 + 0,5 < 0,4 + 0,3 (условие",
        "Грасгофа), кривошип совершает полный оборот, а коромысло качается.",
        "**Порядок решения:** задачу решают по группам в порядке их присоединения: сначала",
        "входное звено (точка $A$), затем группа 2–3 (точка $B$) — графически, построением",
        "планов механизма, скоростей и ускорений, или аналитически (метод векторных контуров).",
    ])
    return p


def plan():
    p = Page("PlanMech4h", "Построение плана шарнирного четырёхзвенника", 596)
    F = Frame(584, 300, 1 / MU_L)
    A, B, C = F(M["A"]), F(M["B"]), F(M["C"])
    # the two arcs whose crossing gives B, and their second crossing below the line AC
    for centre, r in ((A, M["l2"] / MU_L), (C, M["l3"] / MU_L)):
        a = math.degrees(math.atan2(-(B[1] - centre[1]), B[0] - centre[0]))
        ts = [math.radians(t) for t in range(int(a) - 14, int(a) + 15, 2)]
        pts = [(centre[0] + r * math.cos(t), centre[1] - r * math.sin(t)) for t in ts]
        p.polyline(pts, BLUE, 1, dash="5,3")
    mechanism(p, 300)
    p.stroke(A, (A[0] + 66, A[1]), GREY, 1, dash="4,3")
    angle_arc(p, A, 50, 0, M["phi2"], DARK_RED, "φ_2", 62, 4, 2, arrow=True)
    p.stroke(B, (B[0] + 50, B[1]), GREY, 1, dash="4,3")
    # as every page draws an angle: the short way from the x axis, clockwise when it is over 180°
    angle_arc(p, B, 18, 0, phi3(M), DARK_RED, "φ_3", 30, -8, 0, arrow=True)
    p.text(584, 364, "$μ_l$ = 0,002 м/мм", size=16)
    p.lines(24, 84, [
        "1. Масштабный коэффициент длин: изобразим",
        "кривошип $l_{OA}$ = 0,1 м отрезком $OA$ = 50 мм:",
        "      $μ_l = l_{OA}/OA$ = 0,1/50 = 0,002 м/мм.",
        "2. Длины остальных отрезков чертежа:",
        "      $AB = l_{AB}/μ_l$ = 0,4/0,002 = 200 мм,",
        "      $BC$ = 150 мм, $OC$ = 250 мм.",
        "3. Отмечаем неподвижные шарниры $O$ и $C$ на оси $x$",
        "на расстоянии $OC$ друг от друга.",
        "4. Из точки $O$ под углом $φ_1$ = %s° к оси $x$" % num(PHI, 0),
        "откладываем отрезок $OA$ — получаем точку $A$.",
        "5. Точку $B$ находим засечками: проводим дугу",
        "радиуса $AB$ с центром $A$ и дугу радиуса $BC$",
        "с центром $C$. Дуги пересекаются в двух точках;",
        "берём ту, что отвечает сборке механизма (над $AC$).",
        "6. Соединяем точки $O$, $A$, $B$, $C$: план механизма",
        "построен. Измеряем углы звеньев с осью $x$:",
        "      $φ_2$ = %s°, $φ_3$ = %s° (или −%s°) — направления" % (
            deg(M["phi2"]), deg(phi3(M)), num(-math.degrees(phi3(M)), 1)),
        "      $AB$ и $BC$; дуга $φ_3$ — от оси $x$ по часовой стрелке.",
        "Планы, построенные для ряда положений кривошипа, дают",
        "траектории точек и крайние положения коромысла.",
    ], limit=548)
    return p


def velocity():
    p = Page("PlanV4h", "Построение плана скоростей шарнирного четырёхзвенника", 620)
    mechanism(p, 250, axis=False)
    p.text(584, 290, "$μ_l$ = 0,002 м/мм", size=16)
    V = Plan((836, 436), MU_V)
    P, a, b = V.pole, V(M["vA"]), V(M["vB"])
    AB, CB = K.sub(M["B"], M["A"]), K.sub(M["B"], M["C"])
    velocity_plan(p, P, a, b)
    p.later(P, "p, c", dirs=compass_from(4, 15))
    point_label(p, a, (P, b), "a")
    point_label(p, b, (P, a), "b")
    vec_label(p, P, a, "~v_A", RED, side=-1)
    vec_label(p, P, b, "~v_B", DARK_RED, side=1)
    vec_label(p, a, b, "~v_{BA}", OLIVE, side=-1)
    p.text(584, 590, "$μ_v$ = 0,0005 (м/с)/мм", size=16)
    vB, vBA = K.norm(M["vB"]), K.norm(M["vBA"])
    p.lines(24, 84, [
        "Точка $A$ (кривошип): $v_A = ω_1 l_{OA}$ = 1·0,1 = 0,1 м/с;",
        "$~v_A$ ⊥ $OA$ и направлен в сторону вращения $ω_1$.",
        "Из полюса $p$ откладываем отрезок $pa$ = 200 мм:",
        "      $μ_v = v_A / pa$ = 0,1/200 = 0,0005 (м/с)/мм.",
        "Точка $B$ принадлежит шатуну 2 и коромыслу 3:",
        "      $~v_B = ~v_A + ~v_{BA}$, $~v_B = ~v_C + ~v_{BC}$,",
        "где $~v_C$ = 0, $~v_{BA}$ ⊥ $AB$, $~v_{BC}$ ⊥ $BC$.",
        "Построение: через точку $a$ проводим прямую ⊥ $AB$,",
        "через полюс $p$ (с ним совпадает точка $c$) — прямую",
        "⊥ $BC$; их пересечение — точка $b$.",
        "Результаты (отрезки плана умножаем на $μ_v$):",
        # to five places: the angular velocities below follow from them in their last digit
        "      $v_B = pb·μ_v$ = %s м/с, $v_{BA} = ab·μ_v$ = %s м/с;" % (num(vB, 5),
                                                                          num(vBA, 5)),
        "      $ω_2 = v_{BA}/l_{AB}$ = %s рад/с, $ω_3 = v_B/l_{BC}$ = %s рад/с." % (
            printed.check("ω2", W2, lambda v: v / Decimal("0.4"), num(vBA, 5)),
            printed.check("ω3", W3, lambda v: v / Decimal("0.3"), num(vB, 5))),
        "Направления: вектор $~v_{BA}$, перенесённый в точку $B$,",
        "вращает шатун вокруг точки $A$: $ω_2$ — %s;" % sense(M["w2"]),
        "вектор $~v_B$ вращает коромысло вокруг точки $C$:",
        "$ω_3$ — %s." % sense(M["w3"]),
        "Векторы из полюса ($pa$, $pb$) — абсолютные скорости,",
        "отрезок $ab$ — скорость точки $B$ относительно $A$.",
    ], limit=548)
    return p


def acceleration():
    p = Page("PlanWVc4h", "План ускорений шарнирного четырёхзвенника при $ω_1$ = const", 620)
    mechanism(p, 230, axis=False)
    p.text(584, 270, "$μ_l$ = 0,002 м/мм", size=16)
    Q = Plan((826, 318), MU_A)
    P, a, b = Q.pole, Q(M["aA"]), Q(M["aB"])
    n1 = Q(K.add(M["aA"], M["anBA"]))
    n2 = Q(M["anBC"])
    AB, CB = K.sub(M["B"], M["A"]), K.sub(M["B"], M["C"])
    action_through(p, n1, b)
    action_through(p, n2, b)
    p.vector(P, a, RED)
    p.vector(a, n1, GREEN)
    p.vector(n1, b, GREEN)
    p.vector(P, n2, PURPLE)
    p.vector(n2, b, PURPLE)
    p.vector(P, b, DARK_RED)
    p.dot(P)
    p.later(P, "π", dirs=compass_from(-18, -9))
    p.later(a, "a", dirs=compass_from(6, 3))
    p.later(n1, "n_{BA}", dirs=compass_from(-44, 11))
    p.later(n2, "n_{BC}", dirs=compass_from(8, 3))
    p.later(b, "b", dirs=compass_from(-18, -1))
    vec_label(p, P, a, "~a_A", RED, side=-1, at=0.6)
    vec_label(p, n1, b, "~a^τ_{BA}", GREEN, side=-1)
    vec_label(p, n2, b, "~a^τ_{BC}", PURPLE, side=1, at=0.45)
    vec_label(p, P, b, "~a_B", DARK_RED, side=-1, at=0.55)
    p.text(584, 590, "$μ_a$ = 0,0005 (м/с²)/мм", size=16)
    an1, an2 = K.norm(M["anBA"]), K.norm(M["anBC"])
    at1, at2 = K.norm(M["atBA"]), K.norm(M["atBC"])
    an1_t = printed.check("a^n_BA", num(an1, 4), lambda w: w * w * Decimal("0.4"), W2)
    an2_t = printed.check("a^n_BC", num(an2, 4), lambda w: w * w * Decimal("0.3"), W3)
    p.lines(24, 84, [
        "Точка $A$: при $ω_1$ = \\r{const}, $~a_A = ~a^n_A$, $a_A = ω_1^2 l_{OA}$ = 0,1 м/с²,",
        "вектор направлен от $A$ к $O$; $πa$ = 200 мм, $μ_a$ = 0,0005 (м/с²)/мм.",
        "Точка $B$: $~a_B = ~a_A + ~a^n_{BA} + ~a^τ_{BA}$, $~a_B = ~a^n_{BC} + ~a^τ_{BC}$.",
        "Нормальные ускорения известны ($ω_2$, $ω_3$ — из плана скоростей):",
        "$a^n_{BA} = ω_2^2 l_{AB}$ = %s м/с², вдоль $BA$ от $B$ к $A$;" % an1_t,
        "$a^n_{BC} = ω_3^2 l_{BC}$ = %s м/с², вдоль $BC$ от $B$ к $C$;" % an2_t,
        "касательные неизвестны по величине: $~a^τ_{BA}$ ⊥ $AB$, $~a^τ_{BC}$ ⊥ $BC$.",
        "Построение: от точки $a$ откладываем $an_{BA}$ ∥ $BA$",
        "($an_{BA} = a^n_{BA}/μ_a$ = %s мм), через $n_{BA}$ — прямую ⊥ $AB$;" % plan_mm(an1_t, MU_A),
        "из полюса $π$ — отрезок $πn_{BC}$ ∥ $BC$ (%s мм), через $n_{BC}$ —" % plan_mm(an2_t, MU_A),
        "прямую ⊥ $BC$; их пересечение — точка $b$.",
        "Результаты: $a_B = πb·μ_a$ = %s м/с²;" % num(K.norm(M["aB"]), 4),
        "   $a^τ_{BA} = n_{BA}b·μ_a$ = %s м/с²," % num(at1, 4),
        "   $ε_2 = a^τ_{BA}/l_{AB}$ = %s рад/с²;" % printed.check(
            "ε2", num(abs(M["e2"])), lambda a: a / Decimal("0.4"), num(at1, 4)),
        "   $a^τ_{BC} = n_{BC}b·μ_a$ = %s м/с²," % num(at2, 4),
        "   $ε_3 = a^τ_{BC}/l_{BC}$ = %s рад/с²." % printed.check(
            "ε3", num(abs(M["e3"])), lambda a: a / Decimal("0.3"), num(at2, 4)),
        "Направления $ε_2$ и $ε_3$ дают векторы $~a^τ_{BA}$ и $~a^τ_{BC}$,",
        "перенесённые в точку $B$: $ε_2$ — %s," % sense(M["e2"]),
        "$ε_3$ — %s." % sense(M["e3"]),
    ], limit=548)
    return p


PAGES = [task, plan, velocity, acceleration]
