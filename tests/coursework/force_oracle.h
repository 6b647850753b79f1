// An independent solution of the forces for the tests: the Newton-Euler equations of the crank,
// link 2 and link 3 (d'Alembert's inertia forces included) as one linear system, solved by
// Gaussian elimination; moments taken about O, A and C.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "coursework/force_input.h"
#include "coursework/linkage_analysis.h"

namespace oracle {

struct Forces {
    double R01x, R01y, R12x, R12y, R23x, R23y, R03x, R03y, Mbal;
    double Fi2x, Fi2y, Mi2, Fi3x, Fi3y, Mi3;
    double loadX = 0, loadMoment = 0;
    bool working = false;
};

// Solves A x = b in place (A is n x n, row major).
inline std::vector<double> SolveLinear(std::vector<std::vector<double>> A, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::fabs(A[r][c]) > std::fabs(A[pivot][c])) pivot = r;
        }
        std::swap(A[c], A[pivot]);
        std::swap(b[c], b[pivot]);
        for (size_t r = c + 1; r < n; ++r) {
            const double k = A[r][c] / A[c][c];
            for (size_t j = c; j < n; ++j) A[r][j] -= k * A[c][j];
            b[r] -= k * b[c];
        }
    }
    std::vector<double> x(n);
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t j = i + 1; j < n; ++j) s -= A[i][j] * x[j];
        x[i] = s / A[i][i];
    }
    return x;
}

// The working stroke by the output's motion: the far-to-near stroke is the one on which the
// output moves from its far extreme to the near one; at an extreme, where it stands still, the
// stroke it is about to make (the sign of its acceleration).
inline bool Working(const coursework::Analysis& an, const coursework::ForceInput& f,
                    const coursework::PositionState& s, double& direction) {
    const bool fourBar = an.input.kind == coursework::MechanismKind::FourBar;
    const auto& e = an.extremes;
    const double farToNear =
        fourBar ? std::remainder(e.nearOutput - e.farOutput, 360.0) : e.nearOutput - e.farOutput;
    direction =
        (farToNear > 0 ? 1 : -1) * (f.working == coursework::WorkingStroke::FarToNear ? 1 : -1);
    const double v = fourBar ? s.omega3 : s.vB;
    const double a = fourBar ? s.eps3 : s.aB;
    const double vScale = fourBar ? std::fabs(an.omega1) : std::fabs(an.omega1) * an.input.crank;
    const double moving = std::fabs(v) > 1e-9 * vScale ? v : a;
    return moving * direction > 0;
}

inline Forces Solve(const coursework::Analysis& an, const coursework::ForceInput& f,
                    const coursework::PositionState& s, int centre2, int centre3) {
    using coursework::kGravity;
    const auto& in = an.input;
    const bool fourBar = in.kind == coursework::MechanismKind::FourBar;
    Forces out{};
    const auto& S2 = s.points[centre2];
    const auto& S3 = fourBar ? s.points[centre3] : s.B;
    const double g = f.gravity ? kGravity : 0;
    out.Fi2x = -f.m2 * S2.ax;
    out.Fi2y = -f.m2 * S2.ay;
    out.Mi2 = -f.J2 * s.eps2;
    out.Fi3x = -f.m3 * S3.ax;
    out.Fi3y = fourBar ? -f.m3 * S3.ay : 0;
    out.Mi3 = fourBar ? -f.J3 * s.eps3 : 0;
    double direction = 0;
    out.working = Working(an, f, s, direction);
    const double load = out.working ? -f.load * direction : 0;
    (fourBar ? out.loadMoment : out.loadX) = load;
    // The known forces on links 2 and 3 (at S2, S3).
    const double P2x = out.Fi2x, P2y = out.Fi2y - f.m2 * g;
    const double P3x = out.Fi3x + out.loadX, P3y = out.Fi3y - f.m3 * g;
    const double xA = s.A.x, yA = s.A.y, xB = s.B.x, yB = s.B.y;
    const double xC = in.pivotX, yC = in.pivotY;
    const double dBx = xB - xA, dBy = yB - yA;
    // Unknowns: R01x R01y R12x R12y R23x R23y R03x R03y M (the slider: R03y only).
    const int n = fourBar ? 9 : 8;
    const int M = n - 1, R03x = 6, R03y = fourBar ? 7 : 6;
    std::vector<std::vector<double>> A(n, std::vector<double>(n, 0));
    std::vector<double> b(n, 0);
    // Crank: R01 + R21 = 0; M + OA x R21 = 0 with R21 = -R12.
    A[0][0] = 1, A[0][2] = -1;
    A[1][1] = 1, A[1][3] = -1;
    A[2][M] = 1, A[2][2] = yA, A[2][3] = -xA;
    // Link 2: R12 + R32 + P2 = 0 with R32 = -R23; moments about A.
    A[3][2] = 1, A[3][4] = -1, b[3] = -P2x;
    A[4][3] = 1, A[4][5] = -1, b[4] = -P2y;
    // (B - A) x (-R23) + (S2 - A) x P2 + Mi2 = 0
    A[5][4] = dBy, A[5][5] = -dBx;
    b[5] = -((S2.x - xA) * P2y - (S2.y - yA) * P2x) - out.Mi2;
    // Link 3: R23 + R03 + P3 = 0.
    A[6][4] = 1, b[6] = -P3x;
    A[7][5] = 1, b[7] = -P3y;
    if (fourBar) {
        A[6][R03x] = 1;
        A[7][R03y] = 1;
        // Moments about C: (B - C) x R23 + (S3 - C) x P3 + Mi3 + Mload = 0.
        A[8][4] = -(yB - yC), A[8][5] = xB - xC;
        b[8] = -((S3.x - xC) * P3y - (S3.y - yC) * P3x) - out.Mi3 - out.loadMoment;
    } else {
        A[7][R03y] = 1;
    }
    const std::vector<double> x = SolveLinear(A, b);
    out.R01x = x[0], out.R01y = x[1], out.R12x = x[2], out.R12y = x[3];
    out.R23x = x[4], out.R23y = x[5];
    out.R03x = fourBar ? x[R03x] : 0;
    out.R03y = x[R03y];
    out.Mbal = x[M];
    return out;
}

}  // namespace oracle
