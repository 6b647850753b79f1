// The group 2-3 in equilibrium with its inertia forces (d'Alembert): the outer reactions'
// components across the links from each link's moments about B, the components along them from
// the group's closed force polygon, the inner reaction from link 2 alone; then the crank. The
// lever sums the moments of the forces applied at the points of the velocity plan turned by 90°.
#include "coursework/force_analysis.h"

#include <cmath>

namespace coursework {

namespace {

Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(double k, Vec2 a) {
    return {k * a.x, k * a.y};
}
double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 Turned(Vec2 a) {
    return {-a.y, a.x};
}
Vec2 Position(const PointMotion& p) {
    return {p.x, p.y};
}
Vec2 Velocity(const PointMotion& p) {
    return {p.vx, p.vy};
}
Vec2 Acceleration(const PointMotion& p) {
    return {p.ax, p.ay};
}

double Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The sign of the output's coordinate change on the working stroke: the slider's x, the
// rocker's angle.
double WorkingDirection(const Analysis& an, WorkingStroke working) {
    const ExtremeFigures& f = an.extremes;
    const double farToNear = an.input.kind == MechanismKind::FourBar
                                 ? std::remainder(f.nearOutput - f.farOutput, 360.0)
                                 : f.nearOutput - f.farOutput;
    return working == WorkingStroke::FarToNear ? Sign(farToNear) : -Sign(farToNear);
}

}  // namespace

bool OnWorkingStroke(const Analysis& an, WorkingStroke working, double phi1) {
    // Crank angles are computed from the extremes by sums of steps: a hair's difference is the
    // extreme itself.
    constexpr double kSame = 1e-9;
    const double direction = an.input.clockwise ? -1 : 1;
    double fromFar = NormalDegrees(direction * (phi1 - an.extremes.farCrank));
    if (fromFar > 360 - kSame) fromFar = 0;
    const bool farToNear = fromFar < an.extremes.farToNear - kSame;
    return farToNear == (working == WorkingStroke::FarToNear);
}

ForceState SolveForces(const Analysis& an, const ForceInput& fin, const PositionState& s) {
    const MechanismInput& in = an.input;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    ForceState f;
    f.index = s.index;
    f.phi1 = s.phi1;
    f.working = OnWorkingStroke(an, fin.working, s.phi1);

    const Vec2 A = Position(s.A), B = Position(s.B);
    const Vec2 C{in.pivotX, in.pivotY};
    const PointMotion& s2 = s.points[CentreIndex(in, 2)];
    const PointMotion& s3 = fourBar ? s.points[CentreIndex(in, 3)] : s.B;
    f.S2 = Position(s2);
    f.S3 = Position(s3);

    const double g = fin.gravity ? kGravity : 0;
    f.G2 = {0, -fin.m2 * g};
    f.G3 = {0, -fin.m3 * g};
    f.Fi2 = -fin.m2 * Acceleration(s2);
    f.Mi2 = -fin.J2 * s.eps2;
    if (fourBar) {
        f.Fi3 = -fin.m3 * Acceleration(s3);
        f.Mi3 = -fin.J3 * s.eps3;
    } else {
        f.Fi3 = {-fin.m3 * s.aB, 0};
    }
    // The load opposes the output's motion on the working stroke.
    const double load = f.working ? -fin.load * WorkingDirection(an, fin.working) : 0;
    if (fourBar) {
        f.loadMoment = load;
    } else {
        f.loadForce = {load, 0};
    }

    // Link 2 about B: the across component of R12 balances the moments of G2, Fi2 and Mi2.
    const double L2 = in.coupler;
    const Vec2 e2 = (1 / L2) * (B - A);
    const Vec2 known2 = f.G2 + f.Fi2;
    f.t12 = (Cross(f.S2 - B, known2) + f.Mi2) / L2;
    const Vec2 known3 = f.G3 + f.Fi3 + f.loadForce;
    // The group's polygon: the unknown components along their directions close it.
    Vec2 rest = known2 + known3 + f.t12 * Turned(e2);
    if (fourBar) {
        const double L3 = in.rocker;
        const Vec2 e3 = (1 / L3) * (B - C);
        f.t03 = (Cross(f.S3 - B, known3) + f.Mi3 + f.loadMoment) / L3;
        rest = rest + f.t03 * Turned(e3);
        const Vec2 w = -1 * rest;
        const double det = Cross(e2, e3);
        f.n12 = Cross(w, e3) / det;
        f.n03 = Cross(e2, w) / det;
        f.R03 = f.n03 * e3 + f.t03 * Turned(e3);
    } else {
        const Vec2 w = -1 * rest;
        f.n12 = w.x / e2.x;
        f.n03 = (e2.x * w.y - e2.y * w.x) / e2.x;
        f.R03 = {0, f.n03};
    }
    f.R12 = f.n12 * e2 + f.t12 * Turned(e2);
    f.R23 = f.R12 + known2;

    // The crank: R01 = -R21 = R12, and its moment about O balances that of R21 at A.
    f.R01 = f.R12;
    f.Mbal = Cross(A, f.R12);

    // The lever: each force at its point's velocity turned by +90° about the pole; the moment of
    // F there is Cross(Turned(v), F) = -F.v. A couple M on a link is a pair of forces M / l
    // across the link at its joints.
    auto add = [&](const char* name, Vec2 v, Vec2 force) {
        if (force.x != 0 || force.y != 0) f.lever.push_back({name, v, force});
    };
    add("G2", Velocity(s2), f.G2);
    add("Fи2", Velocity(s2), f.Fi2);
    add("G3", Velocity(s3), f.G3);
    add("Fи3", Velocity(s3), f.Fi3);
    const Vec2 couple2 = (f.Mi2 / L2) * Turned(e2);
    add("Mи2", Velocity(s.B), couple2);
    add("Mи2", Velocity(s.A), -1 * couple2);
    if (fourBar) {
        const Vec2 e3 = (1 / in.rocker) * (B - C);
        add("Mи3", Velocity(s.B), (f.Mi3 / in.rocker) * Turned(e3));
        add("Mпс", Velocity(s.B), (f.loadMoment / in.rocker) * Turned(e3));
    } else {
        add("Fпс", Velocity(s.B), f.loadForce);
    }
    double sum = 0;
    for (const LeverForce& p : f.lever) sum += Cross(Turned(p.velocity), p.force);
    // The balancing moment as a force M / OA across the crank at a: its lever moment is
    // -Mbal * omega1.
    f.MbalLever = sum / an.omega1;
    const double larger = std::fmax(std::fabs(f.Mbal), std::fabs(f.MbalLever));
    f.differencePercent = larger > 0 ? std::fabs(f.Mbal - f.MbalLever) / larger * 100 : 0;
    return f;
}

ForceAnalysis AnalyseForces(const Analysis& an, const ForceInput& forces) {
    ForceAnalysis fa;
    fa.input = forces;
    for (const PositionState& s : an.positions) {
        const ForceState f = SolveForces(an, forces, s);
        for (const double v : {f.Fi2.x, f.Fi2.y, f.Mi2, f.Fi3.x, f.Fi3.y, f.Mi3, f.R12.x, f.R12.y,
                               f.R23.x, f.R23.y, f.R03.x, f.R03.y, f.Mbal, f.MbalLever}) {
            if (!std::isfinite(v)) {
                fa.positions.clear();
                fa.failure = "Силы в положении " + std::to_string(s.index) +
                             " не вычисляются: слишком большие массы, моменты инерции или "
                             "нагрузка";
                return fa;
            }
        }
        fa.positions.push_back(f);
    }
    return fa;
}

}  // namespace coursework
