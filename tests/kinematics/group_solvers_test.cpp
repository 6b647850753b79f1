// Tests of the link point solvers and of the rod-slider and three-hinge group solvers.
#include "kinematics/group_solvers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "kinematics/angles_and_rows.h"

namespace {

// Written into every output before a call, to see which outputs a failing solver leaves alone.
constexpr double kUntouched = 12345.678;

// Fails the test when the floating-point division-by-zero or invalid flag has been raised.
struct FpFlagGuard {
    FpFlagGuard() { std::feclearexcept(FE_ALL_EXCEPT); }
    bool Raised() const { return std::fetestexcept(FE_DIVBYZERO | FE_INVALID) != 0; }
};


// ---- Points fixed on links ----

struct LinkPointCase {
    double u, w, phi, omega, eps, x0, y0, vx0, vy0, ax0, ay0;
};

void PrintTo(const LinkPointCase& k, std::ostream* os) {
    *os << "u=" << k.u << " w=" << k.w << " phi=" << k.phi;
}

class LinkPointMotionTest : public testing::TestWithParam<LinkPointCase> {};

// The point moves rigidly with the link: its motion matches central differences of its position
// along the link's trajectory phi(t) = phi + omega t + eps t^2 / 2 and the joint's trajectory.
TEST_P(LinkPointMotionTest, MatchesDifferencesOfPosition) {
    const LinkPointCase& k = GetParam();
    auto at = [&](double t, double& x, double& y, double& vx, double& vy, double& ax, double& ay) {
        LinkPointMotion(k.u, k.w, k.phi + k.omega * t + 0.5 * k.eps * t * t, k.omega + k.eps * t,
                        k.eps, k.x0 + k.vx0 * t + 0.5 * k.ax0 * t * t,
                        k.y0 + k.vy0 * t + 0.5 * k.ay0 * t * t, k.vx0 + k.ax0 * t,
                        k.vy0 + k.ay0 * t, k.ax0, k.ay0, x, y, vx, vy, ax, ay);
    };
    double x, y, vx, vy, ax, ay;
    at(0, x, y, vx, vy, ax, ay);

    double px, py;
    LinkPointPosition(k.u, k.w, k.phi, k.x0, k.y0, px, py);
    EXPECT_NEAR(px, x, 1e-15);
    EXPECT_NEAR(py, y, 1e-15);
    // The offset keeps its length and its angle to the link.
    const double rx = x - k.x0, ry = y - k.y0;
    EXPECT_NEAR(std::hypot(rx, ry), std::hypot(k.u, k.w), 1e-14);
    EXPECT_NEAR(rx * std::cos(k.phi) + ry * std::sin(k.phi), k.u, 1e-14);

    const double dt = 1e-6;
    double xp, yp, vxp, vyp, axp, ayp, xm, ym, vxm, vym, axm, aym;
    at(dt, xp, yp, vxp, vyp, axp, ayp);
    at(-dt, xm, ym, vxm, vym, axm, aym);
    EXPECT_NEAR((xp - xm) / (2 * dt), vx, 1e-8);
    EXPECT_NEAR((yp - ym) / (2 * dt), vy, 1e-8);
    EXPECT_NEAR((vxp - vxm) / (2 * dt), ax, 1e-8);
    EXPECT_NEAR((vyp - vym) / (2 * dt), ay, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Points, LinkPointMotionTest,
    testing::Values(LinkPointCase{0.4, 0, 0.3, 2, 0, 0, 0, 0, 0, 0, 0},
                    LinkPointCase{0.25, 0.1, 2.2, -1.5, 0.7, 0.1, -0.2, 0.3, 0.05, -0.4, 0.9},
                    LinkPointCase{-0.2, -0.3, -1.1, 0.8, -2.5, 1, 2, -0.6, 0.4, 0.2, -0.1},
                    LinkPointCase{0, 0.15, 4.0, 3, 1, 0, 0.5, 0, 0, 0, 0}));

// B at the far end of AB: A = (0.1, 0) at rest, AB along +x turning at 2 rad/s.
TEST(LinkPointMotion, FarEndOfTurningLink) {
    const double L = 0.4;
    double x, y, vx, vy, ax, ay;
    LinkPointMotion(L, 0, 0, 2, 0, 0.1, 0, 0, 0, 0, 0, x, y, vx, vy, ax, ay);
    EXPECT_DOUBLE_EQ(x, 0.1 + L);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(vx, 0);
    EXPECT_DOUBLE_EQ(vy, 2 * L);
    EXPECT_DOUBLE_EQ(ax, -4 * L);
    EXPECT_DOUBLE_EQ(ay, 0);
}

// ---- Connecting rod and slider ----

struct RodLimitCase {
    const char* name;
    double yA, e, L;
    int result;
};

class RodSliderLimitTest : public testing::TestWithParam<RodLimitCase> {};

// Around the jamming limit (0.82 L) and the reach limit (L); 0.41 = 0.82 * 0.5 holds exactly in
// doubles. Below the reach limit the slider lies on the guide to the right of A.
TEST_P(RodSliderLimitTest, ResultAndSliderOnGuide) {
    const RodLimitCase& k = GetParam();
    const double xA = 0.3;
    double psi, omega, eps, xB, vB, aB;
    FpFlagGuard flags;
    const int result =
        SolveRodSliderGroup(xA, k.yA, k.L, k.e, 0.2, -0.1, 0.5, 0.3, psi, omega, eps, xB, vB, aB);
    EXPECT_FALSE(flags.Raised());
    EXPECT_EQ(result, k.result);
    if (k.result == 4) return;  // outputs checked in RodSliderUnreachable
    EXPECT_NEAR(k.yA + k.L * std::sin(psi), -k.e, 1e-15);
    EXPECT_NEAR(xA + k.L * std::cos(psi), xB, 1e-15);
    EXPECT_GE(std::cos(psi), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RodSliderLimitTest,
    testing::Values(RodLimitCase{"ZeroInclination", 0, 0, 0.5, 0},
                    RodLimitCase{"OnJamLimitAbove", 0.41, 0, 0.5, 0},
                    RodLimitCase{"OnJamLimitBelow", -0.41, 0, 0.5, 0},
                    RodLimitCase{"JustPastJamLimit", std::nextafter(0.41, 1.0), 0, 0.5, 3},
                    RodLimitCase{"JustPastJamLimitBelow", std::nextafter(-0.41, -1.0), 0, 0.5, 3},
                    RodLimitCase{"JamWithOffset", 0.1, 0.35, 0.5, 3},
                    RodLimitCase{"RodVerticalDown", 0.5, 0, 0.5, 3},
                    RodLimitCase{"RodVerticalUp", -0.5, 0, 0.5, 3},
                    RodLimitCase{"RodVerticalWithOffset", 0.25, 0.25, 0.5, 3},
                    RodLimitCase{"JustOutOfReach", std::nextafter(0.5, 1.0), 0, 0.5, 4},
                    RodLimitCase{"FarOutOfReach", -0.1, -0.7, 0.5, 4}),
    [](const testing::TestParamInfo<RodLimitCase>& info) { return info.param.name; });

// |yA + e| = L: the rod stands perpendicular to the guide, pointing at it.
TEST(RodSlider, PerpendicularRodPointsAtGuide) {
    double psi, omega, eps, xB, vB, aB;
    EXPECT_EQ(
        SolveRodSliderGroup(0.3, 0.5, 0.5, 0, 0.2, -0.1, 0.5, 0.3, psi, omega, eps, xB, vB, aB), 3);
    EXPECT_NEAR(psi, -kPi / 2, 1e-15);
    EXPECT_EQ(
        SolveRodSliderGroup(0.3, -0.5, 0.5, 0, 0.2, -0.1, 0.5, 0.3, psi, omega, eps, xB, vB, aB),
        3);
    EXPECT_NEAR(psi, kPi / 2, 1e-15);
}

struct RodUnreachableCase {
    double xA, yA, L, e, vxA, vyA, axA, ayA;
    double xB, omega, vB, eps, aB;  // with psi = 0: xA + L, -vyA/L, vxA, -ayA/L, axA - L omega^2
};

void PrintTo(const RodUnreachableCase& k, std::ostream* os) {
    *os << "A=(" << k.xA << "," << k.yA << ") L=" << k.L << " e=" << k.e;
}

class RodSliderUnreachableTest : public testing::TestWithParam<RodUnreachableCase> {};

TEST_P(RodSliderUnreachableTest, WritesHorizontalRodOutputs) {
    const RodUnreachableCase& k = GetParam();
    double psi = kUntouched, omega = kUntouched, eps = kUntouched;
    double xB = kUntouched, vB = kUntouched, aB = kUntouched;
    EXPECT_EQ(SolveRodSliderGroup(k.xA, k.yA, k.L, k.e, k.vxA, k.vyA, k.axA, k.ayA, psi, omega, eps,
                                  xB, vB, aB),
              4);
    EXPECT_EQ(psi, 0);
    EXPECT_NEAR(xB, k.xB, 1e-15);
    EXPECT_NEAR(omega, k.omega, 1e-15);
    EXPECT_NEAR(vB, k.vB, 1e-15);
    EXPECT_NEAR(eps, k.eps, 1e-15);
    EXPECT_NEAR(aB, k.aB, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RodSliderUnreachableTest,
                         testing::Values(RodUnreachableCase{0.1, 0.7, 0.5, 0, 0.2, 0.3, -0.4, 0.25,
                                                            0.6, -0.6, 0.2, -0.5, -0.58},
                                         RodUnreachableCase{-0.2, -0.3, 0.25, -0.1, -0.1, -0.5, 0.3,
                                                            -1, 0.05, 2, -0.1, 4, -0.7}));

// ---- Three-hinge group ----

struct HingeInput {
    double xA, yA, lAB, lBC, xC, vxA, vyA, axA, ayA;
};

void PrintTo(const HingeInput& k, std::ostream* os) {
    *os << "A=(" << k.xA << "," << k.yA << ") AB=" << k.lAB << " BC=" << k.lBC << " xC=" << k.xC;
}

struct HingeOutput {
    double phiAB = kUntouched, omegaAB = kUntouched, epsAB = kUntouched;
    double phiBC = kUntouched, omegaBC = kUntouched, epsBC = kUntouched;
};

int Solve(int variant, const HingeInput& in, HingeOutput& out) {
    return SolveThreeHingeGroup(variant, in.xA, in.yA, in.lAB, in.lBC, in.xC, in.vxA, in.vyA,
                                in.axA, in.ayA, out.phiAB, out.omegaAB, out.epsAB, out.phiBC,
                                out.omegaBC, out.epsBC);
}

// B from the computed angles: the end of AB, and the start of BC (phiBC points from B to C).
void JointFromAB(const HingeInput& in, const HingeOutput& out, double& x, double& y) {
    x = in.xA + in.lAB * std::cos(out.phiAB);
    y = in.yA + in.lAB * std::sin(out.phiAB);
}

// Which side of the direction A -> C the joint B lies on: positive left, negative right.
double SideOfB(const HingeInput& in, const HingeOutput& out) {
    double xB, yB;
    JointFromAB(in, out, xB, yB);
    return (in.xC - in.xA) * (yB - in.yA) - (0 - in.yA) * (xB - in.xA);
}

class ThreeHingeAssemblyTest : public testing::TestWithParam<HingeInput> {};

// Both assemblies close the loop, lie on opposite sides of AC, and variants <= 1 and > 1 choose
// them; C mirrored to a negative xC (with A mirrored) gives the mirror image for the same variant.
TEST_P(ThreeHingeAssemblyTest, VariantsAndMirror) {
    const HingeInput in = GetParam();
    HingeInput mirror = in;
    mirror.xA = -in.xA;
    mirror.xC = -in.xC;
    mirror.vxA = -in.vxA;
    mirror.axA = -in.axA;

    for (int variant : {-4, 0, 1, 2, 3, 9}) {
        SCOPED_TRACE(variant);
        HingeOutput out, ref, mir;
        ASSERT_EQ(Solve(variant, in, out), 0);
        ASSERT_EQ(Solve(variant <= 1 ? 1 : 2, in, ref), 0);
        ASSERT_EQ(Solve(variant, mirror, mir), 0);

        double xB, yB;
        JointFromAB(in, out, xB, yB);
        EXPECT_NEAR(xB + in.lBC * std::cos(out.phiBC), in.xC, 1e-12);
        EXPECT_NEAR(yB + in.lBC * std::sin(out.phiBC), 0, 1e-12);
        if (variant <= 1) {
            EXPECT_GT(SideOfB(in, out), 0);
        } else {
            EXPECT_LT(SideOfB(in, out), 0);
        }
        EXPECT_EQ(out.phiAB, ref.phiAB);
        EXPECT_EQ(out.epsBC, ref.epsBC);

        // The mirror image: directions pi - phi, turning rates reversed.
        EXPECT_NEAR(AngleDiff(mir.phiAB, kPi - out.phiAB), 0, 1e-12);
        EXPECT_NEAR(AngleDiff(mir.phiBC, kPi - out.phiBC), 0, 1e-12);
        EXPECT_NEAR(mir.omegaAB, -out.omegaAB, 1e-12);
        EXPECT_NEAR(mir.omegaBC, -out.omegaBC, 1e-12);
        EXPECT_NEAR(mir.epsAB, -out.epsAB, 1e-12);
        EXPECT_NEAR(mir.epsBC, -out.epsBC, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Assemblies, ThreeHingeAssemblyTest,
                         testing::Values(HingeInput{0.1, 0, 0.4, 0.3, 0.5, 0, 0.1, -0.1, 0},
                                         HingeInput{0.05, 0.08, 0.4, 0.3, 0.5, -0.1, 0.06, 0.2, 1},
                                         HingeInput{-0.07, -0.07, 0.4, 0.3, 0.5, 1, -1, 0.3, -0.2},
                                         HingeInput{0.9, 0.4, 0.3, 0.6, 0.5, 0.2, 0.1, 0, 0}));

struct HingeFailureCase {
    const char* name;
    HingeInput in;
    int result;
    bool anglesWritten;   // otherwise nothing at all is written
    double phiAB, phiBC;  // when written
};

class ThreeHingeFailureTest : public testing::TestWithParam<HingeFailureCase> {};

// Failures write only what the group's contract says and leave the other outputs alone.
TEST_P(ThreeHingeFailureTest, WritesOnlyItsOutputs) {
    const HingeFailureCase& k = GetParam();
    HingeOutput out;
    FpFlagGuard flags;
    EXPECT_EQ(Solve(1, k.in, out), k.result);
    EXPECT_FALSE(flags.Raised());
    if (k.anglesWritten) {
        EXPECT_NEAR(out.phiAB, k.phiAB, 1e-12);
        EXPECT_NEAR(out.phiBC, k.phiBC, 1e-12);
    } else {
        EXPECT_EQ(out.phiAB, kUntouched);
        EXPECT_EQ(out.phiBC, kUntouched);
    }
    EXPECT_EQ(out.omegaAB, kUntouched);
    EXPECT_EQ(out.epsAB, kUntouched);
    EXPECT_EQ(out.omegaBC, kUntouched);
    EXPECT_EQ(out.epsBC, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ThreeHingeFailureTest,
    testing::Values(
        HingeFailureCase{"AOnC", {0.5, 0, 0.4, 0.3, 0.5, 0, 0.5, -0.5, 0}, 2, true, 0, 0},
        HingeFailureCase{"ANearlyOnC", {0.5, 5e-10, 0.4, 0.3, 0.5, 0, 0.5, -0.5, 0}, 2, true, 0, 0},
        HingeFailureCase{
            "CouplerTooShort", {0.1, 0, 0.05, 0.3, 0.5, 0, 0.1, -0.1, 0}, 1, true, 0, 0},
        HingeFailureCase{"RockerTooLong", {0.1, 0, 0.4, 0.9, 0.5, 0, 0.1, -0.1, 0}, 1, true, 0, 0},
        HingeFailureCase{"TooFarApart", {-0.3, 0.2, 0.4, 0.3, 0.5, 0, 0.1, -0.1, 0}, 1, true, 0, 0},
        // AC = AB + BC exactly: the triangle test passes and B falls on AC, links in line.
        HingeFailureCase{"StretchedExact", {0, 0, 0.5, 0.25, 0.75, 0, 0, 0, 0}, 2, true, 0, 0},
        HingeFailureCase{"StretchedZeroHeight", {0.1, 0, 0.2, 0.1, 0.4, 0, 0, 0, 0}, 2, true, 0, 0},
        // Here the squared height rounds to a tiny negative value.
        HingeFailureCase{
            "StretchedNegativeHeight", {0.1, 0, 0.1, 0.2, 0.4, 0, 0, 0, 0}, 1, false, 0, 0},
        // AB = AC + CB: B beyond C, so BC points back along -x.
        HingeFailureCase{"FoldedBeyondC", {0, 0, 0.75, 0.25, 0.5, 0, 0, 0, 0}, 2, true, 0, kPi},
        // A 3-4-5 triangle stretched flat: both links point along A -> C = (0.8, -0.6).
        HingeFailureCase{"StretchedSlanted",
                         {0, 0.75, 0.5, 0.75, 1, 0, 0, 0, 0},
                         2,
                         true,
                         std::atan2(-0.6, 0.8),
                         std::atan2(-0.6, 0.8)}),
    [](const testing::TestParamInfo<HingeFailureCase>& info) { return info.param.name; });

// Parallelogram linkage with crank OA = rocker BC = 0.25 and coupler AB = frame OC = 1.
constexpr double kCrank = 0.25, kFrame = 1;

HingeInput ParallelogramAt(double angle, double omega, double eps) {
    const double s = std::sin(angle), c = std::cos(angle);
    return {kCrank * c,
            kCrank * s,
            kFrame,
            kCrank,
            kFrame,
            -kCrank * omega * s,
            kCrank * omega * c,
            -kCrank * (eps * s + omega * omega * c),
            kCrank * (eps * c - omega * omega * s)};
}

// Off the flat positions variant 1 keeps the parallelogram on both sides of the x axis (the
// coupler translates, the rocker turns with the crank) and variant 2 the crossed linkage.
TEST(ThreeHingeParallelogram, VariantOneKeepsParallelogram) {
    const double omega = 1.5, eps = 0.7;
    for (double deg : {30.0, 100.0, 150.0, 210.0, 280.0, 330.0}) {
        SCOPED_TRACE(deg);
        const HingeInput in = ParallelogramAt(deg * kPi / 180, omega, eps);
        HingeOutput par, crossed;
        ASSERT_EQ(Solve(1, in, par), 0);
        ASSERT_EQ(Solve(2, in, crossed), 0);
        EXPECT_NEAR(AngleDiff(par.phiAB, 0), 0, 1e-7);
        EXPECT_NEAR(par.omegaAB, 0, 1e-6);
        EXPECT_NEAR(par.epsAB, 0, 1e-6);
        // BC points from B to C, against OA.
        EXPECT_NEAR(AngleDiff(par.phiBC, deg * kPi / 180 + kPi), 0, 1e-7);
        EXPECT_NEAR(par.omegaBC, omega, 1e-6);
        EXPECT_NEAR(par.epsBC, eps, 1e-6);
        EXPECT_GT(std::fabs(AngleDiff(crossed.phiAB, 0)), 0.1);
    }
}

struct FlatCase {
    const char* name;
    double crank, frame;      // rocker = crank, coupler = frame
    double xA, vyA, omegaBC;  // A = (xA, 0), vA = (0, vyA), aA = (0.1, 0.2)
    double phiBC, epsBC;
};

class ThreeHingeFlatParallelogramTest : public testing::TestWithParam<FlatCase> {};

// In the flat positions the coupler is taken as translating; phiBC is the direction of OA, |omega
// BC| = |vA| / BC with the sign rule of the course program (negative when vyA > 0 at yA >= 0, or
// vyA < 0 at yA < 0), and epsBC the tangential acceleration of A over BC. The flat position is
// met either as links in line or as a squared height that rounds negative.
TEST_P(ThreeHingeFlatParallelogramTest, FlatPosition) {
    const FlatCase& k = GetParam();
    const HingeInput in{k.xA, 0, k.frame, k.crank, k.frame, 0, k.vyA, 0.1, 0.2};
    for (int variant : {1, 2}) {
        HingeOutput out;
        FpFlagGuard flags;
        EXPECT_EQ(Solve(variant, in, out), 0);
        EXPECT_FALSE(flags.Raised());
        EXPECT_EQ(out.phiAB, 0);
        EXPECT_EQ(out.omegaAB, 0);
        EXPECT_EQ(out.epsAB, 0);
        EXPECT_NEAR(out.phiBC, k.phiBC, 1e-14);
        EXPECT_NEAR(out.omegaBC, k.omegaBC, 1e-14);
        EXPECT_NEAR(out.epsBC, k.epsBC, 1e-13);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flat, ThreeHingeFlatParallelogramTest,
    testing::Values(FlatCase{"RightRising", kCrank, kFrame, kCrank, 0.375, -1.5, 0, 0.8},
                    FlatCase{"RightFalling", kCrank, kFrame, kCrank, -0.375, 1.5, 0, 0.8},
                    FlatCase{"LeftFalling", kCrank, kFrame, -kCrank, -0.375, 1.5, kPi, -0.8},
                    FlatCase{"LeftRising", kCrank, kFrame, -kCrank, 0.375, -1.5, kPi, -0.8},
                    // With these lengths the squared height rounds below zero.
                    FlatCase{"RightRoundedHeight", 0.3, 0.5, 0.3, 0.45, -1.5, 0, 0.2 / 0.3},
                    FlatCase{"LeftRoundedHeight", 0.3, 0.5, -0.3, -0.45, 1.5, kPi, -0.2 / 0.3}),
    [](const testing::TestParamInfo<FlatCase>& info) { return info.param.name; });

struct VerticalCase {
    const char* name;
    int variant;
    HingeInput in;
    double phiAB, phiBC;
};

class ThreeHingeVerticalLinkTest : public testing::TestWithParam<VerticalCase> {};

// A link standing vertical puts an arcsine argument at +-1, where rounding can push it past.
TEST_P(ThreeHingeVerticalLinkTest, AnglesAtQuarterTurns) {
    const VerticalCase& k = GetParam();
    HingeOutput out;
    FpFlagGuard flags;
    EXPECT_EQ(Solve(k.variant, k.in, out), 0);
    EXPECT_FALSE(flags.Raised());
    // Near +-pi/2 the arcsine turns a rounding error of 1e-16 into about 1e-8.
    EXPECT_NEAR(AngleDiff(out.phiAB, k.phiAB), 0, 1e-7);
    EXPECT_NEAR(AngleDiff(out.phiBC, k.phiBC), 0, 1e-7);
    EXPECT_TRUE(std::isfinite(out.omegaAB) && std::isfinite(out.epsBC));
}

INSTANTIATE_TEST_SUITE_P(
    Vertical, ThreeHingeVerticalLinkTest,
    testing::Values(
        VerticalCase{
            "CouplerUp", 1, {-0.5, 0.7, 0.1, 1, 0.1, 0, 0.1, 0, 0}, kPi / 2, std::atan2(-0.8, 0.6)},
        VerticalCase{"CouplerDown",
                     2,
                     {-0.5, -0.7, 0.1, 1, 0.1, 0, 0.1, 0, 0},
                     -kPi / 2,
                     std::atan2(0.8, 0.6)},
        VerticalCase{"RockerUp", 2, {-0.9, -0.1, 1, 0.1, 0.1, 0, 0.1, 0, 0}, 0, kPi / 2},
        VerticalCase{"RockerDown", 1, {-0.9, 0.1, 1, 0.1, 0.1, 0, 0.1, 0, 0}, 0, -kPi / 2}),
    [](const testing::TestParamInfo<VerticalCase>& info) { return info.param.name; });

// ---- Zero divisors ----

// Degenerate links whose formulas divide by an exact zero: no flag, finite outputs, and the
// group's code.
TEST(ZeroDivisors, RaiseNoFlags) {
    double psi, omega, eps, xB, vB, aB;
    {
        FpFlagGuard flags;
        EXPECT_EQ(SolveRodSliderGroup(0.1, 0.2, 0, 0, 0.1, 0.3, 1, 1, psi, omega, eps, xB, vB, aB),
                  4);
        EXPECT_FALSE(flags.Raised());
        EXPECT_TRUE(std::isfinite(omega) && std::isfinite(eps) && std::isfinite(aB));
    }
    {
        FpFlagGuard flags;
        EXPECT_EQ(
            SolveRodSliderGroup(0.1, -0.2, 0, 0.2, 0.1, 0.3, 1, 1, psi, omega, eps, xB, vB, aB), 0);
        EXPECT_FALSE(flags.Raised());
        EXPECT_TRUE(std::isfinite(omega) && std::isfinite(eps) && std::isfinite(aB));
    }
    struct {
        const char* name;
        HingeInput in;
        int result;
    } const hinges[] = {
        {"ZeroCoupler", {0.1, 0, 0, 0.4, 0.5, 0, 0.1, -0.1, 0}, 2},
        {"ZeroRocker", {0.25, 0, 0.25, 0, 0.5, 0, 0.1, -0.1, 0}, 2},
        {"ParallelogramAtOrigin", {0, 0, 0.5, 0, 0.5, 0, 0.1, -0.1, 0}, 0},
    };
    for (const auto& h : hinges) {
        SCOPED_TRACE(h.name);
        HingeOutput out;
        FpFlagGuard flags;
        EXPECT_EQ(Solve(1, h.in, out), h.result);
        EXPECT_FALSE(flags.Raised());
        EXPECT_TRUE(std::isfinite(out.phiAB) && std::isfinite(out.phiBC));
        EXPECT_TRUE(std::isfinite(out.omegaBC) && std::isfinite(out.epsBC));
    }
}

}  // namespace
