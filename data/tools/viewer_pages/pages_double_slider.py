"""The pages of the double-slider mechanism (like an ellipsograph): slider 1 on a horizontal
guide drives, through the rod 2, the slider 3 on a vertical guide."""

import math
from decimal import Decimal

from common import compass_from
from common import (BLUE, DARK_RED, GREEN, GREY, OLIVE, RED, Frame, Plan, action_through,
                    angle_arc, deg, draw_double_slider, num, sense, vec_label,
                    velocity_plan)
from viewer_page import Page

import kinematics as K  # noqa: E402,I100
import printed  # noqa: E402  (from the shared folder that viewer_page puts on the path)

M = K.double_slider_by_vectors()
MU_L, MU_V, MU_A = 0.002, 0.001, 0.001


def mechanism(p, ox, oy, arrow=True, angle=True):
    F = Frame(ox, oy, 1 / MU_L)
    pts = draw_double_slider(p, F, M, arrow=arrow)
    O, B = pts["O"], pts["B"]
    p.label(O[0] + 182, O[1] - 6, "x")
    p.label(O[0] - 30, B[1] - 40, "y")
    if angle:
        A = pts["A"]
        p.stroke((A[0] + 20, A[1]), (A[0] + 64, A[1]), GREY, 1, dash="4,3")
        angle_arc(p, A, 44, 0, M["phi2"], DARK_RED, "φ_2", 56, 12, -2, arrow=True)
    return F, pts


def task():
    p = Page("PZ_2Pl1", "Задача кинематического анализа двухползунного механизма", 560)
    F, pts = mechanism(p, 660, 300)
    p.lines(24, 84, [
        "**Дано:** двухползунный механизм (рисунок):",
        "ползун 1 (входное звено) движется по горизонтальной",
        "направляющей $x$; ползун 3 — по вертикальной",
        "направляющей $y$; шатун 2 соединён с ползунами",
        "шарнирами $A$ и $B$, $l_{AB}$ = 0,4 м.",
        "Положение входного звена $x_A$ = 0,24 м.",
        "Ползун 1 движется равномерно: $v_A$ = 0,2 м/с (влево),",
        "$a_A$ = 0.",
        "",
        "**Определить:** 1) положения: угол шатуна $φ_2$ и координату",
        "$y_B$ ползуна 3 (план механизма); 2) скорость $~v_B$ и угловую",
        "скорость шатуна $ω_2$ (план скоростей); 3) ускорение $~a_B$",
        "и угловое ускорение шатуна $ε_2$ (план ускорений).",
    ], limit=600)
    p.lines(24, 84 + 14 * 26, [
        "**Структура:** $n$ = 3, $p_5$ = 4 (поступательные пары 1–0 и 3–0, вращательные $A$ и $B$),",
        "$W$ = 3·3 − 2·4 = 1. Входной механизм — ползун 1 со стойкой (поступательная пара);",
        "группа Ассура 2–3 второго вида (ВВП). Середина шатуна описывает окружность радиуса",
        "$l_{AB}$/2 с центром $O$, остальные его точки — эллипсы (механизм эллипсографа).",
    ])
    return p


def plan():
    p = Page("PlanMech2Pl1", "Построение плана двухползунного механизма", 560)
    F, pts = mechanism(p, 660, 380, arrow=False)
    A, B, O = pts["A"], pts["B"], pts["O"]
    r = M["l2"] / MU_L
    a = math.degrees(math.atan2(-(B[1] - A[1]), B[0] - A[0]))
    arc = [(A[0] + r * math.cos(math.radians(t)), A[1] - r * math.sin(math.radians(t)))
           for t in range(int(a) - 14, int(a) + 15, 2)]
    p.polyline(arc, BLUE, 1, dash="5,3")
    p.text(600, 444, "$μ_l$ = 0,002 м/мм", size=16)
    p.lines(24, 84, [
        "1. Масштабный коэффициент длин: шатун $l_{AB}$ = 0,4 м",
        "изобразим отрезком $AB$ = 200 мм:",
        "      $μ_l = l_{AB}/AB$ = 0,4/200 = 0,002 м/мм.",
        "2. Проводим оси направляющих: $x$ (ползун 1)",
        "и $y$ (ползун 3), пересекающиеся в точке $O$.",
        "3. На оси $x$ откладываем $OA = x_A/μ_l$ = 120 мм —",
        "положение шарнира $A$.",
        "4. Из точки $A$ радиусом $AB$ = 200 мм делаем засечку",
        "на оси $y$ — точку $B$ (над осью $x$, по схеме).",
        "5. Соединяем $A$ и $B$, рисуем ползуны.",
        "6. Измеряем: $OB$ = %s мм, $y_B = OB·μ_l$ = %s м;" % (num(M["B"][1] / MU_L, 0),
                                                              num(M["B"][1], 2)),
        "      $φ_2$ = %s° (угол $AB$ с осью $x$)." % deg(M["phi2"]),
        "Проверка: $y_B = \\r{√}(l_{AB}^2 − x_A^2)$ = %s м," % num(M["B"][1], 2),
        "$\\r{cos}φ_2 = −x_A/l_{AB}$ = −0,6.",
    ], limit=580)
    return p


def velocity():
    p = Page("PlanV_2Pl1", "Построение плана скоростей двухползунного механизма", 596)
    mechanism(p, 640, 270, angle=False)
    p.text(590, 346, "$μ_l$ = 0,002 м/мм", size=16)
    V = Plan((840, 520), MU_V)
    P, a, b = V.pole, V(M["vA"]), V(M["vB"])
    velocity_plan(p, P, a, b)
    p.later(P, "p", dirs=compass_from(6, 11))
    p.later(a, "a", dirs=compass_from(-16, 11))
    p.later(b, "b", dirs=compass_from(8, -1))
    vec_label(p, P, a, "~v_A", RED, side=1)
    vec_label(p, P, b, "~v_B", DARK_RED, side=-1)
    vec_label(p, a, b, "~v_{BA}", OLIVE, side=1)
    p.text(584, 570, "$μ_v$ = 0,001 (м/с)/мм", size=16)
    vB, vBA = K.norm(M["vB"]), K.norm(M["vBA"])
    p.lines(24, 84, [
        "Ползун 1 — входное звено: $~v_A$ ∥ $x$, $v_A$ = 0,2 м/с (влево).",
        "Из полюса $p$ откладываем $pa$ = 200 мм:",
        "      $μ_v = v_A/pa$ = 0,2/200 = 0,001 (м/с)/мм.",
        "Точка $B$ принадлежит шатуну 2 и ползуну 3:",
        "      $~v_B = ~v_A + ~v_{BA}$,",
        "$~v_{BA}$ ⊥ $AB$, а $~v_B$ ∥ $y$ (ползун 3 движется вдоль",
        "вертикальной направляющей).",
        "Построение: через точку $a$ проводим прямую ⊥ $AB$,",
        "через полюс $p$ — прямую ∥ $y$; их пересечение —",
        "точка $b$.",
        "Результаты:",
        "      $v_B = pb·μ_v$ = %s м/с (ползун 3 идёт вверх)," % num(vB, 3),
        "      $v_{BA} = ab·μ_v$ = %s м/с," % num(vBA, 3),
        "      $ω_2 = v_{BA}/l_{AB}$ = %s рад/с," % printed.check(
            "ω2", num(abs(M["w2"]), 4), lambda v: v / Decimal("0.4"), num(vBA, 3)),
        "$ω_2$ направлена %s." % sense(M["w2"]),
        "Проверка по мгновенному центру скоростей шатуна",
        "(пересечение перпендикуляров к направляющим в $A$ и $B$):",
        "$v_B/v_A = x_A/y_B$ = 0,24/0,32 = 0,75.",
    ], limit=568)
    return p


def acceleration():
    p = Page("PlanA_2Pl1", "План ускорений двухползунного механизма", 596)
    mechanism(p, 640, 270, arrow=False, angle=False)
    p.text(584, 318, "$μ_l$ = 0,002 м/мм", size=16)
    Q = Plan((720, 340), MU_A)
    P, b = Q.pole, Q(M["aB"])
    n = Q(M["anBA"])
    action_through(p, n, b)
    action_through(p, P, b)
    p.vector(P, n, GREEN)
    p.vector(n, b, GREEN)
    p.vector(P, b, DARK_RED)
    p.dot(P)
    p.later(P, "π, a", dirs=compass_from(-38, -3))
    p.later(n, "n_{BA}", dirs=compass_from(8, -1))
    p.later(b, "b", dirs=compass_from(-16, 5))
    vec_label(p, P, n, "~a^n_{BA}", GREEN, side=-1)
    vec_label(p, n, b, "~a^τ_{BA}", GREEN, side=-1)
    vec_label(p, P, b, "~a_B", DARK_RED, side=1)
    p.text(P[0] - 10, 570, "$μ_a$ = 0,001 (м/с²)/мм", size=16, anchor="end")  # clear of the line through π
    an, at = K.norm(M["anBA"]), K.norm(M["atBA"])
    w2 = num(abs(M["w2"]), 4)
    an_text = printed.check("a^n_BA", num(an, 4), lambda w: w * w * Decimal("0.4"), w2)
    p.lines(24, 84, [
        "Ползун 1 движется равномерно: $~a_A$ = 0, точка $a$",
        "плана совпадает с полюсом $π$.",
        "Точка $B$: $~a_B = ~a_A + ~a^n_{BA} + ~a^τ_{BA}$, $~a_B$ ∥ $y$.",
        "$a^n_{BA} = ω_2^2 l_{AB}$ = %s²·0,4 = %s м/с²," % (w2, an_text),
        "вдоль $BA$ от $B$ к $A$; $~a^τ_{BA}$ ⊥ $AB$ (неизвестна).",
        "Масштаб $μ_a$ = 0,001 (м/с²)/мм: $πn_{BA}$ = %s мм." % printed.check(
            "πn_BA", num(an / MU_A, 1), lambda a: a / Decimal("0.001"), an_text),
        "Построение: из полюса $π$ откладываем $πn_{BA}$ ∥ $BA$,",
        "через $n_{BA}$ — прямую ⊥ $AB$, через $π$ — прямую ∥ $y$;",
        "их пересечение — точка $b$.",
        "Результаты:",
        "      $a_B = πb·μ_a$ = %s м/с² (вниз)," % num(K.norm(M["aB"]), 4),
        "      $a^τ_{BA} = n_{BA}b·μ_a$ = %s м/с²," % num(at, 4),
        "      $ε_2 = a^τ_{BA}/l_{AB}$ = %s рад/с²," % num(abs(M["e2"]), 4),
        "$ε_2$ направлено %s." % sense(M["e2"]),
        "Ползун 3 движется вверх, а его ускорение",
        "направлено вниз: ползун 3 тормозится.",
    ], limit=568)
    return p


PAGES = [task, plan, velocity, acceleration]
