// Speed of the closed-form mechanism models against a generic Newton solution of the same loops.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <utility>

#include "kinematics/group_solvers.h"
#include "kinematics/mechanism_models.h"

namespace {

constexpr int kPositions = 360;  // one revolution in whole degrees
constexpr double kOmega = 1.0, kEps = 0.7;

using Vec2 = std::array<double, 2>;
using Mat2 = std::array<Vec2, 2>;

// Crank pin state at one position: x, y, vx, vy, ax, ay.
struct Pin {
    double x, y, vx, vy, ax, ay;
};

Pin PinAt(double l, int deg) {
    Pin p;
    CrankPinMotion(l, deg, kOmega, kEps, p.x, p.y, p.vx, p.vy, p.ax, p.ay);
    return p;
}

// Gaussian elimination with partial pivoting, as a general solver does for its dense blocks.
bool SolveLinear(Mat2 a, Vec2 b, Vec2& x) {
    if (std::fabs(a[1][0]) > std::fabs(a[0][0])) {
        std::swap(a[0], a[1]);
        std::swap(b[0], b[1]);
    }
    if (a[0][0] == 0) return false;
    const double f = a[1][0] / a[0][0];
    const double a11 = a[1][1] - f * a[0][1];
    if (a11 == 0) return false;
    x[1] = (b[1] - f * b[0]) / a11;
    x[0] = (b[0] - a[0][1] * x[1]) / a[0][0];
    return true;
}

// Four-bar loop O-A-B-C with the unknown link angles q = (phiAB, phiBC):
// A + lAB e(q0) + lBC e(q1) - C = 0.
struct FourBarLoop {
    double lAB, lBC, xC;
    Vec2 Residual(const Pin& a, const Vec2& q) const {
        return {a.x + lAB * std::cos(q[0]) + lBC * std::cos(q[1]) - xC,
                a.y + lAB * std::sin(q[0]) + lBC * std::sin(q[1])};
    }
    Mat2 Jacobian(const Vec2& q) const {
        return Mat2{Vec2{-lAB * std::sin(q[0]), -lBC * std::sin(q[1])},
                    Vec2{lAB * std::cos(q[0]), lBC * std::cos(q[1])}};
    }
    // The velocity-squared part of the second derivative of the residual.
    Vec2 Centripetal(const Vec2& q, const Vec2& qd) const {
        return {-lAB * std::cos(q[0]) * qd[0] * qd[0] - lBC * std::cos(q[1]) * qd[1] * qd[1],
                -lAB * std::sin(q[0]) * qd[0] * qd[0] - lBC * std::sin(q[1]) * qd[1] * qd[1]};
    }
};

// Slider-crank loop with q = (psi, xB): A + L e(q0) - (q1, -e) = 0.
struct SliderLoop {
    double L, e;
    Vec2 Residual(const Pin& a, const Vec2& q) const {
        return {a.x + L * std::cos(q[0]) - q[1], a.y + L * std::sin(q[0]) + e};
    }
    Mat2 Jacobian(const Vec2& q) const {
        return Mat2{Vec2{-L * std::sin(q[0]), -1.0}, Vec2{L * std::cos(q[0]), 0.0}};
    }
    Vec2 Centripetal(const Vec2& q, const Vec2& qd) const {
        return {-L * std::cos(q[0]) * qd[0] * qd[0], -L * std::sin(q[0]) * qd[0] * qd[0]};
    }
};

// Newton's method on the residual from the caller's guess (the previous position), to a residual
// below 1e-12, then the two linear systems J qd = -vA and J qdd = -aA - centripetal terms.
// Returns the iterations used, or -1 when it fails to converge.
template <typename Loop>
int NewtonMotion(const Loop& loop, const Pin& a, Vec2& q, Vec2& qd, Vec2& qdd) {
    int iterations = 0;
    for (;; ++iterations) {
        const Vec2 r = loop.Residual(a, q);
        if (std::hypot(r[0], r[1]) < 1e-12) break;
        if (iterations == 50) return -1;
        Vec2 step;
        if (!SolveLinear(loop.Jacobian(q), {-r[0], -r[1]}, step)) return -1;
        q[0] += step[0];
        q[1] += step[1];
    }
    const Mat2 j = loop.Jacobian(q);
    if (!SolveLinear(j, {-a.vx, -a.vy}, qd)) return -1;
    const Vec2 c = loop.Centripetal(q, qd);
    if (!SolveLinear(j, {-a.ax - c[0], -a.ay - c[1]}, qdd)) return -1;
    return iterations;
}

// Nanoseconds per position of the last closed-form run, for the Newton runs' ratio.
double closedFourBarNs = 0, closedSliderNs = 0;

double NsPerPosition(std::chrono::steady_clock::duration d, benchmark::IterationCount n) {
    return std::chrono::duration<double, std::nano>(d).count() / (double(n) * kPositions);
}

void BM_SolveFourBar(benchmark::State& state) {
    double phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int deg = 0; deg < kPositions; ++deg) {
            SolveFourBar(1, deg, kOmega, kEps, phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC);
            benchmark::DoNotOptimize(epsBC);
        }
    }
    closedFourBarNs = NsPerPosition(std::chrono::steady_clock::now() - start, state.iterations());
    state.SetItemsProcessed(state.iterations() * kPositions);
}

void BM_SolveSliderCrank(benchmark::State& state) {
    double psi, omegaAB, epsAB, xB, vB, aB;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int deg = 0; deg < kPositions; ++deg) {
            SolveSliderCrank(deg, kOmega, kEps, psi, omegaAB, epsAB, xB, vB, aB);
            benchmark::DoNotOptimize(aB);
        }
    }
    closedSliderNs = NsPerPosition(std::chrono::steady_clock::now() - start, state.iterations());
    state.SetItemsProcessed(state.iterations() * kPositions);
}

// Runs Newton over the revolution, warm-started from the previous position as a tracking solver
// would be; checks it once against the closed form before timing.
template <typename Loop, typename ClosedForm>
void NewtonRevolution(benchmark::State& state, const Loop& loop, double crank, Vec2 start,
                      ClosedForm closedForm, double closedNs) {
    Pin pins[kPositions];
    for (int deg = 0; deg < kPositions; ++deg) pins[deg] = PinAt(crank, deg);

    Vec2 q = start, qd, qdd;
    long totalIterations = 0;
    for (int deg = 0; deg < kPositions; ++deg) {
        const int n = NewtonMotion(loop, pins[deg], q, qd, qdd);
        Vec2 ref[3];
        closedForm(deg, ref);
        bool same = n >= 0;
        for (int i = 0; i < 2; ++i) {
            same = same && std::fabs(std::remainder(q[i] - ref[0][i], 2 * PiLiteral)) < 1e-9 &&
                   std::fabs(qd[i] - ref[1][i]) < 1e-9 && std::fabs(qdd[i] - ref[2][i]) < 1e-9;
        }
        if (!same) {
            state.SkipWithError("Newton solution differs from the closed form");
            return;
        }
        totalIterations += n;
    }

    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int deg = 0; deg < kPositions; ++deg) {
            NewtonMotion(loop, pins[deg], q, qd, qdd);
            benchmark::DoNotOptimize(qdd);
        }
    }
    const double ns = NsPerPosition(std::chrono::steady_clock::now() - t0, state.iterations());
    state.SetItemsProcessed(state.iterations() * kPositions);
    state.counters["newton_iters"] = double(totalIterations) / kPositions;
    // The closed form runs first; without it (a filtered run) there is no ratio to show.
    if (closedNs > 0) state.counters["times_closed_form"] = ns / closedNs;
}

void BM_NewtonFourBar(benchmark::State& state) {
    const FourBarLoop loop{FourBarCouplerLen, FourBarRockerLen, FourBarFrameLen};
    auto closed = [](int deg, Vec2* ref) {
        double phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC;
        SolveFourBar(1, deg, kOmega, kEps, phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC);
        ref[0] = {phiAB, phiBC};
        ref[1] = {omegaAB, omegaBC};
        ref[2] = {epsAB, epsBC};
    };
    NewtonRevolution(state, loop, FourBarCrankLen, {0.5, -1.5}, closed, closedFourBarNs);
}

void BM_NewtonSliderCrank(benchmark::State& state) {
    const SliderLoop loop{SliderRodLen, SliderOffset};
    auto closed = [](int deg, Vec2* ref) {
        double psi, omegaAB, epsAB, xB, vB, aB;
        SolveSliderCrank(deg, kOmega, kEps, psi, omegaAB, epsAB, xB, vB, aB);
        ref[0] = {psi, xB};
        ref[1] = {omegaAB, vB};
        ref[2] = {epsAB, aB};
    };
    NewtonRevolution(state, loop, SliderCrankLen, {0, 0.5}, closed, closedSliderNs);
}

BENCHMARK(BM_SolveFourBar);
BENCHMARK(BM_SolveSliderCrank);
BENCHMARK(BM_NewtonFourBar);
BENCHMARK(BM_NewtonSliderCrank);

}  // namespace
