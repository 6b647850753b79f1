"""The mechanisms of the plan construction lessons, reconstructed from the lessons' pixel positions.

The velocity and acceleration lessons draw on fixed pixels: point A where the velocity (or the
acceleration) of A starts, point B where the vectors of B are carried to, the lines of action,
the poles and the solution points. This module finds one four-bar and one slider-crank (lengths,
crank angle, fixed supports) whose velocities and accelerations are those vectors, places them
on each picture, and checks every vector and line of the scripts against the computed kinematics.

Run it to print the check: python3 lesson_mechanisms.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from kinematics import (add, crank_motion, four_bar_motion, mul, norm, perp_y_down,  # noqa: E402
                        rod_and_slider, sub)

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
    return four_bar_motion(O, A, B, C, w1, perp_y_down)


def slider_crank(A, B, w1=OMEGA1):
    """The slider-crank with its slider on the horizontal through B."""
    O = crank_support(A, SLIDER_CRANK)
    vA, aA = crank_motion(O, A, w1, perp_y_down)
    return dict(rod_and_slider(A, B, vA, aA, "x", perp_y_down), O=O, A=A, B=B, vA=vA, aA=aA,
                offset=B[1] - O[1])


def coupler_velocity(m, S):
    return add(m["vA"], mul(m["w2"], perp_y_down(sub(S, m["A"]))))


def coupler_acceleration(m, S):
    AS = sub(S, m["A"])
    return add(m["aA"], mul(-m["w2"] ** 2, AS), mul(m["e2"], perp_y_down(AS)))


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
        ("V4h", "v_A at A (182,164)-(80,62)", norm(sub(mul(pv, m["vA"]), sub(*s["vA"][::-1])))),
        ("V4h", "line perpendicular to AB", line_error(s["lineAB"], m["vBA"])),
        ("V4h", "line perpendicular to BC", line_error(s["lineBC"], m["vB"])),
        ("V4h", "v_BA tip (109,349)", norm(sub(add(s["a"], mul(pv, m["vBA"])), s["bBA"]))),
        ("V4h", "v_B tip (109,350)", norm(sub(add(P, mul(pv, m["vB"])), s["bB"]))),
        ("V4h", "v_S tip (93,296)", norm(sub(add(P, mul(pv, coupler_velocity(m, s["S"]))),
                                             s["s"]))),
    ]
    s = SCRIPT["V_ShPl"]
    m = slider_crank(s["A"], s["B"])
    P = s["P"]
    rows += [
        ("V_ShPl", "v_A at A", norm(sub(mul(pvs, m["vA"]), sub(*s["vA"][::-1])))),
        ("V_ShPl", "line perpendicular to AB", line_error(s["lineAB"], m["vBA"])),
        ("V_ShPl", "v_BA tip b (156,364)", norm(sub(add(s["a"], mul(pvs, m["vBA"])), s["b"]))),
        ("V_ShPl", "v_B tip b (156,364)", norm(sub(add(P, mul(pvs, m["vB"])), s["b"]))),
        ("V_ShPl", "v_S tip (180,304)", norm(sub(add(P, mul(pvs, coupler_velocity(m, s["S"]))),
                                                 s["s"]))),
    ]
    s = SCRIPT["W4h"]
    m = four_bar(s["A"], s["B"])
    pi = s["pi"]
    rows += [
        ("W4h", "a_A at A (130,105)-(26,208)", norm(sub(mul(pa, m["aA"]), sub(*s["aA"][::-1])))),
        ("W4h", "a^n_BA at B (239,69)-(196,83)", norm(sub(mul(pa, m["anBA"]),
                                                          sub(*s["anBA"][::-1])))),
        ("W4h", "a^n_BC at B (239,69)-(236,93)", norm(sub(mul(pa, m["anBC"]),
                                                          sub(*s["anBC"][::-1])))),
        ("W4h", "line perpendicular to AB", line_error(s["lineAB"], m["atBA"])),
        ("W4h", "line perpendicular to BC", line_error(s["lineBC"], m["atBC"])),
        ("W4h", "a_B tip b' (62,255)", norm(sub(add(pi, mul(pa, m["aB"])), s["b1"]))),
    ]
    s = SCRIPT["W_ShPl"]
    m = slider_crank(s["A"], s["B"])
    pi = s["pi"]
    rows += [
        ("W_ShPl", "a_A at A", norm(sub(mul(pas, m["aA"]), sub(*s["aA"][::-1])))),
        ("W_ShPl", "a^n_BA at B (241,153)-(208,139)", norm(sub(mul(pas, m["anBA"]),
                                                               sub(*s["anBA"][::-1])))),
        ("W_ShPl", "line perpendicular to AB", line_error(s["lineAB"], m["atBA"])),
        ("W_ShPl", "a_B tip b' (149,260)", norm(sub(add(pi, mul(pas, m["aB"])), s["b1"]))),
    ]
    return rows


def script_quirks():
    """Vectors of the scripts that no mechanism can give: (picture, what, error in pixels)."""
    pv, pa, pvs, pas = plan_scales()
    out = []
    s = SCRIPT["V4h"]
    m = four_bar(s["A"], s["B"])
    true_s = mul(pv, coupler_velocity(m, s["S"]))
    carried = sub((-7 + 80, 286), s["P"])  # P -> (E3.x + 80, 286), E3 = (-7, 333)
    out.append(("V4h", "v_S carried to S (from the label's corner, not the tip)",
                norm(sub(carried, true_s))))
    s = SCRIPT["V_ShPl"]
    m = slider_crank(s["A"], s["B"])
    true_s = mul(pvs, coupler_velocity(m, s["S"]))
    out.append(("V_ShPl", "v_S carried to S (P -> (160,294))",
                norm(sub(sub((160, 294), s["P"]), true_s))))
    s = SCRIPT["W_ShPl"]
    m = slider_crank(s["A"], s["B"])
    true_s1 = add(s["pi"], mul(pas, coupler_acceleration(m, s["S"])))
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
