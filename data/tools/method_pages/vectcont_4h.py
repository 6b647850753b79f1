"""Pages VectCont4h1..5: the vector contour method for the four-bar, computed figures."""

import math

import mechs
from mechs import BLUE
from page import DARKRED, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
from plots import Graph
import printed  # noqa: E402,I100  (from the shared folder that page puts on the path)
from texts import MSG_FOURBAR_SINGULAR, MSG_FOURBAR_SIZES

SCRIPT = "vectcont_4h.py"
TITLE = "Метод векторных контуров. Шарнирный четырёхзвенник"
N = 5
D = kin.FOUR_BAR
PHI = 40.0
R = kin.four_bar_as_program(PHI)
DEG = 180 / math.pi
V = View(640, 262, 500)  # mu_l = 0.002 m per pixel
CAPTION1 = "$l_1$ = 0,1 м, $l_2$ = 0,4 м, $l_3$ = 0,3 м, $l_0$ = 0,5 м;"
CAPTION2 = "$φ_1$ = 40°; масштаб $μ_l$ = 0,002 м/пикс."
FIRST4 = 74 + 4 * 24
X_TEXT_END = 586


def new_page(k):
    return Page("VectCont4h%d" % k, TITLE, k, N, SCRIPT)


def caption(p, y=318):
    p.rich(604, y, CAPTION1, size=14)
    p.rich(604, y + 18, CAPTION2, size=14)


def angle_arc(p, c, r, a0, a1, color, label, lx, ly):
    p.seg(c, (c[0] + r + 12, c[1]), color=GREY, width=1, dash="3,2")
    p.arc(c, r, a0, a1, color)
    p.label(lx, ly, label, fill=color)


def contour_figure(p, with_angles=True):
    pts = mechs.four_bar(p, V, R, D)
    O, A, B, C = pts["O"], pts["A"], pts["B"], pts["C"]
    mechs.axes(p, O, 282, 150, down=0)
    # the vectors of the contour, drawn beside the links
    for (s, e, name, dirs) in ((O, A, "\\bar{l}_1", "NW N W"), (A, B, "\\bar{l}_2", "NW N W"),
                               (B, C, "\\bar{l}_3", "E NE SE")):
        a, b = mechs.offset(*mechs.shorten(s, e, 6, 6), 9)
        p.vector(a, b, BLUE)
        p.later(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), name, BLUE, dirs=dirs)
    a, b = mechs.shorten(O, C, 5, 5)
    p.vector((a[0], a[1] + 24), (b[0], b[1] + 24), BLUE)
    p.later(((O[0] + C[0]) / 2, O[1] + 24), "\\bar{l}_0", BLUE, dirs="S SW SE")
    if with_angles:
        angle_arc(p, O, 26, 0, math.radians(PHI), RED, "φ_1", O[0] + 30, O[1] - 8)
        angle_arc(p, A, 34, 0, R["f2"], RED, "φ_2", A[0] + 38, A[1] - 7)
        angle_arc(p, B, 24, 0, R["f3"], RED, "φ_3", B[0] + 28, B[1] + 18)
    return pts


def page1():
    p = new_page(1)
    w = X_TEXT_END - 20
    p.heading(74, "1. Векторный контур механизма и его проекции")
    p.line(1, "Звенья: 0 — стойка, 1 — кривошип $OA$, 2 — шатун $AB$, 3 — коромысло $BC$.")
    p.line(2, "**Дано:** длины $l_1$, $l_2$, $l_3$, $l_0$; движение кривошипа $φ_1$, "
           "$ω_1 = dφ_1/dt$, $ε_1 = dω_1/dt$.")
    p.line(3, "**Найти:** углы $φ_2$, $φ_3$, угловые скорости $ω_2$, $ω_3$, угловые ускорения "
           "$ε_2$, $ε_3$.")
    y = p.para(FIRST4, "Заменим звенья векторами $\\bar{l}_1 = \\bar{OA}$, $\\bar{l}_2 = \\bar{AB}$, "
               "$\\bar{l}_3 = \\bar{BC}$, $\\bar{l}_0 = \\bar{OC}$; они образуют замкнутый контур "
               "$OABC$. **Уравнение замкнутости контура:**", width=w)
    p.math(80, y + 3, "\\bar{l}_1 + \\bar{l}_2 + \\bar{l}_3 = \\bar{l}_0 .")
    p.math(X_TEXT_END - 30, y + 3, "(1)")
    y += 31
    y = p.para(y, "Угол $φ_i$ вектора $\\bar{l}_i$ отсчитывается от оси $x$ против часовой стрелки; "
               "$φ_3$ — угол вектора $\\bar{BC}$, направленного от $B$ к $C$ (так его показывает и "
               "программа). Проекции уравнения (1) на оси $x$ и $y$:", width=w)
    p.math(80, y + 3, "l_1 cos φ_1 + l_2 cos φ_2 + l_3 cos φ_3 = l_0 ,")
    p.math(80, y + 29, "l_1 sin φ_1 + l_2 sin φ_2 + l_3 sin φ_3 = 0 .")
    p.math(X_TEXT_END - 30, y + 16, "(2)")
    y += 59
    y = p.para(y, "Два уравнения (2) связывают два неизвестных угла $φ_2$, $φ_3$ с обобщённой "
               "координатой $φ_1$: механизм имеет одну степень свободы, $W$ = 1.", width=w)
    contour_figure(p)
    caption(p, 334)
    p.save()


def page2():
    p = new_page(2)
    w = X_TEXT_END - 20
    p.heading(74, "2. Положения звеньев")
    p.line(1, "Шарнир $A$: $x_A = l_1 cos φ_1$, $y_A = l_1 sin φ_1$. Диагональ $AC$ делит контур (1) "
           "на два:")
    p.math(80, 74 + 2 * 24 + 2, "\\bar{l}_1 + \\bar{l}_{AC} = \\bar{l}_0 ,\\quad\\quad "
           "\\bar{l}_2 + \\bar{l}_3 = \\bar{l}_{AC} .")
    p.line(3, "Из первого контура — длина и направление (угол $β$) диагонали:", )
    y = 74 + 4 * 24 + 4
    p.math(80, y, "l_{AC} = \\sqrt{(l_0 - x_A)^2 + y_A^2} ,\\quad cos β = (l_0 - x_A)/l_{AC} ,"
           "\\quad sin β = -y_A/l_{AC} .")
    y = p.para(y + 26, "Из второго — треугольник $ABC$ со сторонами $l_2$, $l_3$, $l_{AC}$: "
               "проекция $u = AK$ стороны $AB$ на $AC$ и высота $h = KB$ ($K$ — её основание):",
               width=w)
    p.math(80, y + 12, "u = \\frac{l_{AC}^2 + l_2^2 - l_3^2}{2 l_{AC}} ,\\quad\\quad "
           "h = ±\\sqrt{l_2^2 - u^2} .")
    y += 48
    y = p.para(y, "Знак $h$ — вариант сборки: при $h > 0$ точка $B$ лежит слева от направления "
               "$AC$ (как на рисунке). Координаты точки $B$ и углы звеньев (по знакам синуса и "
               "косинуса угол находится однозначно):", width=w)
    p.math(80, y + 2, "x_B = x_A + u cos β - h sin β ,\\quad\\quad y_B = y_A + u sin β + h cos β ;")
    p.math(80, y + 28, "cos φ_2 = (x_B - x_A)/l_2 ,\\quad sin φ_2 = (y_B - y_A)/l_2 ;")
    p.math(80, y + 54, "cos φ_3 = (l_0 - x_B)/l_3 ,\\quad sin φ_3 = -y_B/l_3 .")
    note = ("**Условия сборки.** Треугольник $ABC$ существует, если $|l_2 - l_3| ≤ l_{AC} ≤ l_2 + l_3$; "
            "иначе $h^2 < 0$, и программа сообщает «" + MSG_FOURBAR_SIZES + "». Кривошип "
            "проворачивается, если $l_0 + l_1 ≤ l_2 + l_3$ и $l_0 - l_1 ≥ |l_2 - l_3|$.")
    p.para(364, note, x=604, width=335, pitch=18, size=15)
    # the figure: the same position, the diagonal, the foot of the height and the angle beta
    pts = mechs.four_bar(p, V, R, D)
    O, A, B, C = pts["O"], pts["A"], pts["B"], pts["C"]
    mechs.axes(p, O, 282, 150)
    p.seg(A, C, color=OLIVE, width=1.5, dash="6,3")
    K = V(R["A"]["x"] + R["u"] * math.cos(R["beta"]), R["A"]["y"] + R["u"] * math.sin(R["beta"]))
    p.seg(B, K, color=OLIVE, width=1.5, dash="6,3")
    ux, uy = mechs.unit(K, A)
    vx, vy = mechs.unit(K, B)
    q = 7
    p.poly([(K[0] + ux * q, K[1] + uy * q), (K[0] + ux * q + vx * q, K[1] + uy * q + vy * q),
            (K[0] + vx * q, K[1] + vy * q)], color=OLIVE, width=1)
    p.dot(K, 2.2, OLIVE)
    p.label(K[0] - 21, K[1] - 10, "K", fill=OLIVE)
    # a dimension line for u below AC and below the x axis, from A to the foot K
    d0, d1 = mechs.offset(A, K, -36)
    p.seg(d0, d1, color=OLIVE, width=1)
    for q0 in (A, K):
        t0, t1 = mechs.offset(q0, (q0[0] + (K[0] - A[0]), q0[1] + (K[1] - A[1])), -7)
        t2, _ = mechs.offset(q0, (q0[0] + (K[0] - A[0]), q0[1] + (K[1] - A[1])), -41)
        p.seg(t0, t2, color=OLIVE, width=1)
    m = ((d0[0] + d1[0]) / 2, (d0[1] + d1[1]) / 2)
    p.label(m[0] - 4, m[1] + 16, "u", fill=OLIVE)
    p.label(K[0] + 9, K[1] - 7, "l_{AC}", fill=OLIVE)
    m = ((B[0] + K[0]) / 2, (B[1] + K[1]) / 2)
    p.label(m[0] - 16, m[1] + 4, "h", fill=OLIVE)
    p.seg(A, (A[0] + 112, A[1]), color=GREY, width=1, dash="3,2")
    p.arc(A, 104, 0, R["beta"], RED)
    p.label(A[0] + 108, A[1] - 7, "β", fill=RED)
    caption(p)
    p.save()


def velocity_scale():
    return 1000.0  # pixels per m/s: mu_v = 0.001 (m/s) per pixel


def page3():
    p = new_page(3)
    w = X_TEXT_END - 20
    p.heading(74, "3. Скорости: первая производная уравнений (2)")
    p.line(1, "Дифференцируем (2) по времени; длины постоянны, $dφ_i/dt = ω_i$:")
    y = 74 + 2 * 24 + 3
    p.math(80, y, "-l_1ω_1 sin φ_1 - l_2ω_2 sin φ_2 - l_3ω_3 sin φ_3 = 0 ,")
    p.math(80, y + 26, "l_1ω_1 cos φ_1 + l_2ω_2 cos φ_2 + l_3ω_3 cos φ_3 = 0 .")
    p.math(X_TEXT_END - 30, y + 13, "(3)")
    y = p.para(y + 54, "Система (3) линейна относительно $ω_2$, $ω_3$. Умножим первое уравнение на "
               "$cos φ_3$, второе на $sin φ_3$ и сложим — $ω_3$ исключается (проекция на "
               "направление звена 3); так же с $φ_2$ исключается $ω_2$:", width=w)
    p.math(80, y + 12, "ω_2 = -ω_1\\,\\frac{l_1 sin(φ_1 - φ_3)}{l_2 sin(φ_2 - φ_3)} ,\\quad\\quad "
           "ω_3 = -ω_1\\,\\frac{l_1 sin(φ_1 - φ_2)}{l_3 sin(φ_3 - φ_2)} .")
    y += 50
    y = p.para(y, "Знак «+» у $ω$ — вращение против часовой стрелки. Векторная форма (3) — производная "
               "уравнения (1): $\\bar{v}_A + \\bar{v}_{BA} - \\bar{v}_B = 0$, т. е. "
               "$\\bar{v}_B = \\bar{v}_A + \\bar{v}_{BA}$ — уравнение плана скоростей; "
               "$v_A = ω_1 l_1$ ⊥ $OA$, $v_{BA} = |ω_2| l_2$ ⊥ $AB$, $v_B = |ω_3| l_3$ ⊥ $BC$.",
               width=w)
    y = p.para(y, "Если $sin(φ_2 - φ_3) = 0$ (шатун и коромысло на одной прямой), определитель "
               "системы (3) равен нулю и скорости не определены; программа сообщает "
               "«" + MSG_FOURBAR_SINGULAR + "».", width=w)
    # the mechanism a little smaller than on the other pages: the plan's inset stands beside it
    V3 = View(600, 250, 430)
    pts = mechs.four_bar(p, V3, R, D, a_label="SE S E")
    A, B = pts["A"], pts["B"]
    k = velocity_scale()
    a_ = V3.vec(A, R["A"]["vx"], R["A"]["vy"], k)
    b_ = V3.vec(B, R["B"]["vx"], R["B"]["vy"], k)
    p.vector(A, a_, RED)
    p.vector(B, b_, DARKRED, head=8)
    p.later(a_, "\\bar{v}_A", RED, dirs="W SW NW E")
    p.free_label(b_, "\\bar{v}_B", DARKRED, dirs="W NW SW N")
    # the velocity plan from the pole p
    P = (712, 434)
    a = V.vec(P, R["A"]["vx"], R["A"]["vy"], k)
    b = V.vec(P, R["B"]["vx"], R["B"]["vy"], k)
    p.vector(a, b, OLIVE, head=9)
    p.vector(P, a, RED)
    p.vector(P, b, DARKRED, head=8)
    p.dot(P, 2.2)
    p.label(P[0] + 5, P[1] + 4, "p")
    p.label(a[0] - 14, a[1] - 2, "a", fill=RED)
    p.label(b[0] - 4, b[1] + 16, "b", fill=DARKRED)
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    p.label(m[0] - 44, m[1] - 4, "\\bar{v}_{BA}", fill=OLIVE)
    p.label(m[0] + 17, m[1] - 5, "\\bar{v}_A", fill=RED)
    # pb is about 11 px: the corner at the pole enlarged five times
    mechs.plan_inset(p, (830, 140, 935, 300), P, (918, 164), 5,
                     [(P, a, RED), (a, b, OLIVE), (P, b, DARKRED)],
                     [(P, "p", "#000000", "NE E N"), (b, "b", DARKRED, "S SW SE")],
                     ["в 5 раз крупнее,", "$μ_v$ = 0,0002", "(м/с)/пикс."], dots=[P])
    p.rich(604, 320, "Положение и размеры — как на стр. 1.", size=14)
    for i, t in enumerate((
            "$ω_1$ = 1 рад/с:",
            "$ω_2$ = %s рад/с," % num(R["w2"], 4),
            "$ω_3$ = %s рад/с;" % num(R["w3"], 4),
            "$v_A$ = 0,100 м/с,",
            "$v_B$ = %s м/с;" % num(math.hypot(R["B"]["vx"], R["B"]["vy"]), 4),
            "план скоростей:",
            "$μ_v$ = 0,001 (м/с)/пикс.")):
        p.rich(780, 348 + 17 * i, t, size=14)
    p.save()


def acc_scale():
    return 800.0  # pixels per m/s^2: mu_a = 0.00125 (m/s^2) per pixel


def page4():
    p = new_page(4)
    w = X_TEXT_END - 20
    p.heading(74, "4. Ускорения: вторая производная")
    p.line(1, "Дифференцируем (3) по времени; $dω_i/dt = ε_i$:")
    y = 74 + 2 * 24 + 3
    p.math(80, y + 3, "\\sum_{i=1}^{3} (l_iε_i sin φ_i + l_iω_i^2 cos φ_i) = 0 ,")
    p.math(80, y + 33, "\\sum_{i=1}^{3} (l_iε_i cos φ_i - l_iω_i^2 sin φ_i) = 0 .")
    p.math(X_TEXT_END - 30, y + 18, "(4)")
    y = p.para(y + 60, "Члены $l_iω_i^2$ — нормальные ускорения (вдоль звеньев, к центру "
               "вращения звена), $l_iε_i$ — касательные (перпендикулярно звеньям). В векторной "
               "форме (4) — уравнение плана ускорений:", width=w)
    p.math(80, y + 2, "\\bar{a}_B = \\bar{a}_A + \\bar{a}^n_{BA} + \\bar{a}^τ_{BA} = "
           "\\bar{a}^n_{BC} + \\bar{a}^τ_{BC} ,\\quad a^n_{BA} = ω_2^2 l_2 ,\\; a^τ_{BA} = |ε_2| l_2 .")
    y = p.para(y + 28, "Проецируя (4) на направления звеньев 3 и 2, как для скоростей:", width=w)
    p.math(50, y + 12, "ε_2 = \\frac{l_1ε_1 sin(φ_3 - φ_1) - l_1ω_1^2 cos(φ_1 - φ_3) - "
           "l_2ω_2^2 cos(φ_2 - φ_3) - l_3ω_3^2}{l_2 sin(φ_2 - φ_3)} ,")
    p.math(50, y + 62, "ε_3 = \\frac{l_1ω_1^2 cos(φ_1 - φ_2) + l_2ω_2^2 + l_3ω_3^2 cos(φ_3 - φ_2) "
           "- l_1ε_1 sin(φ_2 - φ_1)}{l_3 sin(φ_2 - φ_3)} .")
    y += 100
    y = p.para(y, "Определитель тот же, что у системы (3). При $ω_1$ = const ($ε_1 = 0$) члены с "
               "$ε_1$ выпадают. Ускорение точки $B$: $a_B = l_3 \\sqrt{ε_3^2 + ω_3^4}$.", width=w,
               pitch=26)  # the radical's bar a pixel clear of the line above
    pts = mechs.four_bar(p, V, R, D)
    A, B = pts["A"], pts["B"]
    k = acc_scale()
    tipB = V.vec(B, R["B"]["ax"], R["B"]["ay"], k)
    p.vector(B, tipB, DARKRED)
    p.label(tipB[0] - 10, tipB[1] + 18, "\\bar{a}_B", fill=DARKRED)
    # the acceleration plan from the pole pi
    P = (726, 344)
    a = V.vec(P, R["A"]["ax"], R["A"]["ay"], k)
    b = V.vec(P, R["B"]["ax"], R["B"]["ay"], k)
    f2 = R["f2"]
    nba = 0.4 * R["w2"] ** 2
    n2 = (a[0] - nba * math.cos(f2) * k, a[1] + nba * math.sin(f2) * k)
    p.vector(P, a, RED)
    p.vector(a, n2, GREEN, head=9)
    p.vector(n2, b, GREEN, head=9)
    p.vector(P, b, DARKRED)
    p.dot(P, 2.2)
    p.free_label(P, "π", dirs="NE E N")
    p.free_label(a, "a", RED, dirs="SE S E")
    p.free_label(b, "b", DARKRED, dirs="W NW SW")
    p.free_label(n2, "n_{BA}", GREEN, dirs="S SE SW")
    p.free_label(((n2[0] + b[0]) / 2, (n2[1] + b[1]) / 2), "\\bar{a}^τ_{BA}", GREEN,
                 dirs="W SW NW")
    p.rich(604, 320, "Положение и размеры — как на стр. 1.", size=14)
    for i, t in enumerate((
            "$ω_1$ = 1 рад/с, $ε_1$ = 0:",
            "$ε_2$ = %s рад/с²," % num(R["e2"], 4),
            "$ε_3$ = %s рад/с²;" % num(R["e3"], 4),
            "$a_A$ = 0,100 м/с²,",
            "$a_B$ = %s м/с²;" % num(math.hypot(R["B"]["ax"], R["B"]["ay"]), 4),
            "$a^n_{BC}$ = %s м/с² ≈ 0;" % num(0.3 * R["w3"] ** 2, 5),
            "$μ_a$ = 0,00125 (м/с²)/пикс.")):
        p.rich(752, 343 + 18 * i, t, size=14)
    p.save()


def example_texts(digits=5):
    """The example of page 5 as printed: A from the exact data, every later value from the
    printed ones by the formulas of page 3 (the lengths to digits places, β to three, the other
    angles to two), so that the differences of nearly equal lengths keep their last digit."""
    l1, l2, l3, l0 = D["l1"], D["l2"], D["l3"], D["l0"]
    A = R["A"]
    t = dict(xa=num(A["x"], digits), ya=num(A["y"], digits))

    def f(formula, k, *keys):
        return printed.derive(lambda *v: formula(*map(float, v)), k, *(t[q] for q in keys))

    t["H"] = f(lambda xa, ya: math.hypot(xa - l0, ya), digits, "xa", "ya")
    t["beta"] = f(lambda ya, H: math.degrees(math.asin(-ya / H)), 3, "ya", "H")
    t["u"] = f(lambda H: (H * H + l2 * l2 - l3 * l3) * 0.5 / H, digits, "H")
    t["h"] = f(lambda u: math.sqrt(l2 * l2 - u * u), digits, "u")
    t["xb"] = f(lambda u, b, xa, h: u * math.cos(math.radians(b)) + xa -
                h * math.sin(math.radians(b)), digits, "u", "beta", "xa", "h")
    t["yb"] = f(lambda u, b, ya, h: u * math.sin(math.radians(b)) + ya +
                h * math.cos(math.radians(b)), digits, "u", "beta", "ya", "h")
    t["f2"] = f(lambda xb, yb, xa, ya: math.degrees(math.atan2(yb - ya, xb - xa)), 2,
                "xb", "yb", "xa", "ya")
    # φ2 reads the same by its cosine and by its sine; φ3, near −90°, is read by its cosine
    # (its sine there magnifies the last digit of y_B tenfold), the sign from y_B
    assert f(lambda xb, xa: math.degrees(math.acos((xb - xa) / l2)), 2, "xb", "xa") == \
        f(lambda yb, ya: math.degrees(math.asin((yb - ya) / l2)), 2, "yb", "ya") == t["f2"]
    t["f3"] = f(lambda xb, yb: -math.degrees(math.acos((l0 - xb) / l3)), 2, "xb", "yb")
    t["f3+"] = f(lambda f3: f3 + 360, 2, "f3")
    # the velocities and accelerations from the printed angles (ω1 = 1, ε1 = 0 exactly)
    va = (-l1 * math.sin(math.radians(PHI)), l1 * math.cos(math.radians(PHI)))
    aa = (-l1 * math.cos(math.radians(PHI)), -l1 * math.sin(math.radians(PHI)))

    def trig(f2, f3):
        f2, f3 = math.radians(f2), math.radians(f3)
        s2, c2, s3, c3 = math.sin(f2), math.cos(f2), math.sin(f3), math.cos(f3)
        return s2, c2, s3, c3, l2 * s2 * l3 * c3 - l3 * s3 * l2 * c2

    def omegas(f2, f3):
        s2, c2, s3, c3, det = trig(f2, f3)
        return (l3 * (va[0] * c3 + va[1] * s3) / det, -l2 * (va[1] * s2 + va[0] * c2) / det)

    def epsilons(f2, f3, w2, w3):
        s2, c2, s3, c3, det = trig(f2, f3)
        P = aa[0] - l2 * w2 * w2 * c2 - l3 * w3 * w3 * c3
        Q = -aa[1] + l2 * w2 * w2 * s2 + l3 * w3 * w3 * s3
        return ((P * l3 * c3 - l3 * s3 * Q) / det, (l2 * s2 * Q - P * l2 * c2) / det)

    t["w2"] = f(lambda a, b: omegas(a, b)[0], 4, "f2", "f3")
    t["w3"] = f(lambda a, b: omegas(a, b)[1], 4, "f2", "f3")
    t["e2"] = f(lambda a, b, c, d: epsilons(a, b, c, d)[0], 4, "f2", "f3", "w2", "w3")
    t["e3"] = f(lambda a, b, c, d: epsilons(a, b, c, d)[1], 4, "f2", "f3", "w2", "w3")
    return t


def page5():
    p = new_page(5)
    w = 440
    p.heading(74, "5. Пример расчёта и функции положения")
    p.line(1, "$φ_1$ = 40°, $ω_1$ = 1 рад/с, $ε_1$ = 0 (размеры — стр. 1):")
    t = example_texts()
    rows = [
        "$x_A$ = %s м, $y_A$ = %s м;" % (t["xa"], t["ya"]),
        "$l_{AC}$ = %s м, $β$ = %s°;" % (t["H"], t["beta"]),
        "$u$ = %s м, $h$ = %s м;" % (t["u"], t["h"]),
        "$x_B$ = %s м, $y_B$ = %s м;" % (t["xb"], t["yb"]),
        "$φ_2$ = %s°, $φ_3$ = %s° (= %s°, по $cos φ_3$);" % (t["f2"], t["f3"], t["f3+"]),
        "$ω_2$ = %s рад/с, $ω_3$ = %s рад/с;" % (t["w2"], t["w3"]),
        "$ε_2$ = %s рад/с², $ε_3$ = %s рад/с²." % (t["e2"], t["e3"]),
    ]
    for i, t in enumerate(rows):
        p.line(2 + i, t, x=40)
    # the residual of the loop equations (2) at the computed angles, unrounded
    f1, f2, f3 = math.radians(PHI), R["f2"], R["f3"]
    res = max(abs(D["l1"] * math.cos(f1) + D["l2"] * math.cos(f2) + D["l3"] * math.cos(f3) -
                  D["l0"]),
              abs(D["l1"] * math.sin(f1) + D["l2"] * math.sin(f2) + D["l3"] * math.sin(f3)))
    assert res < 1e-15, res
    y = p.para(74 + 9 * 24, "**Проверка:** подстановка $φ_2$, $φ_3$ в (2) при расчёте без "
               "округления даёт невязку меньше $10^{-15}$ м; $ω$ и $ε$ совпадают с планами "
               "скоростей и ускорений (стр. 3, 4).",
               width=w)
    y = p.para(y, "Повторяя расчёт для $φ_1$ от 0 до 360°, получаем функции положения, скоростей и "
               "ускорений коромысла (справа). Так программа рассчитывает механизм при "
               "проворачивании кривошипа.", width=w)
    xs = list(range(0, 361, 2))
    res = [kin.four_bar_as_program(x) for x in xs]
    f3 = [(r["f3"] * DEG) % 360 for r in res]
    g = Graph(p, 530, 78, 360, 110, (0, 360), (270, 330))
    g.axes("φ_1", "φ_3, °", RED, yticks=(280, 300, 320), ytick_digits=0, ylabel_dx=8)
    g.curve(xs, f3, RED)
    g.mark(PHI, (R["f3"] * DEG) % 360, RED)
    g2 = Graph(p, 530, 245, 360, 170, (0, 360), (-0.55, 0.55))
    g2.axes("φ_1", "ω_3, рад/с;\\;\\c{#800080}{ε_3, рад/с^2}", DARKRED,
            yticks=(-0.4, -0.2, 0.2, 0.4), ytick_digits=1, xtick_labels=True)
    g2.curve(xs, [r["w3"] for r in res], DARKRED)
    g2.curve(xs, [r["e3"] for r in res], PURPLE)
    g2.mark(PHI, R["w3"], DARKRED)
    g2.mark(PHI, R["e3"], PURPLE)
    p.save()


def main():
    page1()
    page2()
    page3()
    page4()
    page5()


if __name__ == "__main__":
    main()
