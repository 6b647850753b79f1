"""What the viewer pages share: number formatting, the mapping of metres and plan units to the
page, and the drawings of the five mechanisms and their plans."""

import math

import viewer_page  # noqa: F401  (puts the shared modules on the path)
import kinematics as K  # noqa: E402,I100
import printed  # noqa: E402,I100

RED, DARK_RED, OLIVE, GREEN, PURPLE, BLUE = ("#FF0000", "#800000", "#808000", "#008000",
                                             "#800080", "#0000FF")
GREY = "#808080"
TEXT_RIGHT = 540  # right edge of the text column when the figure stands at the right


def num(x, digits=3):
    """A number the Russian way: decimal comma, minus sign, rounded half up as by hand."""
    return printed.text(x, digits)


def plan_mm(printed_value, mu):
    """A plan segment in millimetres from a printed value and the plan's scale, as the reader
    divides them."""
    return printed.derive(lambda a, m: a / m, 1, printed_value, mu)


def deg(rad):
    d = math.degrees(rad) % 360.0
    return num(d, 1)


class Frame:
    """Metres (x right, y up) to page pixels: origin at (ox, oy), k pixels per metre."""

    def __init__(self, ox, oy, k):
        self.ox, self.oy, self.k = ox, oy, k

    def __call__(self, p):
        return (self.ox + p[0] * self.k, self.oy - p[1] * self.k)


class Plan:
    """Plan units (m/s or m/s^2) to page pixels from the pole; mu units per pixel (мм)."""

    def __init__(self, pole, mu):
        self.pole, self.mu = pole, mu

    def __call__(self, vec):
        return (self.pole[0] + vec[0] / self.mu, self.pole[1] - vec[1] / self.mu)


def toward(p, q, d):
    """The point d pixels from p toward q."""
    L = math.hypot(q[0] - p[0], q[1] - p[1])
    return (p[0] + (q[0] - p[0]) * d / L, p[1] + (q[1] - p[1]) * d / L)


def extend(p, q, before, after):
    """The segment pq extended by before pixels behind p and after pixels beyond q."""
    L = math.hypot(q[0] - p[0], q[1] - p[1])
    ux, uy = (q[0] - p[0]) / L, (q[1] - p[1]) / L
    return (p[0] - ux * before, p[1] - uy * before), (q[0] + ux * after, q[1] + uy * after)


def action_line(page, through, direction, before, after, colour="#000000"):
    """A thin dashed line of action through a page point along a direction in metres (y up)."""
    L = math.hypot(direction[0], direction[1])
    ux, uy = direction[0] / L, -direction[1] / L
    page.stroke((through[0] - ux * before, through[1] - uy * before),
              (through[0] + ux * after, through[1] + uy * after), colour, 1, dash="5,3")


def angle_arc(page, c, r, a0, a1, colour="#000000", label=None, label_r=None, dx=0, dy=0,
              arrow=False, sides=None):
    """A thin arc about c from angle a0 to a1 (radians, counter-clockwise), with a label and,
    when arrow is set, a small head at a1; sides, when given, are the only sides of the arc's
    middle where the label may stand (so that it stays within the angle's side of a line)."""
    n = max(6, int(abs(a1 - a0) / 0.08))
    angles = [a0 + (a1 - a0) * k / n for k in range(n + 1)]
    pts = [(c[0] + r * math.cos(a), c[1] - r * math.sin(a)) for a in angles]
    page.polyline(pts, colour, 1)
    if arrow:
        end = pts[-1]
        t = (-math.sin(a1), -math.cos(a1)) if a1 > a0 else (math.sin(a1), math.cos(a1))
        back = (end[0] - t[0] * 7, end[1] - t[1] * 7)
        nx, ny = -t[1], t[0]
        page.polyline([end, (back[0] + nx * 2.5, back[1] + ny * 2.5),
                       (back[0] - nx * 2.5, back[1] - ny * 2.5)], colour, 1, colour, closed=True)
    if label:
        # beside the middle of the arc, outside it, clear of everything on the finished page
        am = (a0 + a1) / 2
        page.later((c[0] + r * math.cos(am), c[1] - r * math.sin(am)), label, colour,
                   dirs=sides or compass_from(math.cos(am), -math.sin(am)))


# --- mechanisms ---------------------------------------------------------------------------------

def _unit(p, q):
    L = math.hypot(q[0] - p[0], q[1] - p[1])
    return ((q[0] - p[0]) / L, (q[1] - p[1]) / L)


COMPASS = ["E", "SE", "S", "SW", "W", "NW", "N", "NE"]


def compass_from(dx, dy):
    """The eight compass directions (page y down), the nearest to (dx, dy) first."""
    k = round((math.atan2(dy, dx) % (2 * math.pi)) / (math.pi / 4)) % 8
    return " ".join(COMPASS[(k + d) % 8] for d in (0, 1, -1, 2, -2, 3, -3, 4))


def point_label(page, P, neighbours, text, colour="#000000"):
    """A point's letter, preferably on the side away from the links that meet there; set when
    the page is finished, clear of everything drawn."""
    sx = sy = 0.0
    for q in neighbours:
        ux, uy = _unit(P, q)
        sx, sy = sx + ux, sy + uy
    if math.hypot(sx, sy) < 1e-6:
        sx, sy = 0.0, -1.0
    page.later(P, text, colour, dirs=compass_from(-sx, -sy))


def link_number(page, P, Q, text, away):
    """A link's number beside its middle, preferably on the side away from the point away; set
    when the page is finished, clear of everything drawn."""
    mx, my = (P[0] + Q[0]) / 2, (P[1] + Q[1]) / 2
    ux, uy = _unit(P, Q)
    nx, ny = -uy, ux
    if (away[0] - mx) * nx + (away[1] - my) * ny > 0:
        nx, ny = -nx, -ny
    page.later((mx, my), text, dirs=compass_from(nx, ny), family="sans")


def omega_arrow(page, O, start_deg, label_at, colour=RED, text="ω_1", r=24,
                sweep=80):
    """The crank's angular velocity: a counter-clockwise arc arrow about O."""
    page.arc_arrow(O, r, start_deg, sweep, colour)
    page.label(label_at[0], label_at[1], text, colour)


def draw_four_bar(page, F, m, names=True, numbers=True, omega=True):
    O, A, B, C = F(m["O"]), F(m["A"]), F(m["B"]), F(m["C"])
    page.link(O, A)
    page.link(A, B)
    page.link(B, C)
    page.ground(O)
    page.ground(C)
    page.hinge(A)
    page.hinge(B)
    centre = ((O[0] + A[0] + B[0] + C[0]) / 4, (O[1] + A[1] + B[1] + C[1]) / 4)
    if omega:
        omega_arrow(page, O, 120, (O[0] - 44, O[1] - 16))
    if names:
        page.later(O, "O", dirs="W NW SW N S")
        point_label(page, A, (O, B), "A")
        point_label(page, B, (A, C), "B")
        page.later(C, "C", dirs="E SE NE W")
    if numbers:
        link_number(page, O, A, "1", centre)
        link_number(page, A, B, "2", centre)
        link_number(page, B, C, "3", centre)
    return dict(O=O, A=A, B=B, C=C)


def draw_slider_crank(page, F, m, names=True, numbers=True, omega=True, guide=(-0.06, 0.56)):
    """The guide's offset is smaller than a support's height, so O's support points left and a
    little up: clear of the crank and of the guide's axis x – x below O."""
    O, A, B = F(m["O"]), F(m["A"]), F(m["B"])
    g0, g1 = F((guide[0], -m["e"])), F((guide[1], -m["e"]))
    page.guide((g0[0], g0[1] + 11), (g1[0], g1[1] + 11), (0, 1))
    page.stroke(g0, g1, GREY, 1, dash="8,3,2,3")
    page.link(O, A)
    page.slider_joint(B, 0, 20, 10, links=(A,))
    page.ground(O, (-math.cos(math.radians(15)), -math.sin(math.radians(15))))
    page.hinge(A)
    centre = ((O[0] + A[0] + B[0]) / 3, (O[1] + A[1] + B[1]) / 3 + 20)
    if omega:
        omega_arrow(page, O, 114, (O[0] - 54, O[1] - 20), r=28, sweep=64)
    if names:
        page.later(O, "O", dirs="N")
        point_label(page, A, (O, B), "A")
        page.later((B[0], B[1] - 10), "B", dirs="N NW NE")
    if numbers:
        link_number(page, O, A, "1", centre)
        link_number(page, A, B, "2", centre)
        page.text(B[0] + 28, B[1] - 10, "3", size=16, family="sans")
    return dict(O=O, A=A, B=B)


def draw_rocking_guide(page, F, m, names=True, numbers=True, omega=True, back=0.0,
                       c_support=(0, 1)):
    """Crank OA, the stone 2 at A on the guide 3 that turns about C."""
    O, A, C, B = F(m["O"]), F(m["A"]), F(m["C"]), F(m["B"])
    tail = F(K.add(m["C"], K.mul(-back, m["u"])))
    page.ground(C, c_support)
    page.ground(O, (-1, 0))
    page.slider_joint(A, m["phi3"], 14, 8, links=(O,), through=((tail, B),))
    if omega:
        omega_arrow(page, O, 110, (O[0] - 22, O[1] - 30))
    if names:
        page.later(O, "O", dirs="SE S E SW N NE NW")
        page.later(C, "C", dirs="W SW NW E")
        # the stone's letter beside the stone, clear of its outline
        point_label(page, A, (O, C, B), "A")
        point_label(page, B, (C,), "B")
    if numbers:
        link_number(page, O, A, "1", C)
        ux, uy = _unit(C, B)
        # the stone's number on the other side of the guide from the letter A
        page.later(A, "2", dirs=compass_from(uy, -ux), family="sans")
        # the guide's number on its free stretch: below the stone, or above it when the
        # guide is short and runs on past its pivot
        f = 0.35 if back == 0 else 0.86
        at = (C[0] + (B[0] - C[0]) * f, C[1] + (B[1] - C[1]) * f)
        away = O if back == 0 else (B[0] + 100, B[1])
        link_number(page, C, toward(C, at, 2 * math.hypot(at[0] - C[0], at[1] - C[1])), "3",
                    away)
    return dict(O=O, A=A, C=C, B=B)


def draw_double_slider(page, F, m, names=True, numbers=True, arrow=True):
    """Slider 1 at A on the x axis, rod 2, slider 3 at B on the y axis."""
    O, A, B = F(m["O"]), F(m["A"]), F(m["B"])
    page.guide((O[0] - 30, O[1] + 9), (A[0] + 70, O[1] + 9), (0, 1))
    # the vertical guide stops well below the title rule and meets the floor
    top = max(B[1] - 60, 76)
    page.guide((O[0] - 11, O[1] + 9), (O[0] - 11, top), (-1, 0))
    # the sliders' axes through the hinge centres A and B: O is their crossing
    page.stroke((O[0] - 6, O[1]), (A[0] + 60, O[1]), GREY, 1, dash="8,3,2,3", what="an axis")
    page.stroke((O[0], O[1] + 6), (O[0], top + 4), GREY, 1, dash="8,3,2,3", what="an axis")
    page.slider(A, 0, 18, 9)
    page.slider_joint(B, math.pi / 2, 18, 9, links=(A,))
    page.hinge(A)
    if arrow:
        page.vector((A[0] + 22, A[1] + 42), (A[0] - 22, A[1] + 42), RED, 2, head=10)
        page.label(A[0] - 50, A[1] + 48, "~v_A", RED)
    if names:
        page.later(A, "A", dirs="W NW N")
        page.later(B, "B", dirs="NE N E")
        page.later(O, "O", dirs="NE E N")
    if numbers:
        # the slider's number clear of the letter A, so that "A 1" does not read as A₁
        page.later((A[0] + 18, A[1] - 9), "1", dirs="NE N E", family="sans")
        link_number(page, A, B, "2", O)
        page.later(B, "3", dirs="SE E S", family="sans")
    return dict(O=O, A=A, B=B)


def vec_label(page, p, q, text, colour, side=1, at=0.5):
    """A vector's name beside it: preferably on its left (side 1) or right (side -1) as drawn,
    set when the page is finished, clear of everything drawn."""
    mx, my = p[0] + (q[0] - p[0]) * at, p[1] + (q[1] - p[1]) * at
    ux, uy = _unit(p, q)
    page.later((mx, my), text, colour, dirs=compass_from(uy * side, -ux * side))


def sense(value):
    return "против хода часовой стрелки" if value > 0 else "по ходу часовой стрелки"


def action_through(page, start, end, back=24, beyond=30, colour="#000000"):
    """The dashed line of action through start on which the constructed point end lies,
    drawn a little behind start and beyond end."""
    a, b = extend(start, end, back, beyond)
    page.stroke(a, b, colour, 1, dash="5,3")


def velocity_plan(page, pole, a, b):
    """The velocity plan of a dyad whose point b is found from a and the pole: the lines of
    action through a and the pole, the vectors ab, pa and pb, and the pole's dot."""
    action_through(page, a, b)
    action_through(page, pole, b)
    page.vector(a, b, OLIVE)
    page.vector(pole, a, RED)
    page.vector(pole, b, DARK_RED)
    page.dot(pole)
