"""Positions, velocities and accelerations of the five mechanisms of the course's pages, in two
forms that the pages print side by side with the program: as the program computes them (its
closed formulas, angles in degrees, its own π) and by the vector equations that the plans draw
(x right, y up, metres, m/s, m/s^2, radians counter-clockwise; or image pixels, y down)."""

import math

# ---------------------------------------------------------------------------------------------
# The mechanisms of the program, in metres.

# The four-bar: crank OA 0.1, coupler AB 0.4, rocker BC 0.3, frame OC 0.5.
FOUR_BAR = dict(l1=0.1, l2=0.4, l3=0.3, l0=0.5)
# The slider-crank: crank OA 0.1, rod AB 0.4, the guide y = -e with e = 0.02.
SLIDER_CRANK = dict(l1=0.1, l2=0.4, e=0.02)
# The rocking-guide (кулисные) mechanisms: crank OA about O, the slider (stone) 2 at A
# slides on the guide 3 that turns about C, below O. Type 3: l0 > l1, the guide swings; type 4:
# l0 < l1, the guide turns round.
GUIDE_SWINGING = dict(l1=0.1, l0=0.2, l3=0.34)
GUIDE_ROTATING = dict(l1=0.1, l0=0.05, l3=0.2)
# The double-slider mechanism (like an ellipsograph): slider 1 at A on the x axis, the input,
# moving at a constant speed; rod AB; slider 3 at B on the y axis.
DOUBLE_SLIDER = dict(l2=0.4, xA=0.24, speed=-0.2)

PHI1_DEG = 40.0  # the crank angle of every plan on the viewer pages
OMEGA1 = 1.0  # rad/s, constant

# ---------------------------------------------------------------------------------------------
# Plane vectors as tuples.


def v(x, y):
    return (float(x), float(y))


def add(*ps):
    return (sum(p[0] for p in ps), sum(p[1] for p in ps))


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def mul(k, p):
    return (k * p[0], k * p[1])


def dot(p, q):
    return p[0] * q[0] + p[1] * q[1]


def norm(p):
    return math.hypot(p[0], p[1])


def perp(p):
    """p turned 90 degrees counter-clockwise (the cross product k x p), y up."""
    return (-p[1], p[0])


def perp_y_down(p):
    """k x p for image vectors (y down): p turned counter-clockwise as the screen shows it."""
    return (p[1], -p[0])


def unit(p):
    n = norm(p)
    return (p[0] / n, p[1] / n)


def solve2(a, b, r):
    """x, y with x*a + y*b = r."""
    det = a[0] * b[1] - a[1] * b[0]
    return ((r[0] * b[1] - r[1] * b[0]) / det, (a[0] * r[1] - a[1] * r[0]) / det)


# ---------------------------------------------------------------------------------------------
# By the vector equations of the plans. turn is k x in the frame of the points: perp (y up) or
# perp_y_down (image pixels).


def crank_motion(O, A, w1, turn=perp):
    """vA and aA of the crank OA turning at the constant rate w1 (only the normal component of
    the acceleration, toward O)."""
    OA = sub(A, O)
    return mul(w1, turn(OA)), mul(-w1 * w1, OA)


def four_bar_motion(O, A, B, C, w1=OMEGA1, turn=perp):
    """Velocities and accelerations of the four-bar O-A-B-C from its positions, the crank at a
    constant rate; angular velocities are positive counter-clockwise."""
    vA, aA = crank_motion(O, A, w1, turn)
    AB, CB = sub(B, A), sub(B, C)
    # vB = vA + w2 k x AB = w3 k x CB
    w2, w3 = solve2(turn(AB), mul(-1, turn(CB)), mul(-1, vA))
    # aB = aA + (-w2^2 AB) + e2 k x AB = (-w3^2 CB) + e3 k x CB
    anBA, anBC = mul(-w2 * w2, AB), mul(-w3 * w3, CB)
    e2, e3 = solve2(turn(AB), mul(-1, turn(CB)), sub(anBC, add(aA, anBA)))
    atBA, atBC = mul(e2, turn(AB)), mul(e3, turn(CB))
    return dict(O=O, A=A, B=B, C=C, vA=vA, vB=mul(w3, turn(CB)), vBA=mul(w2, turn(AB)), w2=w2,
                w3=w3, aA=aA, aB=add(anBC, atBC), anBA=anBA, atBA=atBA, anBC=anBC, atBC=atBC,
                e2=e2, e3=e3)


def rod_and_slider(A, B, vA, aA, guide, turn=perp):
    """Velocities and accelerations of the rod AB whose end B slides along the x or the y axis
    (guide "x" or "y"), from the motion of A."""
    back, along = ((v(-1, 0), lambda s: v(s, 0)) if guide == "x" else
                   (v(0, -1), lambda s: v(0, s)))
    AB = sub(B, A)
    # vB = vA + w2 k x AB, vB along the guide
    w2, vB = solve2(turn(AB), back, mul(-1, vA))
    anBA = mul(-w2 * w2, AB)
    e2, aB = solve2(turn(AB), back, mul(-1, add(aA, anBA)))
    return dict(vB=along(vB), vBA=mul(w2, turn(AB)), w2=w2, aB=along(aB), anBA=anBA,
                atBA=mul(e2, turn(AB)), e2=e2)


def crank(l1, phi):
    """A of the crank OA about O = (0, 0) at the angle phi (radians)."""
    return mul(l1, (math.cos(phi), math.sin(phi)))


def four_bar_by_vectors(phi_deg=PHI1_DEG, w1=OMEGA1, d=FOUR_BAR):
    phi = math.radians(phi_deg)
    O, C = v(0, 0), v(d["l0"], 0)
    A = crank(d["l1"], phi)
    AC = sub(C, A)
    h = norm(AC)
    u = (h * h + d["l2"] ** 2 - d["l3"] ** 2) / (2 * h)
    k = math.sqrt(d["l2"] ** 2 - u * u)
    B = add(A, mul(u, unit(AC)), mul(k, perp(unit(AC))))  # B on the left of A->C: above
    AB, CB = sub(B, A), sub(B, C)
    return dict(four_bar_motion(O, A, B, C, w1), phi=phi, phi2=math.atan2(AB[1], AB[0]),
                phi3=math.atan2(-CB[1], -CB[0]), **d)


def slider_crank_by_vectors(phi_deg=PHI1_DEG, w1=OMEGA1, d=SLIDER_CRANK):
    phi = math.radians(phi_deg)
    O = v(0, 0)
    A = crank(d["l1"], phi)
    dy = -d["e"] - A[1]
    B = v(A[0] + math.sqrt(d["l2"] ** 2 - dy * dy), -d["e"])
    vA, aA = crank_motion(O, A, w1)
    AB = sub(B, A)
    return dict(O=O, A=A, B=B, vA=vA, aA=aA, **rod_and_slider(A, B, vA, aA, "x"), phi=phi,
                phi2=math.atan2(AB[1], AB[0]), **d)


def rocking_guide_by_vectors(phi_deg=PHI1_DEG, w1=OMEGA1, d=GUIDE_SWINGING):
    phi = math.radians(phi_deg)
    O, C = v(0, 0), v(0, -d["l0"])
    A = crank(d["l1"], phi)
    vA, aA = crank_motion(O, A, w1)
    CA = sub(A, C)
    s = norm(CA)
    u, n = unit(CA), perp(unit(CA))
    # vA3 = vA2 + vA3A2: vA3 perpendicular to CA, vA3A2 along CA
    w3 = dot(vA, n) / s
    vA3 = mul(w3 * s, n)
    vrel = sub(vA3, vA)  # vA3A2, along the guide
    # aA3 = anA3C + atA3C = aA2 + akA3A2 + arA3A2
    anA3C = mul(-w3 * w3, CA)
    ak = mul(2 * w3, perp(vrel))
    e3 = dot(sub(add(aA, ak), anA3C), n) / s
    atA3C = mul(e3, perp(CA))
    aA3 = add(anA3C, atA3C)
    ar = sub(aA3, add(aA, ak))
    B = add(C, mul(d["l3"], u))  # the guide's end
    vB, aB = mul(d["l3"] / s, vA3), mul(d["l3"] / s, aA3)
    return dict(O=O, A=A, C=C, B=B, s=s, u=u, vA=vA, vA3=vA3, vrel=vrel, w3=w3, aA=aA,
                anA3C=anA3C, atA3C=atA3C, aA3=aA3, ak=ak, ar=ar, e3=e3, vB=vB, aB=aB, phi=phi,
                phi3=math.atan2(CA[1], CA[0]), **d)


def double_slider_by_vectors(d=DOUBLE_SLIDER):
    A = v(d["xA"], 0)
    B = v(0, math.sqrt(d["l2"] ** 2 - d["xA"] ** 2))
    vA, aA = v(d["speed"], 0), v(0, 0)
    AB = sub(B, A)
    return dict(O=v(0, 0), A=A, B=B, vA=vA, aA=aA, **rod_and_slider(A, B, vA, aA, "y"),
                phi2=math.atan2(AB[1], AB[0]), **d)


def _check_by_differences():
    """Finite differences of the positions agree with the velocities, and of the velocities
    with the accelerations."""
    h = 1e-4
    dt = math.radians(2 * h)
    for f in (four_bar_by_vectors, slider_crank_by_vectors):
        m, p, q = f(PHI1_DEG), f(PHI1_DEG + h), f(PHI1_DEG - h)
        vfd = mul(1 / dt, sub(p["B"], q["B"]))
        afd = mul(1 / dt, sub(p["vB"], q["vB"]))
        assert norm(sub(vfd, m["vB"])) < 1e-6, (f.__name__, vfd, m["vB"])
        assert norm(sub(afd, m["aB"])) < 1e-6, (f.__name__, afd, m["aB"])
    for d in (GUIDE_SWINGING, GUIDE_ROTATING):
        m, p, q = (rocking_guide_by_vectors(a, d=d) for a in (PHI1_DEG, PHI1_DEG + h,
                                                               PHI1_DEG - h))
        vfd = mul(1 / dt, sub(p["B"], q["B"]))
        afd = mul(1 / dt, sub(p["vB"], q["vB"]))
        assert norm(sub(vfd, m["vB"])) < 1e-6, (vfd, m["vB"])
        assert norm(sub(afd, m["aB"])) < 1e-6, (afd, m["aB"])
        assert abs((p["phi3"] - q["phi3"]) / dt - m["w3"]) < 1e-6
        assert abs((p["w3"] - q["w3"]) / dt - m["e3"]) < 1e-6
    dt = 1e-5
    m = double_slider_by_vectors()
    p, q = (double_slider_by_vectors(dict(DOUBLE_SLIDER, xA=DOUBLE_SLIDER["xA"] + k *
                                          DOUBLE_SLIDER["speed"] * dt)) for k in (1, -1))
    assert norm(sub(mul(1 / (2 * dt), sub(p["B"], q["B"])), m["vB"])) < 1e-6
    assert norm(sub(mul(1 / (2 * dt), sub(p["vB"], q["vB"])), m["aB"])) < 1e-6


_check_by_differences()

# ---------------------------------------------------------------------------------------------
# As the program computes them: its formulas step by step, angles in degrees, and π to the
# digits of its source, so that the method pages print the program's own numbers.

PROGRAM_PI = 3.14159265358979


def clamp(s):
    return 1.0 if s > 1 else (-1.0 if s < -1 else s)


def crank_pin(l, deg, w=1.0, e=0.0):
    f = deg * PROGRAM_PI / 180
    return dict(
        x=l * math.cos(f), y=l * math.sin(f),
        vx=-l * w * math.sin(f), vy=l * w * math.cos(f),
        ax=-l * e * math.sin(f) - l * w * w * math.cos(f),
        ay=l * e * math.cos(f) - l * w * w * math.sin(f))


def three_hinge(A, lab, lbc, xc, variant=1):
    """The three-hinge group: B on the circles about A and C; angles of A->B and B->C."""
    xa, ya = A["x"], A["y"]
    L, K = abs(lab), abs(lbc)
    H = math.hypot(xa - xc, ya)
    u = (H * H + L * L - K * K) * 0.5 / H
    h2 = L * L - u * u
    if h2 < 0:
        raise ValueError("group does not assemble")
    h = math.sqrt(h2) if variant <= 1 else -math.sqrt(h2)
    if xc < 0:
        h = -h
    beta = math.asin(clamp(-ya / H))
    if xc < xa:
        beta = PROGRAM_PI - beta
    xb = u * math.cos(beta) + xa - h * math.sin(beta)
    yb = u * math.sin(beta) + ya + h * math.cos(beta)
    f2 = math.asin(clamp((yb - ya) / L))
    if xb < xa:
        f2 = PROGRAM_PI - f2
    f3 = math.asin(clamp(-yb / K))
    if xc < xb:
        f3 = PROGRAM_PI - f3
    s2, c2, s3, c3 = math.sin(f2), math.cos(f2), math.sin(f3), math.cos(f3)
    D = lab * s2 * lbc * c3 - lbc * s3 * lab * c2
    w2 = lbc * (A["vx"] * c3 + A["vy"] * s3) / D
    w3 = -lab * (A["vy"] * s2 + A["vx"] * c2) / D
    P = A["ax"] - lab * w2 * w2 * c2 - lbc * w3 * w3 * c3
    Q = -A["ay"] + lab * w2 * w2 * s2 + lbc * w3 * w3 * s3
    e2 = (P * lbc * c3 - lbc * s3 * Q) / D
    e3 = (lab * s2 * Q - P * lab * c2) / D
    return dict(H=H, beta=beta, u=u, h=h, xb=xb, yb=yb, f2=f2, f3=f3, w2=w2, w3=w3, e2=e2, e3=e3)


def point_motion(u, w, f, om, ep, x0, y0, vx0, vy0, ax0, ay0):
    s, c = math.sin(f), math.cos(f)
    p = -u * s - w * c
    q = u * c - w * s
    return dict(x=x0 + q, y=y0 - p, vx=om * p + vx0, vy=om * q + vy0,
                ax=ep * p + ax0 - om * om * q, ay=ep * q + ay0 + om * om * p)


def four_bar_as_program(deg, w1=1.0, e1=0.0, variant=1, d=FOUR_BAR):
    A = crank_pin(d["l1"], deg, w1, e1)
    g = three_hinge(A, d["l2"], d["l3"], d["l0"], variant)
    B = point_motion(d["l2"], 0, g["f2"], g["w2"], g["e2"], A["x"], A["y"], A["vx"], A["vy"],
                     A["ax"], A["ay"])
    return dict(A=A, B=B, **g)


def slider_crank_as_program(deg, w1=1.0, e1=0.0, d=SLIDER_CRANK):
    A = crank_pin(d["l1"], deg, w1, e1)
    L, e = d["l2"], d["e"]
    psi = math.asin(clamp(-(A["y"] + e) / L))
    s, c = math.sin(psi), math.cos(psi)
    xb = L * c + A["x"]
    w = -A["vy"] / (L * c)
    vb = A["vx"] - L * w * s
    ep = (L * w * w * s - A["ay"]) / (L * c)
    ab = A["ax"] - L * (ep * s + w * w * c)
    return dict(A=A, f2=psi, w2=w, e2=ep, xb=xb, vb=vb, ab=ab)


def rocking_guide_as_program(deg, l1, l0, w1=1.0, e1=0.0):
    """Crank OA about O = (0, 0); the guide through A turns about C = (0, -l0).
    s = CA, f3 the guide's angle; returns positions, velocities, accelerations."""
    f1 = deg * PROGRAM_PI / 180
    x = l1 * math.cos(f1)
    y = l0 + l1 * math.sin(f1)
    s = math.hypot(x, y)
    f3 = math.atan2(y, x)
    ds = l1 * w1 * math.sin(f3 - f1)
    w3 = l1 * w1 * math.cos(f1 - f3) / s
    dds = s * w3 * w3 + l1 * e1 * math.sin(f3 - f1) - l1 * w1 * w1 * math.cos(f1 - f3)
    e3 = (l1 * e1 * math.cos(f1 - f3) - l1 * w1 * w1 * math.sin(f1 - f3) - 2 * ds * w3) / s
    return dict(f1=f1, s=s, f3=f3, ds=ds, w3=w3, dds=dds, e3=e3, xa=x, ya=y - l0)


def double_slider_as_program(xa, l, va=0.0, aa=0.0):
    """Slider A on the x axis at xa (driving), slider B on the y axis, rod AB of length l."""
    c2 = -xa / l
    f2 = math.acos(c2)  # B above the x axis: 0 < f2 < pi
    s2 = math.sin(f2)
    yb = l * s2
    w2 = va / (l * s2)
    vb = l * w2 * c2
    e2 = (aa - l * w2 * w2 * c2) / (l * s2)
    ab = l * e2 * c2 - l * w2 * w2 * s2
    return dict(f2=f2, yb=yb, w2=w2, vb=vb, e2=e2, ab=ab)


# ---------------------------------------------------------------------------------------------
# Extreme positions by a scan of the crank's turn.


def extremes(f, lo=0.0, hi=360.0, step=0.5):
    """Scan f(deg) over [lo, hi) and refine each local minimum and maximum by golden section;
    returns [(deg, value, "min" or "max"), ...] in the order of the angle."""
    n = int(round((hi - lo) / step))
    xs = [lo + i * step for i in range(n)]
    vs = [f(x) for x in xs]
    found = []
    g = (math.sqrt(5) - 1) / 2
    for i in range(n):
        prev, here, nxt = vs[i - 1], vs[i], vs[(i + 1) % n]
        for kind, sign in (("max", 1), ("min", -1)):
            if sign * here >= sign * prev and sign * here > sign * nxt:
                a, b = xs[i] - step, xs[i] + step
                while b - a > 1e-9:
                    c, d = b - g * (b - a), a + g * (b - a)
                    if sign * f(c) > sign * f(d):
                        b = d
                    else:
                        a = c
                x = ((a + b) / 2 - lo) % (hi - lo) + lo
                found.append((x, f(x), kind))
    return sorted(found)


def slider_dead_centres(d=SLIDER_CRANK):
    """The slider's extreme positions found by a scan of the crank's turn: (deg, x_B) of the
    outer (x_B max) and the inner (x_B min) dead centre; checked against the collinear
    positions of crank and rod."""
    ext = extremes(lambda deg: slider_crank_as_program(deg, d=d)["xb"])
    assert len(ext) == 2, ext
    (f_max, x_max), = [(x, v) for x, v, k in ext if k == "max"]
    (f_min, x_min), = [(x, v) for x, v, k in ext if k == "min"]
    l1, l2, e = d["l1"], d["l2"], d["e"]
    # crank and rod on one line: A lies on the line from O to B
    for deg, xb in ((f_max, x_max), (f_min, x_min)):
        a = crank_pin(l1, deg)
        cross = a["x"] * (-e) - a["y"] * xb
        assert abs(cross) < 1e-7, (deg, cross)
    assert abs(x_max - math.sqrt((l1 + l2) ** 2 - e * e)) < 1e-12
    assert abs(x_min - math.sqrt((l2 - l1) ** 2 - e * e)) < 1e-12
    return (f_max, x_max), (f_min, x_min)


if __name__ == "__main__":
    for name, m in (("four-bar", four_bar_by_vectors()),
                    ("slider-crank", slider_crank_by_vectors()),
                    ("guide swinging", rocking_guide_by_vectors()),
                    ("guide rotating", rocking_guide_by_vectors(d=GUIDE_ROTATING)),
                    ("double slider", double_slider_by_vectors())):
        print(name)
        for k, val in m.items():
            if isinstance(val, tuple):
                print("   %-6s (%.4f, %.4f)  |%.4f|" % (k, val[0], val[1], norm(val)))
            else:
                print("   %-6s %.4f" % (k, val))
