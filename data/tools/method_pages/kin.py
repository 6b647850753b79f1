"""Kinematics of the five mechanisms of the pages, computed the way the program computes them."""

import math

PI = 3.14159265358979


def clamp(s):
    return 1.0 if s > 1 else (-1.0 if s < -1 else s)


def crank_pin(l, deg, w=1.0, e=0.0):
    f = deg * PI / 180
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
        beta = PI - beta
    xb = u * math.cos(beta) + xa - h * math.sin(beta)
    yb = u * math.sin(beta) + ya + h * math.cos(beta)
    f2 = math.asin(clamp((yb - ya) / L))
    if xb < xa:
        f2 = PI - f2
    f3 = math.asin(clamp(-yb / K))
    if xc < xb:
        f3 = PI - f3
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


# The program's four-bar: crank 0.1, coupler 0.4, rocker 0.3, frame 0.5 (metres).
FB = dict(l1=0.1, l2=0.4, l3=0.3, l0=0.5)


def four_bar(deg, w1=1.0, e1=0.0, variant=1, d=FB):
    A = crank_pin(d["l1"], deg, w1, e1)
    g = three_hinge(A, d["l2"], d["l3"], d["l0"], variant)
    B = point_motion(d["l2"], 0, g["f2"], g["w2"], g["e2"], A["x"], A["y"], A["vx"], A["vy"],
                     A["ax"], A["ay"])
    return dict(A=A, B=B, **g)


# The program's slider-crank: crank 0.1, rod 0.4, the guide y = -0.02.
SC = dict(l1=0.1, l2=0.4, e=0.02)


def slider_crank(deg, w1=1.0, e1=0.0, d=SC):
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


def slider_dead_centres(d=SC):
    """The slider's extreme positions found by a scan of the crank's turn: (deg, x_B) of the
    outer (x_B max) and the inner (x_B min) dead centre; checked against the collinear
    positions of crank and rod."""
    ext = extremes(lambda deg: slider_crank(deg, d=d)["xb"])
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


def guide_mech(deg, l1, l0, w1=1.0, e1=0.0):
    """Crank OA about O = (0, 0); the guide through A turns about C = (0, -l0).
    s = CA, f3 the guide's angle; returns positions, velocities, accelerations."""
    f1 = deg * PI / 180
    x = l1 * math.cos(f1)
    y = l0 + l1 * math.sin(f1)
    s = math.hypot(x, y)
    f3 = math.atan2(y, x)
    ds = l1 * w1 * math.sin(f3 - f1)
    w3 = l1 * w1 * math.cos(f1 - f3) / s
    dds = s * w3 * w3 + l1 * e1 * math.sin(f3 - f1) - l1 * w1 * w1 * math.cos(f1 - f3)
    e3 = (l1 * e1 * math.cos(f1 - f3) - l1 * w1 * w1 * math.sin(f1 - f3) - 2 * ds * w3) / s
    return dict(f1=f1, s=s, f3=f3, ds=ds, w3=w3, dds=dds, e3=e3, xa=x, ya=y - l0)


def ellipsograph(xa, l, va=0.0, aa=0.0):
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
