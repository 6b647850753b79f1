"""Positions, velocities and accelerations of the five mechanisms of the pages, computed with
vectors in the frame x right, y up (metres, m/s, m/s^2, radians counter-clockwise)."""

import math

PHI1_DEG = 40.0  # the crank angle of every plan on the pages
OMEGA1 = 1.0  # rad/s, constant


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
    """p turned 90 degrees counter-clockwise (the cross product k x p)."""
    return (-p[1], p[0])


def unit(p):
    n = norm(p)
    return (p[0] / n, p[1] / n)


def solve2(a, b, r):
    """x, y with x*a + y*b = r."""
    det = a[0] * b[1] - a[1] * b[0]
    return ((r[0] * b[1] - r[1] * b[0]) / det, (a[0] * r[1] - a[1] * r[0]) / det)


def crank(l1, phi, w1=OMEGA1):
    A = mul(l1, (math.cos(phi), math.sin(phi)))
    vA = mul(w1, perp(A))
    aA = mul(-w1 * w1, A)  # constant crank speed: only the normal component, toward O
    return A, vA, aA


# The program's four-bar: crank OA 0.1, coupler AB 0.4, rocker BC 0.3, frame OC 0.5 (metres).
FOUR_BAR = dict(l1=0.1, l2=0.4, l3=0.3, l0=0.5)


def four_bar(phi_deg=PHI1_DEG, w1=OMEGA1, d=FOUR_BAR):
    phi = math.radians(phi_deg)
    O, C = v(0, 0), v(d["l0"], 0)
    A, vA, aA = crank(d["l1"], phi, w1)
    AC = sub(C, A)
    h = norm(AC)
    u = (h * h + d["l2"] ** 2 - d["l3"] ** 2) / (2 * h)
    k = math.sqrt(d["l2"] ** 2 - u * u)
    B = add(A, mul(u, unit(AC)), mul(k, perp(unit(AC))))  # B on the left of A->C: above
    AB, CB = sub(B, A), sub(B, C)
    # vB = vA + w2 k x AB = w3 k x CB
    w2, w3 = solve2(perp(AB), mul(-1, perp(CB)), mul(-1, vA))
    vB = mul(w3, perp(CB))
    vBA = mul(w2, perp(AB))
    # aB = aA + (-w2^2 AB) + e2 k x AB = (-w3^2 CB) + e3 k x CB
    anBA, anBC = mul(-w2 * w2, AB), mul(-w3 * w3, CB)
    e2, e3 = solve2(perp(AB), mul(-1, perp(CB)), sub(anBC, add(aA, anBA)))
    atBA, atBC = mul(e2, perp(AB)), mul(e3, perp(CB))
    aB = add(anBC, atBC)
    return dict(O=O, A=A, B=B, C=C, vA=vA, vB=vB, vBA=vBA, w2=w2, w3=w3, aA=aA, aB=aB,
                anBA=anBA, atBA=atBA, anBC=anBC, atBC=atBC, e2=e2, e3=e3, phi=phi,
                phi2=math.atan2(AB[1], AB[0]), phi3=math.atan2(-CB[1], -CB[0]), **d)


# The program's slider-crank: crank OA 0.1, rod AB 0.4, the guide y = -e with e = 0.02.
SLIDER_CRANK = dict(l1=0.1, l2=0.4, e=0.02)


def slider_crank(phi_deg=PHI1_DEG, w1=OMEGA1, d=SLIDER_CRANK):
    phi = math.radians(phi_deg)
    O = v(0, 0)
    A, vA, aA = crank(d["l1"], phi, w1)
    dy = -d["e"] - A[1]
    B = v(A[0] + math.sqrt(d["l2"] ** 2 - dy * dy), -d["e"])
    AB = sub(B, A)
    # vB = vA + w2 k x AB, vB along x
    w2, vBx = solve2(perp(AB), v(-1, 0), mul(-1, vA))
    vB, vBA = v(vBx, 0), mul(w2, perp(AB))
    anBA = mul(-w2 * w2, AB)
    e2, aBx = solve2(perp(AB), v(-1, 0), mul(-1, add(aA, anBA)))
    atBA = mul(e2, perp(AB))
    aB = v(aBx, 0)
    return dict(O=O, A=A, B=B, vA=vA, vB=vB, vBA=vBA, w2=w2, aA=aA, aB=aB, anBA=anBA,
                atBA=atBA, e2=e2, phi=phi, phi2=math.atan2(AB[1], AB[0]), **d)


# The rocking-guide (кулисные) mechanisms: crank OA about O, the slider (stone) 2 at A slides
# on the guide 3 that turns about C, below O. Type 3: l0 > l1, the guide swings; type 4:
# l0 < l1, the guide turns round.
GUIDE_SWINGING = dict(l1=0.1, l0=0.2, l3=0.34)
GUIDE_ROTATING = dict(l1=0.1, l0=0.05, l3=0.2)


def rocking_guide(phi_deg=PHI1_DEG, w1=OMEGA1, d=GUIDE_SWINGING):
    phi = math.radians(phi_deg)
    O, C = v(0, 0), v(0, -d["l0"])
    A, vA, aA = crank(d["l1"], phi, w1)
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


# The double-slider mechanism (like an ellipsograph): slider 1 at A on the x axis, the input,
# moving at a constant speed; rod AB; slider 3 at B on the y axis.
DOUBLE_SLIDER = dict(l2=0.4, xA=0.24, speed=-0.2)


def double_slider(d=DOUBLE_SLIDER):
    A = v(d["xA"], 0)
    B = v(0, math.sqrt(d["l2"] ** 2 - d["xA"] ** 2))
    vA, aA = v(d["speed"], 0), v(0, 0)
    AB = sub(B, A)
    # vB = vA + w2 k x AB, vB along y
    w2, vBy = solve2(perp(AB), v(0, -1), mul(-1, vA))
    vB, vBA = v(0, vBy), mul(w2, perp(AB))
    anBA = mul(-w2 * w2, AB)
    e2, aBy = solve2(perp(AB), v(0, -1), mul(-1, add(aA, anBA)))
    atBA = mul(e2, perp(AB))
    aB = v(0, aBy)
    return dict(O=v(0, 0), A=A, B=B, vA=vA, vB=vB, vBA=vBA, w2=w2, aA=aA, aB=aB, anBA=anBA,
                atBA=atBA, e2=e2, phi2=math.atan2(AB[1], AB[0]), **d)


def _check():
    """Finite differences of the positions agree with the velocities, and of the velocities
    with the accelerations."""
    h = 1e-4
    for f, pts in ((four_bar, ("B",)), (slider_crank, ("B",))):
        m, p, q = f(PHI1_DEG), f(PHI1_DEG + h), f(PHI1_DEG - h)
        dt = math.radians(2 * h)
        for P in pts:
            vfd = mul(1 / dt, sub(p[P], q[P]))
            afd = mul(1 / dt, sub(p["v" + P], q["v" + P]))
            assert norm(sub(vfd, m["v" + P])) < 1e-6, (f.__name__, vfd, m["v" + P])
            assert norm(sub(afd, m["a" + P])) < 1e-6, (f.__name__, afd, m["a" + P])
    for d in (GUIDE_SWINGING, GUIDE_ROTATING):
        m, p, q = (rocking_guide(a, d=d) for a in (PHI1_DEG, PHI1_DEG + h, PHI1_DEG - h))
        dt = math.radians(2 * h)
        for P in ("B",):
            vfd = mul(1 / dt, sub(p[P], q[P]))
            afd = mul(1 / dt, sub(p["v" + P], q["v" + P]))
            assert norm(sub(vfd, m["v" + P])) < 1e-6, (vfd, m["v" + P])
            assert norm(sub(afd, m["a" + P])) < 1e-6, (afd, m["a" + P])
        assert abs((p["phi3"] - q["phi3"]) / dt - m["w3"]) < 1e-6
        assert abs((p["w3"] - q["w3"]) / dt - m["e3"]) < 1e-6
    dt = 1e-5
    m = double_slider()
    p = double_slider(dict(DOUBLE_SLIDER, xA=DOUBLE_SLIDER["xA"] + DOUBLE_SLIDER["speed"] * dt))
    q = double_slider(dict(DOUBLE_SLIDER, xA=DOUBLE_SLIDER["xA"] - DOUBLE_SLIDER["speed"] * dt))
    assert norm(sub(mul(1 / (2 * dt), sub(p["B"], q["B"])), m["vB"])) < 1e-6
    assert norm(sub(mul(1 / (2 * dt), sub(p["vB"], q["vB"])), m["aB"])) < 1e-6


_check()

if __name__ == "__main__":
    for name, m in (("four-bar", four_bar()), ("slider-crank", slider_crank()),
                    ("guide swinging", rocking_guide()),
                    ("guide rotating", rocking_guide(d=GUIDE_ROTATING)),
                    ("double slider", double_slider())):
        print(name)
        for k, val in m.items():
            if isinstance(val, tuple):
                print("   %-6s (%.4f, %.4f)  |%.4f|" % (k, val[0], val[1], norm(val)))
            else:
                print("   %-6s %.4f" % (k, val))
