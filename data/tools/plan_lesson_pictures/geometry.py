"""The mechanisms of the plan construction lessons, reconstructed from the lessons' pixel positions.

The velocity and acceleration lessons draw on fixed pixels: point A where the velocity (or the
acceleration) of A starts, point B where the vectors of B are carried to, the lines of action,
the poles and the solution points. This module finds one four-bar and one slider-crank (lengths,
crank angle, fixed supports) whose velocities and accelerations are those vectors, places them
on each picture, and checks every vector and line of the scripts against the computed kinematics.

Run it to print the check: python3 geometry.py
"""

import math

# ---------------------------------------------------------------------------------------------
# What the lesson scripts fix (image pixels, y down).

SCRIPT = {
    "V4h": dict(A=(182, 164), B=(291, 127), S=(223, 150), P=(182, 364),
                vA=((182, 164), (80, 62)),            # carried to P, ends at a
                lineAB=((269, 56), (325, 226)),        # carried to a
                lineBC=((392, 237), (203, 206)),       # carried to P
                a=(80, 262), bBA=(109, 349), bB=(109, 350), s=(93, 296)),
    "V_ShPl": dict(A=(182, 164), B=(293, 211), S=(227, 182), P=(300, 364),
                   vA=((182, 164), (80, 62)), lineAB=((207, 100), (155, 226)),
                   a=(198, 262), b=(156, 364), s=(180, 304)),
    "W4h": dict(A=(130, 105), B=(239, 69), pi=(250, 260),
                aA=((130, 105), (26, 208)),            # carried to pi, ends at a'
                anBA=((239, 69), (196, 83)), anBC=((239, 69), (236, 93)),
                lineAB=((274, 172), (218, 2)), lineBC=((334, 177), (139, 146)),
                a1=(146, 363), nBA=(103, 377), nBC=(247, 284), b1=(62, 255)),
    "W_ShPl": dict(A=(130, 105), B=(241, 153), S=(175, 125), pi=(250, 260),
                   aA=((130, 105), (26, 208)), anBA=((241, 153), (208, 139)),
                   lineAB=((172, 215), (225, 86)),
                   a1=(146, 363), nBA=(113, 349), b1=(149, 260), s1=(135, 300)),
}

# ---------------------------------------------------------------------------------------------
# The two mechanisms. Lengths in pixels of the drawing; the crank turns counter-clockwise at a
# constant rate, and OA points up and to the right at 45 degrees (the velocity of A is drawn at
# exactly 45 degrees, and the acceleration of A points back along the crank). The rocker BC and
# the crank length are what fits the vectors of both lessons best (see fit_four_bar()).

MU_L_FOURBAR = 0.0012      # m per pixel
MU_L_SLIDER = 0.002
OMEGA1 = 10.0              # rad/s, counter-clockwise
PHI1 = 45.0                # degrees

FOURBAR_CRANK = 0.100 / MU_L_FOURBAR        # 83.3 px
FOURBAR_ROCKER = 0.148 / MU_L_FOURBAR       # 123.3 px
FOURBAR_ROCKER_TILT = 9.8                   # degrees: C lies below B, this much to the left
SLIDER_CRANK = 0.104 / MU_L_SLIDER          # 52 px


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def norm(a):
    return math.hypot(a[0], a[1])


def turn(a):
    """k x a in the y-up frame, written for image vectors (y down): (x, y) -> (y, -x)."""
    return (a[1], -a[0])


def solve2(c1, c2, r):
    """x, y with x*c1 + y*c2 = r."""
    det = c1[0] * c2[1] - c1[1] * c2[0]
    return ((r[0] * c2[1] - r[1] * c2[0]) / det, (c1[0] * r[1] - c1[1] * r[0]) / det)


def crank_support(A, r1):
    c = math.cos(math.radians(PHI1))
    return (A[0] - r1 * c, A[1] + r1 * c)


def four_bar(A, B, w1=OMEGA1):
    """Positions, velocities and accelerations of the four-bar drawn with A and B where the
    script has them. Vectors are image vectors in pixels of the drawing per s (per s^2);
    angular velocities are positive counter-clockwise."""
    r1, r3, tilt = FOURBAR_CRANK, FOURBAR_ROCKER, FOURBAR_ROCKER_TILT
    O = crank_support(A, r1)
    t = math.radians(tilt)
    C = (B[0] - r3 * math.sin(t), B[1] + r3 * math.cos(t))
    OA, AB, CB = sub(A, O), sub(B, A), sub(B, C)
    vA = mul(turn(OA), w1)
    w2, w3 = solve2(turn(AB), mul(turn(CB), -1), mul(vA, -1))
    aA = mul(OA, -w1 * w1)
    anBA, anBC = mul(AB, -w2 * w2), mul(CB, -w3 * w3)
    e2, e3 = solve2(turn(AB), mul(turn(CB), -1), sub(anBC, add(aA, anBA)))
    return dict(O=O, A=A, B=B, C=C, w2=w2, w3=w3, e2=e2, e3=e3, vA=vA,
                vBA=mul(turn(AB), w2), vB=mul(turn(CB), w3), aA=aA, anBA=anBA, anBC=anBC,
                atBA=mul(turn(AB), e2), atBC=mul(turn(CB), e3),
                aB=add(anBC, mul(turn(CB), e3)))


def slider_crank(A, B, w1=OMEGA1):
    """The slider-crank with its slider on the horizontal through B."""
    O = crank_support(A, SLIDER_CRANK)
    OA, AB = sub(A, O), sub(B, A)
    vA = mul(turn(OA), w1)
    w2, u = solve2(turn(AB), (-1, 0), mul(vA, -1))
    aA = mul(OA, -w1 * w1)
    anBA = mul(AB, -w2 * w2)
    e2, ab = solve2(turn(AB), (-1, 0), mul(add(aA, anBA), -1))
    return dict(O=O, A=A, B=B, w2=w2, e2=e2, vA=vA, vBA=mul(turn(AB), w2), vB=(u, 0), aA=aA,
                anBA=anBA, atBA=mul(turn(AB), e2), aB=(ab, 0), offset=B[1] - O[1])


def coupler_velocity(m, S):
    return add(m["vA"], mul(turn(sub(S, m["A"])), m["w2"]))


def coupler_acceleration(m, S):
    AS = sub(S, m["A"])
    return add(add(m["aA"], mul(AS, -m["w2"] ** 2)), mul(turn(AS), m["e2"]))


def line_error(line, direction):
    """How far (pixels) the far end of a script line is from the true line of action through its
    first point: the angle between them times the line's length."""
    d = sub(line[1], line[0])
    s = abs(d[0] * direction[1] - d[1] * direction[0]) / norm(d) / norm(direction)
    return math.asin(min(1.0, s)) * norm(d)


def plan_scales():
    """Plan pixels per pixel/s of the drawing: the velocity and the acceleration of A as the
    scripts draw them (their lengths), per the computed ones."""
    v = four_bar(SCRIPT["V4h"]["A"], SCRIPT["V4h"]["B"])
    w = four_bar(SCRIPT["W4h"]["A"], SCRIPT["W4h"]["B"])
    vs = slider_crank(SCRIPT["V_ShPl"]["A"], SCRIPT["V_ShPl"]["B"])
    ws = slider_crank(SCRIPT["W_ShPl"]["A"], SCRIPT["W_ShPl"]["B"])
    pv = norm(sub(*SCRIPT["V4h"]["vA"])) / norm(v["vA"])
    pa = norm(sub(*SCRIPT["W4h"]["aA"])) / norm(w["aA"])
    pvs = norm(sub(*SCRIPT["V_ShPl"]["vA"])) / norm(vs["vA"])
    pas = norm(sub(*SCRIPT["W_ShPl"]["aA"])) / norm(ws["aA"])
    return pv, pa, pvs, pas


def checks():
    """Every script vector and line against the mechanism: (picture, what, error in pixels)."""
    pv, pa, pvs, pas = plan_scales()
    rows = []

    s = SCRIPT["V4h"]
    m = four_bar(s["A"], s["B"])
    P = s["P"]
    rows += [
        ("V4h", "v_A at A (182,164)-(80,62)", norm(sub(mul(m["vA"], pv), sub(*s["vA"][::-1])))),
        ("V4h", "line perpendicular to AB", line_error(s["lineAB"], m["vBA"])),
        ("V4h", "line perpendicular to BC", line_error(s["lineBC"], m["vB"])),
        ("V4h", "v_BA tip (109,349)", norm(sub(add(s["a"], mul(m["vBA"], pv)), s["bBA"]))),
        ("V4h", "v_B tip (109,350)", norm(sub(add(P, mul(m["vB"], pv)), s["bB"]))),
        ("V4h", "v_S tip (93,296)", norm(sub(add(P, mul(coupler_velocity(m, s["S"]), pv)),
                                             s["s"]))),
    ]
    s = SCRIPT["V_ShPl"]
    m = slider_crank(s["A"], s["B"])
    P = s["P"]
    rows += [
        ("V_ShPl", "v_A at A", norm(sub(mul(m["vA"], pvs), sub(*s["vA"][::-1])))),
        ("V_ShPl", "line perpendicular to AB", line_error(s["lineAB"], m["vBA"])),
        ("V_ShPl", "v_BA tip b (156,364)", norm(sub(add(s["a"], mul(m["vBA"], pvs)), s["b"]))),
        ("V_ShPl", "v_B tip b (156,364)", norm(sub(add(P, mul(m["vB"], pvs)), s["b"]))),
        ("V_ShPl", "v_S tip (180,304)", norm(sub(add(P, mul(coupler_velocity(m, s["S"]), pvs)),
                                                 s["s"]))),
    ]
    s = SCRIPT["W4h"]
    m = four_bar(s["A"], s["B"])
    pi = s["pi"]
    rows += [
        ("W4h", "a_A at A (130,105)-(26,208)", norm(sub(mul(m["aA"], pa), sub(*s["aA"][::-1])))),
        ("W4h", "a^n_BA at B (239,69)-(196,83)", norm(sub(mul(m["anBA"], pa),
                                                          sub(*s["anBA"][::-1])))),
        ("W4h", "a^n_BC at B (239,69)-(236,93)", norm(sub(mul(m["anBC"], pa),
                                                          sub(*s["anBC"][::-1])))),
        ("W4h", "line perpendicular to AB", line_error(s["lineAB"], m["atBA"])),
        ("W4h", "line perpendicular to BC", line_error(s["lineBC"], m["atBC"])),
        ("W4h", "a_B tip b' (62,255)", norm(sub(add(pi, mul(m["aB"], pa)), s["b1"]))),
    ]
    s = SCRIPT["W_ShPl"]
    m = slider_crank(s["A"], s["B"])
    pi = s["pi"]
    rows += [
        ("W_ShPl", "a_A at A", norm(sub(mul(m["aA"], pas), sub(*s["aA"][::-1])))),
        ("W_ShPl", "a^n_BA at B (241,153)-(208,139)", norm(sub(mul(m["anBA"], pas),
                                                               sub(*s["anBA"][::-1])))),
        ("W_ShPl", "line perpendicular to AB", line_error(s["lineAB"], m["atBA"])),
        ("W_ShPl", "a_B tip b' (149,260)", norm(sub(add(pi, mul(m["aB"], pas)), s["b1"]))),
    ]
    return rows


def script_quirks():
    """Vectors of the scripts that no mechanism can give: (picture, what, error in pixels)."""
    pv, pa, pvs, pas = plan_scales()
    out = []
    s = SCRIPT["V4h"]
    m = four_bar(s["A"], s["B"])
    true_s = mul(coupler_velocity(m, s["S"]), pv)
    carried = sub((-7 + 80, 286), s["P"])  # P -> (E3.x + 80, 286), E3 = (-7, 333)
    out.append(("V4h", "v_S carried to S (from the label's corner, not the tip)",
                norm(sub(carried, true_s))))
    s = SCRIPT["V_ShPl"]
    m = slider_crank(s["A"], s["B"])
    true_s = mul(coupler_velocity(m, s["S"]), pvs)
    out.append(("V_ShPl", "v_S carried to S (P -> (160,294))",
                norm(sub(sub((160, 294), s["P"]), true_s))))
    s = SCRIPT["W_ShPl"]
    m = slider_crank(s["A"], s["B"])
    true_s1 = add(s["pi"], mul(coupler_acceleration(m, s["S"]), pas))
    out.append(("W_ShPl", "a_S tip (135,300); true s' (%.0f,%.0f)" % true_s1,
                norm(sub(true_s1, s["s1"]))))
    return out


def fit_four_bar():
    """The search that chose the rocker: least largest error over both four-bar pictures."""
    global FOURBAR_ROCKER, FOURBAR_ROCKER_TILT
    keep = FOURBAR_ROCKER, FOURBAR_ROCKER_TILT
    best = None
    for tilt in [x * 0.1 for x in range(85, 115)]:
        for r3 in [x * 0.5 for x in range(200, 320)]:
            FOURBAR_ROCKER, FOURBAR_ROCKER_TILT = r3, tilt
            e = max(r[2] for r in checks() if r[0] in ("V4h", "W4h"))
            if best is None or e < best[0]:
                best = (e, r3, tilt)
    FOURBAR_ROCKER, FOURBAR_ROCKER_TILT = keep
    return best


def kinematics_in_units():
    """The numbers the pages state, in metres and seconds."""
    v = four_bar(SCRIPT["V4h"]["A"], SCRIPT["V4h"]["B"])
    s = slider_crank(SCRIPT["V_ShPl"]["A"], SCRIPT["V_ShPl"]["B"])
    pv, pa, pvs, pas = plan_scales()
    fb = dict(
        l1=norm(sub(v["A"], v["O"])) * MU_L_FOURBAR,
        l2=norm(sub(v["B"], v["A"])) * MU_L_FOURBAR,
        l3=norm(sub(v["B"], v["C"])) * MU_L_FOURBAR,
        l0=norm(sub(v["C"], v["O"])) * MU_L_FOURBAR,
        xC=(v["C"][0] - v["O"][0]) * MU_L_FOURBAR, yC=-(v["C"][1] - v["O"][1]) * MU_L_FOURBAR,
        lAS=norm(sub(SCRIPT["V4h"]["S"], v["A"])) * MU_L_FOURBAR,
        w2=v["w2"], w3=v["w3"], e2=v["e2"], e3=v["e3"],
        vA=norm(v["vA"]) * MU_L_FOURBAR, vB=norm(v["vB"]) * MU_L_FOURBAR,
        vBA=norm(v["vBA"]) * MU_L_FOURBAR,
        vS=norm(coupler_velocity(v, SCRIPT["V4h"]["S"])) * MU_L_FOURBAR,
        aA=norm(v["aA"]) * MU_L_FOURBAR, anBA=norm(v["anBA"]) * MU_L_FOURBAR,
        anBC=norm(v["anBC"]) * MU_L_FOURBAR, aB=norm(v["aB"]) * MU_L_FOURBAR,
        pa=norm(sub(*SCRIPT["V4h"]["vA"])), pia=norm(sub(*SCRIPT["W4h"]["aA"])),
        mu_v=1 / pv * MU_L_FOURBAR, mu_a=1 / pa * MU_L_FOURBAR)
    sc = dict(
        l1=norm(sub(s["A"], s["O"])) * MU_L_SLIDER, l2=norm(sub(s["B"], s["A"])) * MU_L_SLIDER,
        e=s["offset"] * MU_L_SLIDER,
        lAS=norm(sub(SCRIPT["V_ShPl"]["S"], s["A"])) * MU_L_SLIDER,
        w2=s["w2"], e2=s["e2"], vA=norm(s["vA"]) * MU_L_SLIDER, vB=abs(s["vB"][0]) * MU_L_SLIDER,
        vBA=norm(s["vBA"]) * MU_L_SLIDER,
        vS=norm(coupler_velocity(s, SCRIPT["V_ShPl"]["S"])) * MU_L_SLIDER,
        aA=norm(s["aA"]) * MU_L_SLIDER, anBA=norm(s["anBA"]) * MU_L_SLIDER,
        aB=abs(s["aB"][0]) * MU_L_SLIDER,
        pa=norm(sub(*SCRIPT["V_ShPl"]["vA"])), pia=norm(sub(*SCRIPT["W_ShPl"]["aA"])),
        mu_v=1 / pvs * MU_L_SLIDER, mu_a=1 / pas * MU_L_SLIDER)
    return fb, sc


def placed():
    """The integer pixels of every mechanism point on each working picture."""
    out = {}
    for name in ("V4h", "W4h"):
        m = four_bar(SCRIPT[name]["A"], SCRIPT[name]["B"])
        out[name] = {k: (round(m[k][0]), round(m[k][1])) for k in "OABC"}
    for name in ("V_ShPl", "W_ShPl"):
        m = slider_crank(SCRIPT[name]["A"], SCRIPT[name]["B"])
        out[name] = {k: (round(m[k][0]), round(m[k][1])) for k in "OAB"}
        out[name]["S"] = SCRIPT[name]["S"]
    out["V4h"]["S"] = SCRIPT["V4h"]["S"]
    return out


if __name__ == "__main__":
    print("Vectors and lines of the scripts against the mechanisms (pixels):")
    for pic, what, err in checks():
        print("  %-7s %-36s %5.2f" % (pic, what, err))
    print("Largest: %.2f px" % max(r[2] for r in checks()))
    print("Script vectors that no mechanism gives (pixels):")
    for pic, what, err in script_quirks():
        print("  %-7s %-52s %5.1f" % (pic, what, err))
    fb, sc = kinematics_in_units()
    print("Four-bar:", {k: round(v, 4) for k, v in fb.items()})
    print("Slider-crank:", {k: round(v, 4) for k, v in sc.items()})
    print("Pixels:", placed())
