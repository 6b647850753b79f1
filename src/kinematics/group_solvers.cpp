// Solvers for points fixed on links, the connecting rod - slider group and the three-hinge group.
#include "kinematics/group_solvers.h"

#include <cmath>

namespace {

// Brings a sine (or cosine) that rounding pushed past +-1 back into the domain of asin.
double ClampUnit(double s) {
    if (std::fabs(s) > 1) s = s > 0 ? 1 : -1;
    return s;
}

// Division that writes 0 for an exactly zero divisor instead of trapping or raising a flag.
double DivideOrZero(double num, double den) {
    return den != 0 ? num / den : 0;
}

// Flat positions of a parallelogram linkage, where the general formulas break down: the coupler
// is taken to translate and the rocker to turn with the crank, phiBC being the direction of OA.
int SolveFlatParallelogram(double xA, double yA, double lBC, double rOA, double vxA, double vyA,
                           double axA, double ayA, double& phiAB, double& omegaAB, double& epsAB,
                           double& phiBC, double& omegaBC, double& epsBC) {
    phiAB = 0;
    omegaAB = 0;
    epsAB = 0;
    double gamma = std::asin(ClampUnit(DivideOrZero(yA, rOA)));
    if (xA < 0) gamma = PiLiteral - gamma;
    phiBC = gamma;
    const double V = std::sqrt(vxA * vxA + vyA * vyA);
    omegaBC = DivideOrZero(V, lBC);
    if ((yA >= 0 && vyA > 0) || (yA < 0 && vyA < 0)) omegaBC = -omegaBC;
    double xT, yT;  // yT = axA sin(gamma) + ayA cos(gamma)
    LinkPointPosition(axA, ayA, gamma, 0, 0, xT, yT);
    epsBC = DivideOrZero(yT, lBC);
    return 0;
}

}  // namespace

void LinkPointPosition(double u, double w, double phi, double x0, double y0, double& x, double& y) {
    const double s = ClampUnit(std::sin(phi));
    const double c = ClampUnit(std::cos(phi));
    x = u * c + x0 - w * s;
    y = u * s + y0 + w * c;
}

void LinkPointMotion(double u, double w, double phi, double omega, double eps, double x0, double y0,
                     double vx0, double vy0, double ax0, double ay0, double& x, double& y,
                     double& vx, double& vy, double& ax, double& ay) {
    const double s = ClampUnit(std::sin(phi));
    const double c = ClampUnit(std::cos(phi));
    // The point's offset from the reference joint is (q, -p).
    const double p = -u * s - w * c;
    const double q = u * c - w * s;
    x = x0 + q;
    y = y0 - p;
    vx = omega * p + vx0;
    vy = omega * q + vy0;
    ax = eps * p + ax0 - omega * omega * q;
    ay = eps * q + ay0 + omega * omega * p;
}

int SolveRodSliderGroup(double xA, double yA, double L, double e, double vxA, double vyA,
                        double axA, double ayA, double& psi, double& omega, double& eps, double& xB,
                        double& vB, double& aB) {
    int result = 0;
    const double rise = yA + e;  // height of A above the guide
    if (std::fabs(rise) > 0.82 * L) result = 3;

    // A rod of zero length reaches the guide only when A lies on it.
    const bool reaches = L != 0 ? !(std::fabs(-rise / L) > 1) : rise == 0;
    if (!reaches) {
        result = 4;
        psi = 0;
    } else {
        psi = std::asin(ClampUnit(DivideOrZero(-rise, L)));
    }

    const double s = std::sin(psi);
    const double c = std::cos(psi);
    xB = L * c + xA;
    omega = DivideOrZero(-vyA, L * c);
    vB = vxA - L * omega * s;
    eps = DivideOrZero(L * omega * omega * s - ayA, L * c);
    aB = axA - L * (eps * s + omega * omega * c);
    return result;
}

int SolveThreeHingeGroup(int variant, double xA, double yA, double lAB, double lBC, double xC,
                         double vxA, double vyA, double axA, double ayA, double& phiAB,
                         double& omegaAB, double& epsAB, double& phiBC, double& omegaBC,
                         double& epsBC) {
    // Crank equal to rocker and coupler equal to frame: the flat positions need their own branch.
    const double rOA = std::sqrt(xA * xA + yA * yA);
    const bool parallelogram = std::fabs(rOA - lBC) < 1e-7 && std::fabs(lAB - std::fabs(xC)) < 1e-7;

    const double L = std::fabs(lAB);
    const double K = std::fabs(lBC);
    const double H = std::sqrt((xA - xC) * (xA - xC) + yA * yA);

    if (H < 1e-9) {
        phiAB = 0;
        phiBC = 0;
        return 2;
    }
    const double m = (L + K + H) * 0.5;
    if (L > m || K > m || H > m) {
        phiAB = 0;
        phiBC = 0;
        return 1;
    }

    // u runs from A along AC to the foot of the height from B; h is that height.
    const double u = (H * H + L * L - K * K) * 0.5 / H;
    const double h2 = L * L - u * u;
    if (h2 < 0) {
        if (!parallelogram) return 1;
        return SolveFlatParallelogram(xA, yA, lBC, rOA, vxA, vyA, axA, ayA, phiAB, omegaAB, epsAB,
                                      phiBC, omegaBC, epsBC);
    }

    const double root = std::sqrt(h2);
    double h;
    if (!parallelogram) {
        h = variant <= 1 ? root : -root;
    } else if (variant <= 1) {
        // Keeps the parallelogram (not the crossed linkage) on both sides of the x axis.
        h = yA >= 0 ? root : -root;
    } else {
        h = yA >= 0 ? -root : root;
    }
    if (xC < 0) h = -h;

    double beta = std::asin(ClampUnit(-yA / H));  // direction from A to C
    if (xC < xA) beta = PiLiteral - beta;
    double xB, yB;
    LinkPointPosition(u, h, beta, xA, yA, xB, yB);

    phiAB = std::asin(ClampUnit(DivideOrZero(yB - yA, L)));
    if (xB < xA) phiAB = PiLiteral - phiAB;
    phiBC = std::asin(ClampUnit(DivideOrZero(-yB, K)));
    if (xC < xB) phiBC = PiLiteral - phiBC;

    const double s2 = std::sin(phiAB);
    const double c2 = std::cos(phiAB);
    const double s3 = std::sin(phiBC);
    const double c3 = std::cos(phiBC);
    // Determinant of the velocity closure equations, lAB * lBC * sin(phiAB - phiBC).
    const double D = lAB * s2 * lBC * c3 - lBC * s3 * lAB * c2;
    if (std::fabs(D) < 1e-9) {
        if (!parallelogram) return 2;
        return SolveFlatParallelogram(xA, yA, lBC, rOA, vxA, vyA, axA, ayA, phiAB, omegaAB, epsAB,
                                      phiBC, omegaBC, epsBC);
    }

    // From differentiating A + lAB e(phiAB) + lBC e(phiBC) = C once and twice.
    omegaAB = lBC * (vxA * c3 + vyA * s3) / D;
    omegaBC = -lAB * (vyA * s2 + vxA * c2) / D;
    const double P = axA - lAB * omegaAB * omegaAB * c2 - lBC * omegaBC * omegaBC * c3;
    const double Q = -ayA + lAB * omegaAB * omegaAB * s2 + lBC * omegaBC * omegaBC * s3;
    epsAB = (P * lBC * c3 - lBC * s3 * Q) / D;
    epsBC = (lAB * s2 * Q - P * lAB * c2) / D;
    return 0;
}
