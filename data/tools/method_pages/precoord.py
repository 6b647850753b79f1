"""Pages PreCoord1..4: the coordinate transformation method (link frames, rotation and
translation matrices, the chain of transformations along the four-bar, a worked example)."""

import math

from decimal import Decimal

import mechs
from mechs import BLUE
from page import DARKRED, FIRST, GREEN, GREY, OLIVE, PURPLE, RED, Page, View, num
import kinematics as kin  # noqa: E402,I100  (from the shared folder that page puts on the path)
import printed  # noqa: E402,I100  (from the shared folder that page puts on the path)

SCRIPT = "precoord.py"
TITLE = "Метод преобразования координат"
N = 4
DEG = 180 / math.pi
X_TEXT_END = 590
W = X_TEXT_END - 20
D = kin.FOUR_BAR
PHI = 40.0
R = kin.four_bar_as_program(PHI)
U, WW = 0.2, 0.08  # the point M of the coupler in the coupler's frame (m)
F1, F2, F3 = math.radians(PHI), R["f2"], R["f3"]
A = R["A"]
M = kin.point_motion(U, WW, F2, R["w2"], R["e2"], A["x"], A["y"], A["vx"], A["vy"], A["ax"],
                     A["ay"])


def dcos(deg):
    return Decimal(repr(math.cos(math.radians(float(deg)))))


def dsin(deg):
    return Decimal(repr(math.sin(math.radians(float(deg)))))


# what the pages print of the example: the coupler's angle and A, and M by (1) from them
F2_T, XA_T, YA_T = num(F2 * DEG, 2), num(A["x"], 4), num(A["y"], 4)
XM_T = printed.derive(lambda x, f: x + Decimal("0.2") * dcos(f) - Decimal("0.08") * dsin(f), 4,
                      XA_T, F2_T)
YM_T = printed.derive(lambda y, f: y + Decimal("0.2") * dsin(f) + Decimal("0.08") * dcos(f), 4,
                      YA_T, F2_T)


def new_page(k):
    return Page("PreCoord%d" % k, TITLE, k, N, SCRIPT)


def eqno(p, y, text):
    p.math(X_TEXT_END - 30, y, text)


def frame(p, origin, angle, length, names, color=GREEN, width=1.5):
    """Axes of a link frame: x along angle, y 90 degrees further (page coordinates)."""
    ex = (math.cos(angle), -math.sin(angle))
    ey = (-math.sin(angle), -math.cos(angle))
    for (ux, uy), name in zip((ex, ey), names):
        tip = (origin[0] + ux * length, origin[1] + uy * length)
        if name is None:
            continue
        p.vector(origin, tip, color, width=width, head=9, half=3)
        if name:
            p.free_label(tip, name, color, 15, dirs=beyond(ux, uy))


def beyond(ux, uy):
    """Compass directions, nearest first, for a label beyond the tip of an axis along (ux, uy)."""
    names = ["E", "SE", "S", "SW", "W", "NW", "N", "NE"]
    k = round((math.atan2(uy, ux) % (2 * math.pi)) / (math.pi / 4)) % 8
    return " ".join(names[(k + d) % 8] for d in (0, 1, -1, 2, -2))


def coupler_plate(p, V):
    """The coupler AB with the point M fixed on it, drawn as a plate A-B-M."""
    Ap, Bp, Mp = V(A["x"], A["y"]), V(R["xb"], R["yb"]), V(M["x"], M["y"])
    p.poly([Ap, Bp, Mp], color="#000000", width=2, fill="#F0F0F0", closed=True)
    p.seg(Ap, Bp)
    return Ap, Bp, Mp


def page1():
    p = new_page(1)
    p.heading(FIRST, "1. Системы координат звеньев")
    y = p.para(FIRST + 24, "С каждым звеном $k$ связывают подвижную систему координат $x_k\\,y_k$: "
               "начало — в шарнире звена, ось $x_k$ — вдоль звена, к следующему шарниру. "
               "Неподвижная система $x_0\\,y_0$ связана со стойкой.", width=W)
    y = p.para(y, "В системе своего звена точка $M$ имеет **постоянные** координаты $(u, w)$: "
               "их дают размеры звена. Положение системы $x_k\\,y_k$ в неподвижной задают "
               "координаты её начала $(x_{0k}, y_{0k})$ и угол $φ_k$ поворота оси $x_k$ "
               "относительно оси $x_0$. Координаты точки в неподвижной системе:", width=W)
    p.math(80, y + 3, "x = x_{0k} + u cos φ_k - w sin φ_k ,")
    p.math(80, y + 29, "y = y_{0k} + u sin φ_k + w cos φ_k .")
    eqno(p, y + 16, "(1)")
    y = p.para(y + 58, "Формула (1) — **поворот** вектора $(u, w)$ на угол $φ_k$ вместе с системой "
               "и **перенос** начала в точку $(x_{0k}, y_{0k})$. Так находят любую точку звена, "
               "когда известно положение звена; программа так находит, например, шарнир $B$ "
               "на конце шатуна ($u = l_2$, $w = 0$).", width=W)
    y = p.para(y, "**Пример:** шатун четырёхзвенника при $φ_1$ = 40°, $φ_2$ = %s°, "
               "$A$ (%s;\u00a0%s) м; $u$ = 0,2 м, $w$ = 0,08 м; по (1) $M$ (%s;\u00a0%s) м." % (
                   F2_T, XA_T, YA_T, XM_T, YM_T), width=W)
    # the figure: the coupler plate, its frame, the fixed frame, u and w of M
    V = View(622, 384, 625)  # μl = 0,0016 м/пикс.
    O = V(0, 0)
    Ap, Bp, Mp = coupler_plate(p, V)
    p.hinge(Ap)
    p.hinge(Bp)
    p.dot(Mp, 3.2)
    p.axes_arrow((O[0] - 6, O[1]), (O[0] + 310, O[1]))
    p.axes_arrow((O[0], O[1] + 6), (O[0], O[1] - 310))
    p.label(O[0] + 300, O[1] + 16, "x_0")
    p.label(O[0] + 8, O[1] - 300, "y_0")
    p.label(O[0] - 16, O[1] + 16, "O")
    frame(p, Ap, F2, 292, ("x_2", None))
    # y2 short enough to stay right of the y0 axis
    frame(p, Ap, F2 + math.pi / 2, 60, ("y_2", None))
    # u along x2 to the foot K, w from K to M
    K = V(A["x"] + U * math.cos(F2), A["y"] + U * math.sin(F2))
    p.seg(K, Mp, color=OLIVE, width=1, dash="4,2")
    for q0, q1, name, dx, dy, t in ((Ap, K, "u", 2, 16, 0.8), (K, Mp, "w", 6, 4, 0.5)):
        m = (q0[0] + (q1[0] - q0[0]) * t, q0[1] + (q1[1] - q0[1]) * t)
        p.label(m[0] + dx, m[1] + dy, name, fill=OLIVE)
    # the origin of the frame in the fixed frame
    p.seg(Ap, (Ap[0], O[1]), color=GREY, width=1, dash="3,2")
    p.seg(Ap, (O[0], Ap[1]), color=GREY, width=1, dash="3,2")
    p.label(Ap[0] - 14, O[1] + 16, "x_{02}", fill=GREY, size=14)
    p.label(O[0] - 34, Ap[1] + 5, "y_{02}", fill=GREY, size=14)
    p.seg(Ap, (Ap[0] + 64, Ap[1]), color=GREY, width=1, dash="3,2")
    p.arc(Ap, 50, 0, F2, RED)
    p.free_label((Ap[0] + 50 * math.cos(F2 / 2), Ap[1] - 50 * math.sin(F2 / 2)), "φ_2", RED,
                 dirs="E NE SE")
    p.free_label(Ap, "A", dirs="SE S SW E")
    p.label(Bp[0] - 4, Bp[1] - 10, "B")
    p.label(Mp[0] - 6, Mp[1] - 10, "M")
    p.rich(700, 436, "$μ_l$ = 0,0016 м/пикс.", size=14)
    p.save()


def page2():
    p = new_page(2)
    p.heading(FIRST, "2. Матрицы поворота и переноса")
    p.line(1, "Поворот вектора $(u, w)$ на угол $φ$ в матричной форме:")
    y = FIRST + 2 * 24 + 16
    p.math(80, y, "\\mat{x' \\\\ y'} = R(φ)\\mat{u \\\\ w} ,\\quad\\quad "
           "R(φ) = \\mat{cos φ & -sin φ \\\\ sin φ & cos φ} .")
    y = p.para(y + 40, "$R(φ)$ — **матрица поворота**; $R^{-1}(φ) = R^T(φ) = R(-φ)$, "
               "$R(φ)R(ψ) = R(φ + ψ)$. Чтобы поворот и перенос выполнялись одним умножением, "
               "вводят **однородные координаты** $(x, y, 1)$ и матрицы 3 × 3 переноса и "
               "поворота:", width=W)
    y += 20
    p.math(40, y, "T(a, b) = \\mat{1 & 0 & a \\\\ 0 & 1 & b \\\\ 0 & 0 & 1} ,\\quad "
           "Q(φ) = \\mat{cos φ & -sin φ & 0 \\\\ sin φ & cos φ & 0 \\\\ 0 & 0 & 1} .")
    y += 72
    p.math(40, y, "\\mat{x \\\\ y \\\\ 1} = T_{0k}\\mat{u \\\\ w \\\\ 1} ,\\quad "
           "T_{0k} = T(x_{0k}, y_{0k})\\,Q(φ_k) = "
           "\\mat{cos φ_k & -sin φ_k & x_{0k} \\\\ sin φ_k & cos φ_k & y_{0k} \\\\ 0 & 0 & 1} .")
    eqno(p, y, "(2)")
    y = p.para(y + 54, "Порядок сомножителей важен: сначала поворот (правый множитель), затем "
               "перенос. Обратная матрица $T^{-1}_{0k}$ переводит координаты из неподвижной "
               "системы в систему звена.", width=W)
    # the figure: (u, w) turned about O through phi2, then carried along OA
    V = View(640, 384, 600)
    O = V(0, 0)
    p.axes_arrow((O[0] - 6, O[1]), (O[0] + 290, O[1]))
    p.axes_arrow((O[0], O[1] + 6), (O[0], O[1] - 310))
    p.label(O[0] + 280, O[1] + 16, "x_0")
    p.label(O[0] + 8, O[1] - 300, "y_0")
    p.label(O[0] - 16, O[1] + 16, "O")
    M0 = V(U, WW)
    rx, ry = U * math.cos(F2) - WW * math.sin(F2), U * math.sin(F2) + WW * math.cos(F2)
    M1 = V(rx, ry)
    Mp = V(M["x"], M["y"])
    Ap = V(A["x"], A["y"])
    p.vector(O, M0, GREY)
    p.label(M0[0] + 6, M0[1] + 6, "(u, w)", fill=GREY, size=15)
    p.vector(O, M1, GREEN)
    r0 = math.hypot(U, WW) * 600
    a0 = math.atan2(WW, U)
    p.arc(O, r0, a0, a0 + F2, GREEN, width=1)
    p.vector(O, Ap, BLUE)
    p.vector(M1, Mp, BLUE)
    p.dot(Mp, 3.2)
    p.poly([Ap, V(R["xb"], R["yb"]), Mp], color="#000000", width=1, dash="4,3", closed=True)
    p.free_label((O[0] + r0 * math.cos(a0 + F2 / 2), O[1] - r0 * math.sin(a0 + F2 / 2)), "φ_2",
                 GREEN, 15, dirs="E NE SE")
    p.free_label(Ap, "A", size=15, dirs="SE E S")
    p.free_label(((M1[0] + Mp[0]) / 2, (M1[1] + Mp[1]) / 2), "перенос", BLUE, 14,
                 dirs="NW W N")
    p.free_label(Mp, "M", size=15, dirs="E NE SE")
    # left of the y axis, level with the tip: between the axis and the vectors there is no room
    p.free_label((O[0], M1[1]), "R(φ_2)(u, w)", GREEN, 15, dirs="W NW SW")
    p.rich(604, 420, "Поворот (зелёный), затем перенос на $\\bar{OA}$ (синий):", size=14)
    p.rich(604, 438, "точка $M$ шатуна из примера стр. 1.", size=14)
    p.save()


def page3():
    p = new_page(3)
    p.heading(FIRST, "3. Цепочка преобразований по механизму")
    y = p.para(FIRST + 24, "Системы четырёхзвенника: 1 — в $O$ вдоль $OA$, 2 — в $A$ вдоль $AB$, "
               "3 — в $B$ вдоль $BC$. Начало системы $k$ ($k ≥ 2$) лежит на оси $x_{k-1}$ "
               "на расстоянии "
               "$l_{k-1}$, поворот — на относительный угол $θ_k = φ_k - φ_{k-1}$; из системы "
               "звена $k$ в неподвижную переходят произведением матриц по цепи звеньев, "
               "$T_{0k} = T_{01}T_{12}…T_{k-1,k}$, где $T_{01} = Q(φ_1)$. Для шатуна:", width=W)
    y += 28
    p.math(24, y, "T_{k-1,k} = \\mat{cos θ_k & -sin θ_k & l_{k-1} \\\\ sin θ_k & cos θ_k & 0 \\\\ "
           "0 & 0 & 1} ,\\quad T_{02} = T_{01}T_{12} = \\mat{cos φ_2 & -sin φ_2 & x_A \\\\ "
           "sin φ_2 & cos φ_2 & y_A \\\\ 0 & 0 & 1} .")
    eqno(p, y, "(3)")
    y = p.para(y + 60, "**Условие замкнутости:** конец звена 3 (в системе 3 — точка $(l_3, 0)$) "
               "совпадает с опорой $C$:", width=W)
    p.math(80, y + 4, "T_{01}T_{12}T_{23}\\,(l_3, 0, 1)^T = (l_0, 0, 1)^T .")
    eqno(p, y + 4, "(4)")
    y = p.para(y + 32, "Первые два уравнения (4) — те же проекции векторного контура, что в "
               "методе векторных контуров; их решают относительно $φ_2$ и $φ_3$, а затем по (3) "
               "находят координаты любой точки шатуна.", width=W)
    # the figure: the four-bar with the three link frames and the relative angles
    V = View(640, 330, 1 / 0.0018)
    pts = mechs.four_bar(p, V, R, D, names=False)
    O, Ap, Bp, C = pts["O"], pts["A"], pts["B"], pts["C"]
    p.free_label(O, "O", dirs="SE S E SW")
    p.label(Bp[0] - 6, Bp[1] - 10, "B")
    p.label(C[0] + 9, C[1] - 6, "C")
    y_tips = []
    for org, ang, nx, ny, lx, ly in ((O, F1, "x_1", "y_1", 34, 36), (Ap, F2, "x_2", "y_2", 80, 36),
                                      (Bp, F3, "x_3", "y_3", 76, 24)):
        frame(p, org, ang, lx, ("", None), color=GREEN)
        frame(p, org, ang + math.pi / 2, ly, ("", None), color=GREEN)
        # the x label to the right of its axis, the y label beyond the tip of its axis
        tx = (org[0] + lx * math.cos(ang) + 12 * math.sin(ang) - 6,
              org[1] - lx * math.sin(ang) + 12 * math.cos(ang) + 6)
        p.label(tx[0], tx[1], nx, fill=GREEN, size=15)
        b = ang + math.pi / 2
        y_tips.append(((org[0] + ly * math.cos(b), org[1] - ly * math.sin(b)), ny, b))
    # relative angles: from the previous link's x axis, drawn on through the joint, to the next
    # theta2 is small: its arc stands far out along the coupler to be seen; theta3's arc passes
    # beyond the short y3 axis
    for org, a0, a1, name, r in ((Ap, F1, F2, "θ_2", 150), (Bp, F2, F3, "θ_3", 40)):
        ext = (org[0] + (r + 12) * math.cos(a0), org[1] - (r + 12) * math.sin(a0))
        p.seg(org, ext, color=GREY, width=1, dash="3,2")
        p.arc(org, r, a0, a1, PURPLE)
    for org, a0, a1, name, r in ((Ap, F1, F2, "θ_2", 150), (Bp, F2, F3, "θ_3", 40)):
        mid = (a0 + a1) / 2
        p.free_label((org[0] + r * math.cos(mid), org[1] - r * math.sin(mid)), name, PURPLE, 15,
                     dirs="SE E S NE")
    p.free_label(Ap, "A", dirs="S SE SW")
    for tip, name, b in y_tips:
        p.free_label(tip, name, GREEN, 15, dirs=beyond(math.cos(b), -math.sin(b)))
    p.rich(604, 384, "$φ_1$ = 40°: $θ_2 = φ_2 - φ_1$ = %s°," % num((F2 - F1) * DEG, 2), size=14)
    p.rich(604, 402, "$θ_3 = φ_3 - φ_2$ = %s°; $μ_l$ = 0,0018 м/пикс." % num((F3 - F2) * DEG, 2),
           size=14)
    p.save()


def cell_text(c):
    """A printed matrix entry; exact 0 and 1 are printed as integers."""
    return "%d" % printed.read(c) if printed.read(c) in (0, 1) else c


def printed_matrix(m, digits=4):
    return [[cell_text(num(v, digits)) for v in row] for row in m]


def mat_text(m):
    return "\\mat{" + " \\\\ ".join(" & ".join(row) for row in m) + "}"


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def page4():
    p = new_page(4)
    p.heading(FIRST, "4. Скорости, ускорения и пример расчёта")
    y = p.para(FIRST + 24, "Дифференцируя (1) по времени ($u$, $w$ постоянны), получаем для точки "
               "звена $k$, где $Δx = x - x_{0k}$, $Δy = y - y_{0k}$, а $v_{x0k}$, $v_{y0k}$, "
               "$a_{x0k}$, "
               "$a_{y0k}$ — проекции скорости и ускорения начала системы звена $k$:", width=W)
    p.math(60, y + 3, "v_x = v_{x0k} - ω_k Δy ,\\quad\\quad v_y = v_{y0k} + ω_k Δx ,")
    p.math(60, y + 29, "a_x = a_{x0k} - ε_k Δy - ω_k^2 Δx ,\\quad a_y = a_{y0k} + ε_k Δx - ω_k^2 Δy .")
    eqno(p, y + 16, "(5)")
    y = p.para(y + 57, "**Пример:** точка $M$ шатуна ($u$ = 0,2 м, $w$ = 0,08 м), $φ_1$ = 40°, "
               "$ω_1$ = 1 рад/с, $ε_1 = 0$; из решения (4): $φ_2$ = %s°, $ω_2$ = %s рад/с, "
               "$ε_2$ = %s рад/с²." % (F2_T, num(R["w2"], 4), num(R["e2"], 4)),
               width=W)
    # the matrices as printed, their product from the printed entries, and M from the product
    th = F2 - F1
    T01 = printed_matrix([[math.cos(F1), -math.sin(F1), 0], [math.sin(F1), math.cos(F1), 0],
                          [0, 0, 1]])
    T12 = printed_matrix([[math.cos(th), -math.sin(th), D["l1"]], [math.sin(th), math.cos(th), 0],
                          [0, 0, 1]])
    T02 = [[printed.derive(lambda *ab: sum(ab[k] * ab[k + 3] for k in range(3)), 4,
                           *(T01[i] + [T12[k][j] for k in range(3)]))
            for j in range(3)] for i in range(3)]
    T02 = [[cell_text(c) for c in row] for row in T02]
    xm, ym = (printed.derive(lambda a, b, c: a * Decimal("0.2") + b * Decimal("0.08") + c, 4,
                             *T02[i]) for i in range(2))
    y += 22
    p.math(20, y, "T_{01}T_{12} = " + mat_text(T01) + "\\," + mat_text(T12) + " = " + mat_text(T02)
           + " ,", size=15)
    y += 62
    p.math(20, y, "\\mat{x_M \\\\ y_M \\\\ 1} = T_{02}\\mat{0,2 \\\\ 0,08 \\\\ 1} = \\mat{" +
           xm + " \\\\ " + ym + " \\\\ 1} м ;\\quad "
           "Δx = %s м, Δy = %s м." % (printed.derive(lambda a, b: a - b, 4, xm, XA_T),
                                      printed.derive(lambda a, b: a - b, 4, ym, YA_T)), size=15)
    y += 50
    p.rich(20, y, "По (5): $v_M$ = (%s; %s) м/с, $a_M$ = (%s; %s) м/с²." % (
        num(M["vx"], 4), num(M["vy"], 4), num(M["ax"], 4), num(M["ay"], 4)), max_x=X_TEXT_END)
    p.para(y + 24, "Повторяя расчёт для всех $φ_1$, получаем траекторию точки $M$ — "
           "**шатунную кривую** (справа).", width=W)
    # the figure: the four-bar with the plate A-B-M, the coupler curve of M and its velocity
    V = View(640, 318, 500)
    curve = []
    for deg in range(0, 361, 3):
        q = kin.four_bar_as_program(deg)
        mm = kin.point_motion(U, WW, q["f2"], 0, 0, q["A"]["x"], q["A"]["y"], 0, 0, 0, 0)
        curve.append(V(mm["x"], mm["y"]))
    p.poly(curve, color=PURPLE, width=1.5, dash="5,3")
    Ap, Bp, Mp = coupler_plate(p, V)
    O, C = V(0, 0), V(D["l0"], 0)
    p.seg(O, Ap)
    p.seg(Bp, C)
    p.ground_hinge(O)
    p.ground_hinge(C)
    p.hinge(Ap)
    p.hinge(Bp)
    p.dot(Mp, 3.2)
    k = 2000.0
    tip = (Mp[0] + M["vx"] * k, Mp[1] - M["vy"] * k)
    p.vector(Mp, tip, DARKRED)
    p.label(tip[0] - 30, tip[1] + 2, "\\bar{v}_M", fill=DARKRED)
    p.label(O[0] - 18, O[1] - 6, "O")
    p.label(Ap[0] - 18, Ap[1] - 4, "A")
    p.label(Bp[0] + 6, Bp[1] - 6, "B")
    p.label(C[0] + 9, C[1] - 6, "C")
    p.label(Mp[0] + 8, Mp[1] + 14, "M")
    p.rich(604, 400, "Шатунная кривая точки $M$ (пунктир);", size=14)
    p.rich(604, 418, "$μ_l$ = 0,002 м/пикс., $\\bar{v}_M$ в масштабе 0,0005 (м/с)/пикс.", size=14)
    p.save()


def main():
    page1()
    page2()
    page3()
    page4()


if __name__ == "__main__":
    main()
