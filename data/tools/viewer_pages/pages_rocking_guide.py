"""The pages of the two rocking-guide (кулисные) mechanisms: a crank with a stone sliding on a
guide that swings (type 3) or turns round (type 4) about a fixed pivot below the crank's."""

import math

from common import compass_from, plan_mm
from common import (BLUE, DARK_RED, GREY, OLIVE, PURPLE, RED, Frame, Plan, action_through,
                    angle_arc, deg, draw_rocking_guide, num, point_label, sense, vec_label)
from viewer_page import Page

import kinematics as K  # noqa: E402,I100
import printed  # noqa: E402  (from the shared folder that viewer_page puts on the path)

PHI = 40.0
SWING = K.rocking_guide_by_vectors(PHI, d=K.GUIDE_SWINGING)
TURN = K.rocking_guide_by_vectors(PHI, d=K.GUIDE_ROTATING)
MU_V, MU_A = 0.0005, 0.0004


def mechanism(p, m, ox, oy, mu, back=0.0, angles=True):
    F = Frame(ox, oy, 1 / mu)
    # the turning guide passes below its pivot, so that pivot's support stands to the right
    side = (math.sin(m["phi3"]), math.cos(m["phi3"]))
    pts = draw_rocking_guide(p, F, m, back=back, c_support=side if back else (0, 1))
    O, C = pts["O"], pts["C"]
    if angles:
        # the distance l0 = OC, drawn where the page gives the dimensions
        p.stroke(O, (O[0], C[1] + 4), GREY, 1, dash="6,3")
        p.stroke((O[0] + 8, O[1]), (O[0] + 70, O[1]), GREY, 1, dash="6,3")
        p.label(O[0] + 74, O[1] + 5, "x")
        # the label above the x axis, inside the angle it names
        angle_arc(p, O, 36, 0, math.radians(PHI), DARK_RED, "φ_1", 40, 2, 3, arrow=True,
                  sides="E NE N")
        p.stroke((C[0] + 8, C[1]), (C[0] + 60, C[1]), GREY, 1, dash="6,3")
        angle_arc(p, C, 40, 0, m["phi3"], DARK_RED, "φ_3", 54, 8, 2, arrow=True)
    return F, pts


def task(name, m, mu, swinging):
    kind = "с качающейся кулисой" if swinging else "с вращающейся кулисой"
    p = Page(name, "Задача кинематического анализа кулисного механизма", 620)
    # a scheme, not a plan: drawn at a size that fills the corner
    if swinging:
        mechanism(p, m, 730, 210, 1 / 900)
    else:
        mechanism(p, m, 700, 236, 1 / 1300, back=0.07)
    l0 = m["l0"]
    rows = [
        "**Дано:** кулисный механизм %s:" % kind,
        "кривошип 1: $l_{OA}$ = 0,1 м, вращается вокруг $O$;",
        "камень (ползун) 2 соединён с кривошипом шарниром $A$",
        "и скользит вдоль кулисы 3;",
        "кулиса 3 вращается вокруг неподвижной опоры $C$,",
        "лежащей ниже $O$ на $l_{OC}$ = %s м; длина кулисы" % num(l0, 2),
        "$l_{CB}$ = %s м;" % num(m["l3"], 2),
        "$φ_1$ = %s°, $ω_1$ = 1 рад/с = \\r{const}." % num(PHI, 0),
    ]
    if swinging:
        rows += [
            "Так как $l_{OC} > l_{OA}$, кулиса не делает полного оборота:",
            "она качается между крайними положениями, в которых",
            "$CA$ касается окружности точки $A$ (угол размаха",
            "2·\\r{arcsin}($l_{OA}/l_{OC}$) = 60°).",
        ]
    else:
        rows += [
            "Так как $l_{OC} < l_{OA}$, кулиса вместе с кривошипом",
            "делает полный оборот, но вращается неравномерно:",
            "при $ω_1$ = \\r{const} угловая скорость кулисы $ω_3$",
            "меняется за оборот.",
        ]
    p.lines(24, 84, rows, limit=640)
    p.lines(24, 84 + 13 * 26, [
        "**Определить:** 1) положение кулисы $φ_3$ и расстояние $l_{CA}$ (план механизма); "
        "2) скорость",
        "камня относительно кулисы $v_{A2A3}$, угловую скорость кулисы $ω_3$, скорость точки $B$ "
        "(план",
        "скоростей); 3) угловое ускорение кулисы $ε_3$ и ускорения точек $A_3$ и $B$ "
        "(план ускорений).",
        "**Структура:** $n$ = 3, $p_5$ = 4 (вращательные пары $O$, $A$, $C$ и поступательная 2–3),",
        "$W$ = 3·3 − 2·4 = 1; группа Ассура 2–3 третьего вида (ВПВ). Точка $A$ принадлежит",
        "трём звеньям: $A_1$ и $A_2$ совпадают (шарнир), $A_3$ — точка кулисы под камнем.",
    ])
    return p


def plan(name, m, mu, swinging):
    p = Page(name, "Построение плана кулисного механизма", 596)
    if swinging:
        F, pts = mechanism(p, m, 700, 250, mu)
        p.text(620, 540, "$μ_l$ = 0,001 м/мм", size=16)
    else:
        F, pts = mechanism(p, m, 700, 250, mu, back=0.07)
        p.text(620, 480, "$μ_l$ = 0,0008 м/мм", size=16)
    # the crank circle and, for the swinging guide, its two extreme positions
    O, C = pts["O"], pts["C"]
    r = m["l1"] / mu
    p.circle(O, r, GREY, 1, "none")
    if swinging:
        half = math.asin(m["l1"] / m["l0"])
        for s in (-1, 1):
            d = (math.sin(s * half), math.cos(s * half))
            end = (C[0] + d[0] * m["l3"] / mu, C[1] - d[1] * m["l3"] / mu)
            p.stroke(C, end, GREY, 1, dash="3,3")
    l1, l0 = m["l1"], m["l0"]
    ca = math.sqrt(l1 * l1 + l0 * l0 + 2 * l1 * l0 * math.sin(math.radians(PHI)))
    mm = lambda v: num(v / mu, 1).replace(",0", "")
    rows = [
        "1. Масштабный коэффициент длин: $OA$ = %s мм," % mm(l1),
        "      $μ_l = l_{OA}/OA$ = %s м/мм;" % num(mu, 4).rstrip("0"),
        "$OC$ = %s мм, $CB$ = %s мм." % (mm(l0), mm(m["l3"])),
        "2. Отмечаем шарнир $O$ и ниже него на вертикали —",
        "опору кулисы $C$ на расстоянии $OC$.",
        "3. Из точки $O$ под углом $φ_1$ = %s° к оси $x$" % num(PHI, 0),
        "откладываем кривошип $OA$.",
        "4. Кулиса проходит через точки $C$ и $A$: проводим",
        "прямую $CA$ и откладываем на ней $CB$ = %s мм." % mm(m["l3"]),
        "5. Рисуем камень 2 в точке $A$ на кулисе.",
        "6. Измеряем: $φ_3$ = %s°, $CA$ = %s мм," % (deg(m["phi3"]), num(m["s"] / mu, 1)),
        "      $l_{CA} = CA·μ_l$ = %s м." % num(m["s"], 4),
        "Проверка расчётом:",
        "$l_{CA} = \\r{√}(l_{OA}^2 + l_{OC}^2 + 2 l_{OA} l_{OC} \\r{sin} φ_1)$ = %s м,"
        % num(ca, 4),
        "$\\r{tg} φ_3 = (l_{OC} + l_{OA} \\r{sin} φ_1)/(l_{OA} \\r{cos} φ_1)$.",
    ]
    if swinging:
        rows += [
            "Штриховые линии — крайние положения кулисы:",
            "в них $CA$ касается окружности кривошипа ($CA$ ⊥ $OA$).",
        ]
    else:
        rows += [
            "Окружность — траектория точки $A$; так как $OC < OA$,",
            "кулиса проходит все направления — полный оборот.",
        ]
    p.lines(24, 84, rows, limit=568)
    return p


def velocity():
    m = SWING
    p = Page("PlanV_Kulis1", "Построение плана скоростей кулисного механизма", 620)
    mechanism(p, m, 630, 170, 0.002, angles=False)
    p.text(580, 304, "$μ_l$ = 0,002 м/мм", size=16)
    V = Plan((846, 490), MU_V)
    P, a2, a3, b = V.pole, V(m["vA"]), V(m["vA3"]), V(m["vB"])
    action_through(p, a2, a3, 30, 40)
    action_through(p, P, b, 24, 20)
    p.vector(a2, a3, OLIVE)
    p.vector(P, a2, RED)
    p.vector(P, b, GREY, 1)
    p.vector(P, a3, DARK_RED)
    p.dot(P)
    p.later(P, "p, c", dirs=compass_from(6, 13))
    point_label(p, a2, (P, a3), "a_1, a_2")
    p.later(a3, "a_3", dirs=compass_from(-6, 17))
    p.later(b, "b", dirs=compass_from(-16, -11))
    vec_label(p, P, a2, "~v_{A2}", RED, side=-1)
    vec_label(p, P, a3, "~v_{A3}", DARK_RED, side=1, at=0.55)
    vec_label(p, a2, a3, "~v_{A3A2}", OLIVE, side=-1)
    p.text(580, 546, "$μ_v$ = 0,0005 (м/с)/мм", size=16)
    vA3, vr = K.norm(m["vA3"]), K.norm(m["vrel"])
    # v_A3 to five places: from 0,0831 the similarity would give v_B = 0,1027, not 0,1026
    va3, lca, lcb = num(vA3, 5), num(m["s"], 4), num(m["l3"], 2)
    w3 = printed.check("ω3", num(abs(m["w3"])), lambda v, l: v / l, va3, lca)
    p.lines(24, 84, [
        "Точка $A$ кривошипа: $v_{A1} = ω_1 l_{OA}$ = 0,1 м/с, $~v_{A1}$ ⊥ $OA$;",
        "камень 2 связан с кривошипом шарниром: $~v_{A2} = ~v_{A1}$.",
        "$pa_2$ = 200 мм, $μ_v$ = 0,0005 (м/с)/мм.",
        "Точка $A_3$ кулисы, совпадающая с $A$:",
        "      $~v_{A3} = ~v_{A2} + ~v_{A3A2}$, $~v_{A3} = ~v_C + ~v_{A3C}$,",
        "где $~v_C$ = 0; $~v_{A3A2}$ ∥ $CA$ — скольжение вдоль кулисы;",
        "$~v_{A3C}$ ⊥ $CA$ — вращение кулисы вокруг $C$.",
        "Построение: через точку $a_2$ проводим прямую ∥ $CA$,",
        "через полюс $p$ — прямую ⊥ $CA$; их пересечение — $a_3$.",
        "Результаты:",
        "      $v_{A3} = pa_3·μ_v$ = %s м/с," % va3,
        "      $v_{A3A2} = a_2a_3·μ_v$ = %s м/с," % num(vr, 4),
        "      $ω_3 = v_{A3}/l_{CA}$ = %s/%s = %s рад/с," % (va3, lca, w3),
        "$ω_3$ направлена %s." % sense(m["w3"]),
        "Точка $B$ кулисы — по подобию: $pb = pa_3·l_{CB}/l_{CA}$,",
        "$v_B$ = %s м/с (серый вектор)." % printed.check(
            "v_B", num(K.norm(m["vB"]), 4), lambda v, b, a: v * b / a, va3, lcb, lca),
        "Для кулисы, совершающей полный оборот, план",
        "строят так же; меняются только размеры и $φ_3$.",
    ], limit=560)
    return p


def acceleration():
    m = SWING
    p = Page("PlanA_Kulis1", "План ускорений кулисного механизма при $ω_1$ = const", 620)
    mechanism(p, m, 600, 170, 0.002, angles=False)
    p.text(580, 304, "$μ_l$ = 0,002 м/мм", size=16)
    Q = Plan((852, 304), MU_A)
    P, a2 = Q.pole, Q(m["aA"])
    k = Q(K.add(m["aA"], m["ak"]))
    a3 = Q(m["aA3"])
    n = Q(m["anA3C"])
    action_through(p, k, a3, 24, 30)
    action_through(p, n, a3, 24, 30)
    p.vector(P, a2, RED)
    p.vector(a2, k, BLUE)
    p.vector(k, a3, OLIVE)
    p.vector(P, n, PURPLE)
    p.vector(n, a3, PURPLE)
    p.vector(P, a3, DARK_RED)
    p.dot(P)
    p.later(P, "π", dirs=compass_from(6, -11))
    p.later(a2, "a_2", dirs=compass_from(-24, 9))
    p.later(k, "k", dirs=compass_from(4, 13))
    p.later(n, "n", dirs=compass_from(4, 15))
    p.later(a3, "a_3", dirs=compass_from(-26, -15))
    vec_label(p, P, a2, "~a_{A2}", RED, side=-1, at=0.72)
    vec_label(p, a2, k, "~a^к_{A3A2}", BLUE, side=1, at=0.6)
    vec_label(p, k, a3, "~a^r_{A3A2}", OLIVE, side=-1)
    vec_label(p, P, a3, "~a_{A3}", DARK_RED, side=-1, at=0.6)
    p.text(580, 556, "$μ_a$ = 0,0004 (м/с²)/мм", size=16)
    p.text(580, 582, "$πn$ — $~a^n_{A3C}$, $na_3$ — $~a^τ_{A3C}$", size=16, colour=PURPLE)
    ak, an, at = K.norm(m["ak"]), K.norm(m["anA3C"]), K.norm(m["atA3C"])
    w3, vr, lca, lcb = (num(abs(m["w3"])), num(K.norm(m["vrel"]), 4), num(m["s"], 4),
                        num(m["l3"], 2))
    ak_t = printed.check("a^к", num(ak, 4), lambda w, v: 2 * w * v, w3, vr)
    an_t = printed.check("a^n", num(an, 4), lambda w, l: w * w * l, w3, lca)
    at_t, aa3 = num(at, 4), num(K.norm(m["aA3"]), 4)
    p.lines(24, 84, [
        "$~a_{A2} = ~a_{A1}$: $a_{A1} = ω_1^2 l_{OA}$ = 0,1 м/с², от $A$ к $O$ ($πa_2$ = 250 мм).",
        "Точка $A_3$: $~a_{A3} = ~a_{A2} + ~a^к_{A3A2} + ~a^r_{A3A2} = ~a^n_{A3C} + ~a^τ_{A3C}$.",
        "Кориолисово ускорение $a^к_{A3A2} = 2|ω_3| v_{A3A2}$ = %s м/с²;" % ak_t,
        "его направление — вектор $~v_{A3A2}$, повёрнутый на 90°",
        "в сторону вращения $ω_3$ (переносное вращение кулисы).",
        "Относительное $~a^r_{A3A2}$ ∥ $CA$, величина неизвестна.",
        "$a^n_{A3C} = ω_3^2 l_{CA}$ = %s м/с², от $A$ к $C$;" % an_t,
        "$~a^τ_{A3C}$ ⊥ $CA$, величина неизвестна.",
        "Построение: от $a_2$ откладываем $a_2k$ (%s мм)," % plan_mm(ak_t, MU_A),
        "через $k$ — прямую ∥ $CA$; из $π$ — $πn$ ∥ $AC$ (%s мм)," % plan_mm(an_t, MU_A),
        "через $n$ — прямую ⊥ $CA$; их пересечение — $a_3$.",
        "Результаты: $a_{A3} = πa_3·μ_a$ = %s м/с²;" % aa3,
        "      $a^r_{A3A2} = ka_3·μ_a$ = %s м/с²;" % num(K.norm(m["ar"]), 4),
        "      $a^τ_{A3C} = na_3·μ_a$ = %s м/с²;" % at_t,
        "      $ε_3 = a^τ_{A3C}/l_{CA}$ = %s рад/с²," % printed.check(
            "ε3", num(abs(m["e3"])), lambda a, l: a / l, at_t, lca),
        "$ε_3$ направлено %s." % sense(m["e3"]),
        "Ускорение точки $B$ — по подобию: $πb = πa_3·l_{CB}/l_{CA}$,",
        "$a_B$ = %s м/с². Для вращающейся кулисы — так же." % printed.check(
            "a_B", num(K.norm(m["aB"]), 4), lambda a, b, c: a * b / c, aa3, lcb, lca),
    ], limit=560)
    return p


PAGES = [
    lambda: task("PZ_Kulis1", SWING, 0.002, True),
    lambda: task("PZ_Kulis2", TURN, 0.001, False),
    lambda: plan("PlanMechKulis1", SWING, 0.001, True),
    lambda: plan("PlanMechKulis2", TURN, 0.0008, False),
    velocity,
    acceleration,
]
