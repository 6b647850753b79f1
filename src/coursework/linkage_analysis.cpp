// The student's mechanism solved in closed form by the course's group solvers: the crank pin,
// then the three-hinge group (four-bar) or the rod-slider group (slider-crank), then the points.
#include "coursework/linkage_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kinematics/group_solvers.h"

namespace coursework {

namespace {

constexpr double kPi = std::numbers::pi;

double Rad(double deg) {
    return deg * (kPi / 180);
}
double Deg(double rad) {
    return rad * (180 / kPi);
}

// A point fixed on a link turning about the moving joint j.
PointMotion OnLink(double u, double w, double phiRad, double omega, double eps,
                   const PointMotion& j) {
    PointMotion p;
    LinkPointMotion(u, w, phiRad, omega, eps, j.x, j.y, j.vx, j.vy, j.ax, j.ay, p.x, p.y, p.vx,
                    p.vy, p.ax, p.ay);
    return p;
}

// The acute angle between two directions given in degrees.
double AcuteBetween(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::fmin(d, 180 - d);
}

int SolveFourBarPosition(const MechanismInput& in, double omega1, double phi1, PositionState& out) {
    // The three-hinge group wants C on the x axis: solve in a frame turned by C's direction.
    const double gamma = std::atan2(in.pivotY, in.pivotX);
    const double d = std::hypot(in.pivotX, in.pivotY);
    const PointMotion origin;
    const PointMotion turnedA = OnLink(in.crank, 0, Rad(phi1) - gamma, omega1, 0, origin);
    double phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC;
    const int variant = in.assembly == Assembly::Left ? 1 : 2;
    const int result = SolveThreeHingeGroup(variant, turnedA.x, turnedA.y, in.coupler, in.rocker, d,
                                            turnedA.vx, turnedA.vy, turnedA.ax, turnedA.ay, phiAB,
                                            omegaAB, epsAB, phiBC, omegaBC, epsBC);
    if (result != 0) return result;
    const double phi2 = phiAB + gamma;
    const double phi3 = phiBC + kPi + gamma;  // from C to B
    out.A = OnLink(in.crank, 0, Rad(phi1), omega1, 0, origin);
    out.B = OnLink(in.coupler, 0, phi2, omegaAB, epsAB, out.A);
    out.phi2 = NormalDegrees(Deg(phi2));
    out.omega2 = omegaAB;
    out.eps2 = epsAB;
    out.phi3 = NormalDegrees(Deg(phi3));
    out.omega3 = omegaBC;
    out.eps3 = epsBC;
    PointMotion pivot;
    pivot.x = in.pivotX;
    pivot.y = in.pivotY;
    for (const LinkPoint& p : in.points) {
        if (p.link == 3) {
            out.points.push_back(
                OnLink(p.along * in.rocker, p.aside * in.rocker, phi3, omegaBC, epsBC, pivot));
        } else {
            out.points.push_back(
                OnLink(p.along * in.coupler, p.aside * in.coupler, phi2, omegaAB, epsAB, out.A));
        }
    }
    out.sB = out.B.x;
    out.vB = out.B.Speed();
    out.aB = out.B.Acceleration();
    out.forceAngle = AcuteBetween(out.phi2, out.phi3);
    return 0;
}

int SolveSliderPosition(const MechanismInput& in, double omega1, double phi1, PositionState& out) {
    out.A = OnLink(in.crank, 0, Rad(phi1), omega1, 0, PointMotion{});
    double psi, omega, eps, xB, vB, aB;
    const int result =
        SolveRodSliderGroup(out.A.x, out.A.y, in.coupler, in.offset, out.A.vx, out.A.vy, out.A.ax,
                            out.A.ay, psi, omega, eps, xB, vB, aB);
    // 3 only warns of a steep rod; its outputs are those of the true rod angle.
    if (result == 4) return result;
    out.phi2 = NormalDegrees(Deg(psi));
    out.omega2 = omega;
    out.eps2 = eps;
    out.B = {xB, -in.offset, vB, 0, aB, 0};
    for (const LinkPoint& p : in.points) {
        out.points.push_back(
            OnLink(p.along * in.coupler, p.aside * in.coupler, psi, omega, eps, out.A));
    }
    out.sB = xB;
    out.vB = vB;
    out.aB = aB;
    out.forceAngle = std::fabs(Deg(psi));
    return 0;
}

// Crank angle and rocker angle of the four-bar with crank and coupler in line: OB = coupler +
// crank (far, A between O and B) or coupler - crank (near, O between A and B).
void FourBarInLine(const MechanismInput& in, bool far, double& crankDeg, double& rockerDeg) {
    const double a = in.crank, b = in.coupler, c = in.rocker;
    const double d = std::hypot(in.pivotX, in.pivotY);
    const double R = far ? b + a : b - a;
    const double ex = in.pivotX / d, ey = in.pivotY / d;
    const double u = (R * R - c * c + d * d) / (2 * d);
    const double h = std::sqrt(std::fmax(R * R - u * u, 0.0));
    for (const double side : {1.0, -1.0}) {
        const double xB = u * ex - side * h * ey;
        const double yB = u * ey + side * h * ex;
        const double s = (far ? a : -a) / R;
        const double xA = s * xB, yA = s * yB;
        // B to the left of the direction A -> C when this cross product is positive.
        const double cross = (in.pivotX - xA) * (yB - yA) - (in.pivotY - yA) * (xB - xA);
        if ((cross > 0) == (in.assembly == Assembly::Left)) {
            crankDeg = NormalDegrees(Deg(std::atan2(yA, xA)));
            rockerDeg = NormalDegrees(Deg(std::atan2(yB - in.pivotY, xB - in.pivotX)));
            return;
        }
    }
}

}  // namespace

PointMotion PointMotion::Scaled(double length, double speed, double acceleration) const {
    return {x * length, y * length, vx * speed, vy * speed, ax * acceleration, ay * acceleration};
}

double PointMotion::Speed() const {
    return std::hypot(vx, vy);
}
double PointMotion::Acceleration() const {
    return std::hypot(ax, ay);
}

double NormalDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360;
    if (r >= 360) r = 0;
    return r;
}

double CrankOmega1(const MechanismInput& input) {
    const double w = 2 * kPi * input.rpm / 60;
    return input.clockwise ? -w : w;
}

// The group solvers' tolerances are absolute, made for links near a metre and a crank near a
// turn a second: each position is solved in units of the mechanism's largest length and of the
// crank's angular speed, and its numbers are carried back, so that every size solves alike.
int SolvePosition(const MechanismInput& input, double phi1, PositionState& out) {
    out = PositionState{};
    out.phi1 = NormalDegrees(phi1);
    const double L = std::max(
        {input.crank, input.coupler, std::fabs(input.offset),
         input.kind == MechanismKind::FourBar ? input.rocker : 0.0,
         input.kind == MechanismKind::FourBar ? std::hypot(input.pivotX, input.pivotY) : 0.0});
    const double w = std::fabs(CrankOmega1(input));
    MechanismInput unit = input;
    for (double* length :
         {&unit.crank, &unit.coupler, &unit.rocker, &unit.pivotX, &unit.pivotY, &unit.offset})
        *length /= L;
    const double omega1 = input.clockwise ? -1 : 1;
    const int result = input.kind == MechanismKind::FourBar
                           ? SolveFourBarPosition(unit, omega1, phi1, out)
                           : SolveSliderPosition(unit, omega1, phi1, out);
    if (result != 0) return result;
    const double v = L * w, a = L * w * w;
    for (PointMotion* p : {&out.A, &out.B}) *p = p->Scaled(L, v, a);
    for (PointMotion& p : out.points) p = p.Scaled(L, v, a);
    out.omega2 *= w;
    out.omega3 *= w;
    out.eps2 *= w * w;
    out.eps3 *= w * w;
    out.sB *= L;
    out.vB *= v;
    out.aB *= a;
    return 0;
}

ExtremeFigures FindExtremes(const MechanismInput& in) {
    ExtremeFigures f;
    const double a = in.crank, b = in.coupler;
    if (in.kind == MechanismKind::FourBar) {
        FourBarInLine(in, true, f.farCrank, f.farOutput);
        FourBarInLine(in, false, f.nearCrank, f.nearOutput);
        f.travel = std::fabs(std::remainder(f.farOutput - f.nearOutput, 360.0));
        // The transmission angle is worst where A lies on the line OC: AC = OC -+ OA.
        const double c = in.rocker;
        const double d = std::hypot(in.pivotX, in.pivotY);
        const double gamma = Deg(std::atan2(in.pivotY, in.pivotX));
        f.worstForceAngle = 90;
        for (const double sign : {-1.0, 1.0}) {
            const double H = d + sign * a;
            const double angleB = Deg(std::acos((b * b + c * c - H * H) / (2 * b * c)));
            const double mu = std::fmin(angleB, 180 - angleB);
            if (mu < f.worstForceAngle) {
                f.worstForceAngle = mu;
                f.worstForceCrank = NormalDegrees(sign < 0 ? gamma : gamma + 180);
            }
        }
    } else {
        const double e = in.offset;
        const double xFar = std::sqrt((b + a) * (b + a) - e * e);
        const double xNear = std::sqrt((b - a) * (b - a) - e * e);
        f.farCrank = NormalDegrees(Deg(std::atan2(-e, xFar)));
        f.nearCrank = NormalDegrees(Deg(std::atan2(-e, xNear)) + 180);
        f.farOutput = xFar;
        f.nearOutput = xNear;
        f.travel = xFar - xNear;
        // The rod is steepest with A farthest from the guide: at 90 degrees for a guide below O.
        f.worstForceAngle = Deg(std::asin((a + std::fabs(e)) / b));
        f.worstForceCrank = e >= 0 ? 90 : 270;
    }
    const double direction = in.clockwise ? -1 : 1;
    f.farToNear = NormalDegrees(direction * (f.nearCrank - f.farCrank));
    f.nearToFar = 360 - f.farToNear;
    f.theta = std::fabs(f.farToNear - 180);
    f.K = (180 + f.theta) / (180 - f.theta);
    return f;
}

namespace {

bool Finite(const PointMotion& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.vx) && std::isfinite(p.vy) &&
           std::isfinite(p.ax) && std::isfinite(p.ay);
}

bool Finite(const PositionState& s) {
    for (const double v : {s.phi1, s.phi2, s.omega2, s.eps2, s.phi3, s.omega3, s.eps3, s.sB, s.vB,
                           s.aB, s.forceAngle})
        if (!std::isfinite(v)) return false;
    if (!Finite(s.A) || !Finite(s.B)) return false;
    return std::all_of(s.points.begin(), s.points.end(),
                       [](const PointMotion& p) { return Finite(p); });
}

bool Finite(const ExtremeFigures& f) {
    for (const double v :
         {f.farCrank, f.nearCrank, f.farOutput, f.nearOutput, f.travel, f.farToNear, f.nearToFar,
          f.theta, f.K, f.worstForceAngle, f.worstForceCrank})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

Analysis Analyse(const MechanismInput& input) {
    Analysis an;
    an.input = input;
    an.omega1 = CrankOmega1(input);
    an.extremes = FindExtremes(input);
    if (!Finite(an.extremes)) {
        an.failure = "Крайние положения не вычисляются точно: проверьте размеры механизма";
        return an;
    }
    double phi0 = input.startAngleDeg;
    if (input.start == StartKind::FarExtreme) phi0 = an.extremes.farCrank;
    if (input.start == StartKind::NearExtreme) phi0 = an.extremes.nearCrank;
    const double step = (input.clockwise ? -360.0 : 360.0) / input.positions;
    an.positions.resize(input.positions);
    for (int k = 0; k < input.positions; ++k) {
        PositionState& s = an.positions[k];
        const int result = SolvePosition(input, phi0 + k * step, s);
        s.index = k;
        if (result != 0 || !Finite(s)) {
            // No numbers rather than wrong ones: the whole analysis is refused.
            an.failure = "Положение " + std::to_string(k) + " (φ1 = " + FormatNumberRu(s.phi1) +
                         "°) не вычисляется" +
                         (result != 0 ? " (код решателя " + std::to_string(result) + ")" : "") +
                         ": проверьте размеры механизма";
            an.positions.clear();
            return an;
        }
    }
    return an;
}

}  // namespace coursework
