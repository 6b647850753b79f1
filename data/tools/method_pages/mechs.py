"""Drawings of the mechanisms in the program's visual language, from computed positions."""

import math

BLUE = "#0000FF"
GREY = "#808080"


def unit(p, q):
    dx, dy = q[0] - p[0], q[1] - p[1]
    ln = math.hypot(dx, dy)
    return dx / ln, dy / ln


def offset(p, q, d):
    """The segment pq moved by d pixels to its left (as seen on the page going from p to q)."""
    ux, uy = unit(p, q)
    nx, ny = uy, -ux
    return (p[0] + nx * d, p[1] + ny * d), (q[0] + nx * d, q[1] + ny * d)


def shorten(p, q, a, b):
    ux, uy = unit(p, q)
    return (p[0] + ux * a, p[1] + uy * a), (q[0] - ux * b, q[1] - uy * b)


def axes(p, origin, xlen, ylen, xlabel="x", ylabel="y", down=0):
    """Thin coordinate axes from origin: x to the right, y up."""
    p.axes_arrow((origin[0] - 10, origin[1]), (origin[0] + xlen, origin[1]))
    p.axes_arrow((origin[0], origin[1] + down), (origin[0], origin[1] - ylen))
    p.label(origin[0] + xlen - 4, origin[1] + 16, xlabel)
    p.label(origin[0] + 6, origin[1] - ylen + 8, ylabel)


def four_bar(p, V, r, d, names=True, ground=True, a_label="NW W N"):
    """The four-bar O-A-B-C of kinematics.four_bar_as_program; returns the page points."""
    O, A, B, C = V(0, 0), V(r["A"]["x"], r["A"]["y"]), V(r["xb"], r["yb"]), V(d["l0"], 0)
    p.seg(O, A)
    p.seg(A, B)
    p.seg(B, C)
    if ground:
        p.ground_hinge(O)
        p.ground_hinge(C)
    else:
        p.hinge(O)
        p.hinge(C)
    p.hinge(A)
    p.hinge(B)
    if names:
        p.later(O, "O", dirs="NW W N")
        p.later(A, "A", dirs=a_label)
        p.later(B, "B", dirs="N NE NW")
        p.later(C, "C", dirs="NE E N")
    return dict(O=O, A=A, B=B, C=C)


def slider_crank(p, V, r, d, names=True, guide=(0.22, 0.53), block=(20, 11), axis_from=-0.12):
    """The slider-crank of kinematics.slider_crank_as_program, the guide y = -e; returns the
    page points."""
    O, A = V(0, 0), V(r["A"]["x"], r["A"]["y"])
    B = V(r["xb"], -d["e"])
    g0, g1 = V(guide[0], -d["e"]), V(guide[1], -d["e"])
    # the line of the guide through B (dash-dot) and the hatched guide under the block
    if axis_from is not None:
        p.seg(V(axis_from, -d["e"]), (g1[0] + 8, g1[1]), color="#000000", width=0.8,
              dash="10,3,2,3")
    p.guide((g0[0], g0[1] + block[1] + 1), (g1[0], g1[1] + block[1] + 1), (0, 1))
    p.seg(O, A)
    p.ground_hinge(O)
    p.slider_joint(B, 0.0, block[0], block[1], links=(A,))
    p.hinge(A)
    if names:
        p.later(O, "O", dirs="NW W N")
        p.later(A, "A", dirs="N NW NE")
        p.later((B[0], B[1] - block[1]), "B", dirs="N NE NW")
    return dict(O=O, A=A, B=B)


def guide_mech(p, V, r, l1, l0, guide_len, names=True, behind=0.0, c_support=(0, 1)):
    """Crank OA, the stone at A on the guide that turns about C = (0, -l0)."""
    O, C = V(0, 0), V(0, -l0)
    A = V(r["xa"], r["ya"])
    f3 = r["f3"]
    end = V(guide_len * math.cos(f3), -l0 + guide_len * math.sin(f3))
    back = V(-behind * math.cos(f3), -l0 - behind * math.sin(f3))
    p.ground_hinge(C, c_support)
    # the crank's support stands to the left so that it keeps clear of the guide
    p.ground_hinge(O, (-1, 0))
    p.slider_joint(A, f3, 13, 8, links=(O,), through=((back, end),))
    if names:
        p.later(O, "O", dirs="SE S E")
        p.later(C, "C", dirs="W SW NW E SE")
    return dict(O=O, A=A, C=C, end=end)


def plan_inset(p, frame, origin, at, factor, vectors, letters, caption, dots=()):
    """An enlarged inset of a plan's crowded corner: the frame (x0, y0, x1, y1), the plan's point
    origin drawn at the inset's point at, factor times larger. vectors are (tail, tip, colour) in
    the plan's page points, drawn as far as the frame reaches (with their heads where the tip is
    inside); letters are (point, markup, colour, dirs); caption (a line or a list of lines)
    states the inset's own scale; dots are the plan's points marked with a dot (the pole)."""
    from overlap import clip  # the shared folder is on the path once a page exists
    x0, y0, x1, y1 = frame
    p.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color=GREY, width=1, closed=True,
           what="the inset's frame")
    lines = [caption] if isinstance(caption, str) else caption
    inner = (x0 + 3, y0 + 3, x1 - 3, y1 - 8 - 14 * len(lines))  # the drawing above the caption

    def to_inset(q):
        return (at[0] + (q[0] - origin[0]) * factor, at[1] + (q[1] - origin[1]) * factor)

    for tail, tip, colour in vectors:
        part = clip(to_inset(tail), to_inset(tip), inner)
        if part is None:
            continue
        a, b, whole = part
        if whole:
            p.vector(a, b, colour, head=10)
        else:
            p.seg(a, b, colour, 2, cap="butt")
    for q in dots:
        q = to_inset(q)
        if inner[0] < q[0] < inner[2] and inner[1] < q[1] < inner[3]:
            p.dot(q, 2.2)
    for point, markup, colour, dirs in letters:
        p.later(to_inset(point), markup, colour, size=14, dirs=dirs)
    for i, line in enumerate(reversed(lines)):
        p.rich(x0 + 5, y1 - 6 - 14 * i, line, size=12, fill=GREY)
