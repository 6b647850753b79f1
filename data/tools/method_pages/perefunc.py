"""Pages PereFunc1 and PereFunc2: transfer functions and the transfer ratio of the slider-crank
that the transfer-function window animates (crank 50, rod 150, offset 0, in pixels)."""

import math

from page import DARKRED, FIRST, GREEN, GREY, OLIVE, RED, Page, num
from plots import Graph
from texts import (ANIMATION, CONTINUE, PREVIOUS, W_CAPTION_FUNC, W_CAPTION_RATIO, W_EXIT,
                   W_START, W_STOP)

SCRIPT = "perefunc.py"
TITLE = "Передаточные функции, передаточное отношение"
L1, L2 = 50.0, 150.0  # the window's crank and rod, pixels
LAM = L1 / L2
DEG = 180 / math.pi
X_TEXT_END = 598
W = X_TEXT_END - 20
PHI_SHOWN = 60.0  # the crank angle of the drawn mechanism


def rod_angle(f):
    return math.asin(LAM * math.sin(f))


def S(f):
    """Travel of the slider from its lowest position, crank angle f from the lowest position."""
    return L1 * (1 - math.cos(f)) - L2 * (1 - math.cos(rod_angle(f)))


def S1(f):
    f2 = rod_angle(f)
    return L1 * math.sin(f - f2) / math.cos(f2)


def i21(f):
    return LAM * math.cos(f) / math.cos(rod_angle(f))


def _check():
    h = 1e-6
    for d in range(0, 360, 7):
        f = math.radians(d)
        assert abs((S(f + h) - S(f - h)) / (2 * h) - S1(f)) < 1e-5
        assert abs((rod_angle(f + h) - rod_angle(f - h)) / (2 * h) - i21(f)) < 1e-6
    assert abs(S(math.pi) - 2 * L1) < 1e-12


_check()


def vertical_mechanism(p, O, f, k, show_phi2=False):
    """The slider-crank standing upright as in the window: the guide runs up from O, the crank
    angle f is counted from the downward direction, counter-clockwise; k pixels per pixel."""
    f2 = rod_angle(f)
    A = (O[0] + L1 * math.sin(f) * k, O[1] + L1 * math.cos(f) * k)
    xb = -L1 * math.cos(f) + L2 * math.cos(f2)
    B = (O[0], O[1] - xb * k)
    p.seg((O[0], O[1] + 8), (O[0], O[1] - 215 * k), color=OLIVE, width=1, dash="8,3,2,3")
    p.guide((O[0] + 12 * k + 2, O[1] - 80 * k), (O[0] + 12 * k + 2, O[1] - 215 * k), (1, 0))
    p.seg(O, A)
    p.slider_joint(B, math.pi / 2, 20 * k, 12 * k, links=(A,))
    p.ground_hinge(O)
    p.hinge(A)
    p.label(O[0] - 20, O[1] + 2, "O")
    p.label(A[0] + 7, A[1] + 6, "A")
    p.label(B[0] - 27, B[1] - 10, "B")
    # the crank angle from the downward direction
    p.seg(O, (O[0], O[1] + 34), color=GREY, width=1, dash="3,2")
    p.arc(O, 26, -math.pi / 2, -math.pi / 2 + f, GREEN)
    p.label(O[0] + 14, O[1] + 36, "φ_1", fill=GREEN)
    if show_phi2:
        p.arc(B, 40, math.pi * 3 / 2, math.pi * 3 / 2 + f2, RED)
        end = 3 * math.pi / 2 + f2
        p.free_label((B[0] + 40 * math.cos(end), B[1] - 40 * math.sin(end)), "φ_2", RED,
                     dirs="SE E S")
    return A, B, xb


def page1():
    p = Page("PereFunc1", TITLE, 1, 2, SCRIPT)
    p.heading(FIRST, "1. Функция положения и аналог скорости ползуна")
    y = p.para(FIRST + 24, "**Функция положения** ползуна $S(φ_1)$ — зависимость его "
               "перемещения от обобщённой координаты $φ_1$ (а не от времени); её производная "
               "$S'$ — **первая передаточная функция** (аналог скорости), $S''$ — аналог "
               "ускорения:", width=W)
    p.math(60, y + 12, "S' = \\frac{dS}{dφ_1} ,\\quad S'' = \\frac{d^2S}{dφ_1^2} ;\\quad\\quad "
           "v = S'ω_1 ,\\quad a = S''ω_1^2 + S'ε_1 .")
    y = p.para(y + 48, "Аналоги зависят только от размеров и положения механизма. Для "
               "центрального механизма ($e = 0$, $λ = l_1/l_2$), $φ_1$ — от положения "
               "кривошипа, при котором ползун внизу, $φ_2$ — угол шатуна с направляющей:", width=W)
    p.math(60, y + 12, "sin φ_2 = λ sin φ_1 ,\\quad S = l_1(1 - cos φ_1) - l_2(1 - cos φ_2) ,\\quad "
           "S' = l_1\\frac{sin(φ_1 - φ_2)}{cos φ_2} .")
    y = p.para(y + 48, "**В программе.** Выберите в строке меню «" + ANIMATION + "»: откроется "
               "окно «" + W_CAPTION_FUNC + "» с таким механизмом ($l_1$ = 50, $l_2$ = 150 "
               "пикселей, $e = 0$). «" + W_START + "» поворачивает кривошип на оборот "
               "(91 положение через 4°) и строит графики $S$ (пикс.) и $S'$ (пикс./рад), как "
               "справа; «" + W_STOP + "» прерывает построение, «" + W_EXIT + "» возвращает "
               "сюда, «" + CONTINUE + "» — стр. 2.", width=W)
    # the figure: the upright mechanism at the window's scale, the S axis level with the
    # slider's lowest position (as in the window), so B projects onto the S curve horizontally
    O = (640, 336)
    f = math.radians(PHI_SHOWN)
    A, B, xb = vertical_mechanism(p, O, f, 1.0)
    xs = list(range(0, 361, 3))
    base = O[1] - (L2 - L1)
    g = Graph(p, 708, base - 110, 206, 110, (0, 360), (0, 110))
    g.axes("φ_1", "S, пикс.", OLIVE, xticks=(90, 180, 270, 360), yticks=(50, 100),
           ytick_digits=0, xtick_labels=False)
    g.curve(xs, [S(math.radians(x)) for x in xs], OLIVE)
    g2 = Graph(p, 708, 296, 206, 120, (0, 360), (-60, 60))
    # the S' label right of the projection line from the slider
    g2.axes("φ_1", "S', пикс./рад", RED, xticks=(90, 180, 270, 360), yticks=(-50, 50),
            ytick_digits=0, ylabel_dx=40)
    g2.curve(xs, [S1(math.radians(x)) for x in xs], RED)
    # the projection of the slider onto both curves, as the window draws it
    q1 = g.px(PHI_SHOWN, S(f))
    q2 = g2.px(PHI_SHOWN, S1(f))
    p.poly([B, q1, q2], color=OLIVE, width=1, dash="6,2,2,2")
    g.mark(PHI_SHOWN, S(f), OLIVE)
    g2.mark(PHI_SHOWN, S1(f), RED)
    p.rich(604, 446, "$φ_1$ = 60°: $S$ = %s пикс., $S'$ = %s пикс./рад." % (
        num(S(f), 1), num(S1(f), 1)), size=14)
    p.save()


def page2():
    p = Page("PereFunc2", TITLE, 2, 2, SCRIPT)
    p.heading(FIRST, "2. Передаточное отношение")
    y = p.para(FIRST + 24, "**Передаточное отношение** — отношение угловых скоростей двух звеньев. "
               "Для шатуна 2 и кривошипа 1 оно равно аналогу угловой скорости шатуна:", width=W)
    p.math(60, y + 12, "i_{21} = \\frac{ω_2}{ω_1} = \\frac{dφ_2}{dφ_1} ;\\quad\\quad ω_2 = i_{21}ω_1 ,"
           "\\quad ε_2 = \\frac{di_{21}}{dφ_1}ω_1^2 + i_{21}ε_1 .")
    y = p.para(y + 48, "Для механизма стр. 1 ($sin φ_2 = λ sin φ_1$) дифференцируем по $φ_1$:", width=W)
    p.math(60, y + 12, "φ_2 = arcsin(λ sin φ_1) ,\\quad\\quad "
           "i_{21} = \\frac{λ cos φ_1}{\\sqrt{1 - λ^2 sin^2φ_1}} .")
    y = p.para(y + 48, "При $φ_1 = 0$ (ползун внизу) $i_{21} = λ$, при $φ_1 = 180°$, "
               "$i_{21} = -λ$; "
               "при $φ_1 = 90°$ и 270°, $i_{21} = 0$ — угол шатуна здесь наибольший по модулю: "
               "$|φ_2|_{max} = arcsin λ$ = %s° при $λ$ = 1/3." % num(math.asin(LAM) * DEG, 2),
               width=W)
    y = p.para(y, "**В программе.** «" + ANIMATION + "» открывает окно «" + W_CAPTION_RATIO + "»; "
               "после «" + W_START + "» верхний график — угол шатуна $φ_2$ (2 пикселя на градус; "
               "дуга у ползуна показывает $φ_2$ от направляющей), нижний — $i_{21}$ "
               "(150 пикселей на единицу), т. е. угловая скорость шатуна при $ω_1$ = 1 рад/с. "
               "«" + W_EXIT + "» возвращает к этой странице, «" + PREVIOUS + "» — стр. 1.",
               width=W)
    O = (640, 336)
    f = math.radians(PHI_SHOWN)
    vertical_mechanism(p, O, f, 1.0, show_phi2=True)
    xs = list(range(0, 361, 3))
    g = Graph(p, 708, 84, 206, 120, (0, 360), (-24, 24))
    g.axes("φ_1", "φ_2, °", GREEN, xticks=(90, 180, 270, 360), yticks=(-20, -10, 10, 20),
           ytick_digits=0)
    g.curve(xs, [rod_angle(math.radians(x)) * DEG for x in xs], GREEN)
    g.mark(PHI_SHOWN, rod_angle(f) * DEG, GREEN)
    g2 = Graph(p, 708, 262, 206, 140, (0, 360), (-0.4, 0.4))
    g2.axes("φ_1", "i_{21}", RED, xticks=(90, 180, 270, 360), yticks=(-0.3, 0.3), ytick_digits=1)
    g2.curve(xs, [i21(math.radians(x)) for x in xs], RED)
    g2.mark(PHI_SHOWN, i21(f), RED)
    p.rich(604, 446, "$φ_1$ = 60°: $φ_2$ = %s°, $i_{21}$ = %s; $λ$ = 1/3." % (
        num(rod_angle(f) * DEG, 2), num(i21(f), 4)), size=14)
    p.save()


def main():
    page1()
    page2()


if __name__ == "__main__":
    main()
