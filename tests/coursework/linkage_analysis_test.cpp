// Tests of the companion's analysis against an independent model: loop closure solved afresh,
// derivatives by spectral differentiation, extremes by a scan of the crank's revolution.
#include "coursework/linkage_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "coursework/mechanism_builders.h"
#include "coursework/mechanism_oracle.h"

namespace {

// The builders and the names of the input they use.
using namespace coursework_test;
using coursework::Analysis;
using oracle::kPi;

constexpr double kRelative = 1e-9;

using DimensionSet = NamedMechanism;

const DimensionSet kSets[] = {
    {"FourBarLeftCcw",
     FourBar(0.1, 0.4, 0.3, 0.5, 0, Assembly::Left, 60, false, StartKind::FarExtreme)},
    {"FourBarRightCw",
     FourBar(0.1, 0.4, 0.3, 0.5, 0, Assembly::Right, 150, true, StartKind::NearExtreme)},
    {"FourBarPivotAboveCw",
     FourBar(0.08, 0.32, 0.25, 0.3, 0.35, Assembly::Left, 95, true, StartKind::FarExtreme)},
    {"FourBarPivotLeftBelowRight", FourBar(0.05, 0.35, 0.2, -0.4, -0.1, Assembly::Right, 240, false,
                                           StartKind::CrankAngle, 37.5)},
    {"FourBarNearLimitLeftCcw",
     FourBar(0.12, 0.3, 0.36, 0.52, -0.08, Assembly::Left, 300, false, StartKind::NearExtreme)},
    // The rocker's angle runs through 0° (from about 344° to 6°): the swing across the wrap.
    {"FourBarRockerThroughZeroCcw",
     FourBar(0.05, 0.25, 0.3, -0.4, 0.25, Assembly::Right, 90, false, StartKind::FarExtreme)},
    {"SliderCentralCcw", Slider(0.1, 0.4, 0, 120, false, StartKind::FarExtreme)},
    // A rises 0,13 above the guide, 0,87 of the rod: the solver warns of a steep rod there.
    {"SliderSteepRodCw", Slider(0.1, 0.15, 0.03, 100, true, StartKind::CrankAngle, 15)},
    {"SliderOffsetCw", Slider(0.08, 0.3, 0.03, 200, true, StartKind::FarExtreme)},
    {"SliderNegativeOffsetCcw", Slider(0.05, 0.18, -0.02, 75, false, StartKind::NearExtreme)},
    {"SliderOffsetFromAngleCw", Slider(0.1, 0.25, 0.04, 1450, true, StartKind::CrankAngle, -20)},
};

// The points of every set: the defaults and one off the link's axis, beyond B.
MechanismInput WithPoints(MechanismInput in) {
    in.points = coursework::DefaultPoints(in.kind);
    in.points.push_back({"E", 2, 1.3, 0.2});
    if (in.kind == MechanismKind::FourBar) in.points.push_back({"F", 3, 0.7, -0.4});
    return in;
}

double Size(const MechanismInput& in) {
    return std::max({in.crank, in.coupler, in.rocker, std::hypot(in.pivotX, in.pivotY)});
}

double Rad(double deg) {
    return deg * kPi / 180;
}

// |a - b| for angles in degrees, across the wrap.
double DegreeGap(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

// ---- Positions, velocities and accelerations ----

// Every size a drawing can have: the lengths and the crank's speed times these.
struct Scale {
    const char* name;
    double length, speed;
};

MechanismInput Scaled(MechanismInput in, const Scale& s) {
    for (double* v : {&in.crank, &in.coupler, &in.rocker, &in.pivotX, &in.pivotY, &in.offset})
        *v *= s.length;
    in.rpm *= s.speed;
    return in;
}

class AnalysisTest : public testing::TestWithParam<std::tuple<DimensionSet, int, Scale>> {};

TEST_P(AnalysisTest, MatchesIndependentModel) {
    MechanismInput in = Scaled(WithPoints(std::get<0>(GetParam()).input), std::get<2>(GetParam()));
    in.positions = std::get<1>(GetParam());
    ASSERT_TRUE(coursework::CheckInput(in).empty());
    const Analysis an = coursework::Analyse(in);
    ASSERT_EQ(an.failure, "");
    ASSERT_EQ((int)an.positions.size(), in.positions);
    const bool fourBar = in.kind == MechanismKind::FourBar;

    // Position 0 where the input puts it, then equal steps in the crank's direction.
    double phi0 = in.startAngleDeg;
    if (in.start == StartKind::FarExtreme) phi0 = an.extremes.farCrank;
    if (in.start == StartKind::NearExtreme) phi0 = an.extremes.nearCrank;
    const int dir = in.clockwise ? -1 : 1;
    const double w1 = an.omega1;
    EXPECT_NEAR(std::fabs(w1), 2 * kPi * in.rpm / 60, 1e-12 * std::fabs(w1));
    EXPECT_EQ(w1 < 0, in.clockwise);

    // The independent model sampled counterclockwise from position 0 over a revolution.
    constexpr int M = 720;
    std::vector<std::vector<double>> signals(4 + 2 * in.points.size(), std::vector<double>(M));
    for (int j = 0; j < M; ++j) {
        const oracle::Placement p = oracle::Place(in, Rad(phi0) + 2 * kPi * j / M);
        signals[0][j] = std::atan2(p.yB - p.yA, p.xB - p.xA);
        signals[1][j] = fourBar ? std::atan2(p.yB - in.pivotY, p.xB - in.pivotX) : 0;
        signals[2][j] = p.xB;
        signals[3][j] = p.yB;
        for (size_t q = 0; q < in.points.size(); ++q) {
            signals[4 + 2 * q][j] = p.px[q];
            signals[5 + 2 * q][j] = p.py[q];
        }
    }
    oracle::Unwrap(signals[0]);
    oracle::Unwrap(signals[1]);
    std::vector<oracle::SpectralDerivative> d;
    for (const auto& s : signals) {
        d.emplace_back(s);
        ASSERT_LT(d.back().TailRatio(), 1e-13) << "the oracle's series has not converged";
    }

    // Quantities compared relative to their largest size over the positions.
    struct Row {
        double got, want;
    };
    std::vector<std::vector<Row>> quantities;
    auto compare = [&](size_t q, double got, double want) {
        if (quantities.size() <= q) quantities.resize(q + 1);
        quantities[q].push_back({got, want});
    };
    const double size = Size(in);
    for (int k = 0; k < in.positions; ++k) {
        const coursework::PositionState& s = an.positions[k];
        const size_t j = (size_t)(((dir * k * (M / in.positions)) % M + M) % M);
        SCOPED_TRACE("position " + std::to_string(k));
        EXPECT_EQ(s.index, k);
        EXPECT_LT(DegreeGap(s.phi1, phi0 + dir * k * 360.0 / in.positions), 1e-10);
        EXPECT_GE(s.phi1, 0);
        EXPECT_LT(s.phi1, 360);
        EXPECT_LT(DegreeGap(s.phi2, signals[0][j] * 180 / kPi), kRelative * 180 / kPi);
        EXPECT_NEAR(s.B.x, signals[2][j], kRelative * size);
        EXPECT_NEAR(s.B.y, signals[3][j], kRelative * size);
        compare(0, s.omega2, w1 * d[0].At(j, 1));
        compare(1, s.eps2, w1 * w1 * d[0].At(j, 2));
        const double vBx = w1 * d[2].At(j, 1), vBy = w1 * d[3].At(j, 1);
        const double aBx = w1 * w1 * d[2].At(j, 2), aBy = w1 * w1 * d[3].At(j, 2);
        if (fourBar) {
            EXPECT_LT(DegreeGap(s.phi3, signals[1][j] * 180 / kPi), kRelative * 180 / kPi);
            compare(2, s.omega3, w1 * d[1].At(j, 1));
            compare(3, s.eps3, w1 * w1 * d[1].At(j, 2));
            compare(4, s.vB, std::hypot(vBx, vBy));
            compare(5, s.aB, std::hypot(aBx, aBy));
        } else {
            EXPECT_NEAR(s.sB, signals[2][j], kRelative * size);
            compare(4, s.vB, vBx);
            compare(5, s.aB, aBx);
            EXPECT_NEAR(s.B.vy, 0, 0);
            EXPECT_NEAR(s.B.ay, 0, 0);
        }
        ASSERT_EQ(s.points.size(), in.points.size());
        for (size_t q = 0; q < in.points.size(); ++q) {
            const coursework::PointMotion& p = s.points[q];
            EXPECT_NEAR(p.x, signals[4 + 2 * q][j], kRelative * size) << in.points[q].name;
            EXPECT_NEAR(p.y, signals[5 + 2 * q][j], kRelative * size) << in.points[q].name;
            compare(6 + 4 * q, p.vx, w1 * d[4 + 2 * q].At(j, 1));
            compare(7 + 4 * q, p.vy, w1 * d[5 + 2 * q].At(j, 1));
            compare(8 + 4 * q, p.ax, w1 * w1 * d[4 + 2 * q].At(j, 2));
            compare(9 + 4 * q, p.ay, w1 * w1 * d[5 + 2 * q].At(j, 2));
        }
    }
    for (size_t q = 0; q < quantities.size(); ++q) {
        double scale = 0;
        for (const Row& r : quantities[q]) scale = std::max(scale, std::fabs(r.want));
        for (size_t k = 0; k < quantities[q].size(); ++k) {
            EXPECT_NEAR(quantities[q][k].got, quantities[q][k].want, kRelative * scale)
                << "quantity " << q << " at position " << k;
        }
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<DimensionSet, int, Scale>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           std::to_string(std::get<1>(info.param)) + std::get<2>(info.param).name;
}

// Micrometres and megametres (the sets' cranks near 1e-6 m and 1e6 m), fast and slow.
INSTANTIATE_TEST_SUITE_P(Sets, AnalysisTest,
                         testing::Combine(testing::ValuesIn(kSets), testing::Values(12, 36),
                                          testing::Values(Scale{"", 1, 1},
                                                          Scale{"_Micrometres", 1e-5, 1},
                                                          Scale{"_Megametres", 1e7, 1},
                                                          Scale{"_MicrometresFast", 1e-5, 500},
                                                          Scale{"_MegametresSlow", 1e7, 1e-7})),
                         CaseName);

// The edges of the ranges give numbers, every one of them finite; beyond them the analysis of an
// unchecked input gives none, with the reason, rather than infinities or a solver's zeros.
TEST(AnalysisRangeTest, GivesFiniteNumbersToTheEdgesAndNoneBeyond) {
    struct Case {
        const char* name;
        MechanismInput in;
        bool numbers;
    };
    MechanismInput turned = FourBar(1e-9, 4e-9, 3e-9, 5e-9, 0, Assembly::Left, 1e-6, false,
                                    StartKind::CrankAngle, -360);
    turned.points = {{"E", 2, 100, -100}};
    const Case cases[] = {
        {"smallest", turned, true},
        {"largest",
         FourBar(2e8, 8e8, 6e8, 1e9, 0, Assembly::Right, 1e6, true, StartKind::CrankAngle, 360),
         true},
        {"slider smallest", Slider(1e-9, 4e-9, -1e-9, 1e-6, false, StartKind::NearExtreme), true},
        {"slider largest", Slider(2e8, 1e9, 3e8, 1e6, true, StartKind::FarExtreme), true},
        {"too fast", Slider(0.1, 0.4, 0, 1e160, false, StartKind::FarExtreme), false},
        {"too large and fast",
         FourBar(1e155, 4e155, 3e155, 5e155, 0, Assembly::Left, 1e160, false,
                 StartKind::FarExtreme),
         false},
        {"a crank that does not turn",
         FourBar(0.1, 0.2, 0.3, 0.5, 0, Assembly::Left, 60, false, StartKind::CrankAngle), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coursework::CheckInput(c.in).empty(), c.numbers);
        const Analysis an = coursework::Analyse(c.in);
        if (!c.numbers) {
            EXPECT_TRUE(an.positions.empty());
            EXPECT_NE(an.failure.find("проверьте размеры механизма"), std::string::npos)
                << an.failure;
            continue;
        }
        EXPECT_EQ(an.failure, "");
        ASSERT_EQ(an.positions.size(), 12u);
        for (const coursework::PositionState& s : an.positions) {
            std::vector<double> all{s.phi2, s.omega2, s.eps2, s.phi3, s.omega3, s.eps3,
                                    s.sB,   s.vB,     s.aB,   s.A.ax, s.B.ay,   s.B.vx};
            for (const coursework::PointMotion& p : s.points)
                all.insert(all.end(), {p.x, p.y, p.vx, p.vy, p.ax, p.ay});
            for (double v : all) EXPECT_TRUE(std::isfinite(v)) << "position " << s.index;
            // The crank pin moves: a solver's zeros would show as A standing still.
            EXPECT_GT(s.A.Acceleration(), 0) << "position " << s.index;
            EXPECT_GT(s.vB != 0 || s.omega2 != 0, 0) << "position " << s.index;
        }
    }
}

// ---- Extreme positions, theta, K and the worst force angle against a scan ----

// The argument of the largest f on a fine grid over a revolution, refined by golden section.
double ArgMax(const std::function<double(double)>& f) {
    constexpr int N = 3600;
    int best = 0;
    for (int j = 1; j < N; ++j) {
        if (f(2 * kPi * j / N) > f(2 * kPi * best / N)) best = j;
    }
    double lo = 2 * kPi * (best - 1) / N, hi = 2 * kPi * (best + 1) / N;
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (hi - lo > 1e-12) {
        const double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        if (f(x1) < f(x2)) {
            lo = x1;
        } else {
            hi = x2;
        }
    }
    return (lo + hi) / 2;
}

class ExtremesTest : public testing::TestWithParam<DimensionSet> {};

TEST_P(ExtremesTest, MatchScanOfRevolution) {
    const MechanismInput in = GetParam().input;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const coursework::ExtremeFigures f = coursework::FindExtremes(in);

    // The output: the slider's x or the rocker's angle (degrees, continuous over the swing).
    const double ref =
        std::atan2(oracle::Place(in, 0).yB - in.pivotY, oracle::Place(in, 0).xB - in.pivotX);
    auto output = [&](double phi) {
        const oracle::Placement p = oracle::Place(in, phi);
        if (!fourBar) return p.xB;
        const double a = std::atan2(p.yB - in.pivotY, p.xB - in.pivotX);
        return (ref + std::remainder(a - ref, 2 * kPi)) * 180 / kPi;
    };
    const double hi = ArgMax(output);
    const double lo = ArgMax([&](double phi) { return -output(phi); });
    auto reachOB = [&](double phi) {
        const oracle::Placement p = oracle::Place(in, phi);
        return std::hypot(p.xB, p.yB);
    };
    // The far extreme is the one with B farther from O.
    const bool hiIsFar = reachOB(hi) > reachOB(lo);
    const double farPhi = (hiIsFar ? hi : lo) * 180 / kPi;
    const double nearPhi = (hiIsFar ? lo : hi) * 180 / kPi;
    EXPECT_LT(DegreeGap(f.farCrank, farPhi), 1e-5);
    EXPECT_LT(DegreeGap(f.nearCrank, nearPhi), 1e-5);
    // There crank and coupler are in line.
    EXPECT_NEAR(reachOB(Rad(f.farCrank)), in.crank + in.coupler, kRelative * in.coupler);
    EXPECT_NEAR(reachOB(Rad(f.nearCrank)), in.coupler - in.crank, kRelative * in.coupler);

    const double travel = std::fabs(output(hi) - output(lo));
    EXPECT_NEAR(f.travel, travel, kRelative * travel);
    if (fourBar) {
        EXPECT_LT(DegreeGap(f.farOutput, output(hiIsFar ? hi : lo)), 1e-9);
    } else {
        EXPECT_NEAR(f.farOutput, output(hi), kRelative * travel);
        EXPECT_NEAR(f.nearOutput, output(lo), kRelative * travel);
    }

    // The crank turns 180 + theta on one stroke and 180 - theta on the other.
    const double dir = in.clockwise ? -1 : 1;
    const double farToNear = coursework::NormalDegrees(dir * (nearPhi - farPhi));
    EXPECT_NEAR(f.farToNear, farToNear, 1e-5);
    EXPECT_NEAR(f.farToNear + f.nearToFar, 360, 1e-9);
    const double theta = std::fabs(farToNear - 180);
    EXPECT_NEAR(f.theta, theta, 1e-5);
    EXPECT_NEAR(f.K, (180 + theta) / (180 - theta), 1e-6);
    EXPECT_GE(f.K, 1);

    // The worst force angle: least angle between AB and BC, or steepest rod against the guide.
    auto badness = [&](double phi) {
        const oracle::Placement p = oracle::Place(in, phi);
        const double ab = std::atan2(p.yB - p.yA, p.xB - p.xA);
        const double other = fourBar ? std::atan2(p.yB - in.pivotY, p.xB - in.pivotX) : 0;
        const double gap = std::fmod(std::fabs(ab - other) * 180 / kPi, 180.0);
        const double acute = std::min(gap, 180 - gap);
        return fourBar ? -acute : acute;
    };
    const double worst = std::fabs(badness(ArgMax(badness)));
    EXPECT_NEAR(f.worstForceAngle, worst, 1e-9 * worst);
    EXPECT_NEAR(std::fabs(badness(Rad(f.worstForceCrank))), worst, 1e-9 * worst);
    // The analysis of each position reports the same angle there.
    coursework::PositionState s;
    ASSERT_EQ(coursework::SolvePosition(in, f.worstForceCrank, s), 0);
    EXPECT_NEAR(s.forceAngle, worst, 1e-9 * worst);
}

INSTANTIATE_TEST_SUITE_P(Sets, ExtremesTest, testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
