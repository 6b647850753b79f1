// Tests of the force analysis: every force and the balancing moment against the Newton-Euler
// equations of the links solved as one system, the balancing moment against the power balance,
// the load on its stroke only, and the checks of the force data.
#include "coursework/force_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "coursework/force_oracle.h"
#include "coursework/mechanism_builders.h"

namespace {

// The builders and the names of the input they use.
using namespace coursework_test;
using coursework::Analysis;
using coursework::ForceField;
using coursework::ForceState;

constexpr double kRelative = 1e-9;

using ForceSet = NamedMechanism;

// The centres of mass off the links' middles, S2 also off the axis.
MechanismInput FourBar(double a, double b, double c, double xC, double yC, Assembly assembly,
                       double rpm, bool clockwise, StartKind start) {
    MechanismInput in = coursework_test::FourBar(a, b, c, xC, yC, assembly, rpm, clockwise, start);
    in.points = {{"S2", 2, 0.4, 0.1}, {"E", 2, 1.2, 0}, {"S3", 3, 0.6, 0}};
    return in;
}

MechanismInput Slider(double a, double b, double e, double rpm, bool clockwise, StartKind start) {
    MechanismInput in = coursework_test::Slider(a, b, e, rpm, clockwise, start);
    in.points = {{"E", 2, 0.5, 0}, {"S2", 2, 0.3, 0}};
    return in;
}

constexpr auto kFarNear = WorkingStroke::FarToNear;
constexpr auto kNearFar = WorkingStroke::NearToFar;

const ForceSet kSets[] = {
    {"FourBarLeftCcwGravityFarNear",
     FourBar(0.1, 0.4, 0.3, 0.5, 0, Assembly::Left, 60, false, StartKind::FarExtreme),
     Forces(2, 3, 0.03, 0.02, 40, true, kFarNear)},
    {"FourBarRightCwNoGravityNearFar",
     FourBar(0.1, 0.4, 0.3, 0.5, 0, Assembly::Right, 150, true, StartKind::NearExtreme),
     Forces(1.5, 2.2, 0.02, 0.04, 25, false, kNearFar)},
    {"FourBarPivotAboveCwGravityNearFar",
     FourBar(0.08, 0.32, 0.25, 0.3, 0.35, Assembly::Left, 95, true, StartKind::FarExtreme),
     Forces(4, 1, 0.05, 0.01, 12, true, kNearFar)},
    {"FourBarPivotLeftRightCcwNoGravityFarNear",
     FourBar(0.05, 0.35, 0.2, -0.4, -0.1, Assembly::Right, 240, false, StartKind::FarExtreme),
     Forces(3, 2, 0.04, 0.008, 7, false, kFarNear)},
    {"SliderCentralCcwGravityFarNear", Slider(0.1, 0.4, 0, 120, false, StartKind::FarExtreme),
     Forces(2, 3, 0.03, 0, 500, true, kFarNear)},
    {"SliderOffsetCwNoGravityNearFar", Slider(0.08, 0.3, 0.03, 200, true, StartKind::NearExtreme),
     Forces(1.2, 0.8, 0.01, 0, 300, false, kNearFar)},
    {"SliderNegativeOffsetCcwGravityNearFar",
     Slider(0.05, 0.18, -0.02, 75, false, StartKind::FarExtreme),
     Forces(0.5, 0.4, 0.002, 0, 80, true, kNearFar)},
    {"SliderOffsetCwGravityFarNear", Slider(0.1, 0.25, 0.04, 1450, true, StartKind::FarExtreme),
     Forces(0.9, 0.6, 0.005, 0, 2000, true, kFarNear)},
};

class ForceAnalysisTest : public testing::TestWithParam<std::tuple<ForceSet, int>> {};

// |a - b| against the position's largest force (or moment, for moments).
#define EXPECT_CLOSE(a, b, scale) EXPECT_NEAR(a, b, kRelative*(scale)) << #a

TEST_P(ForceAnalysisTest, MatchesNewtonEulerSystemAndPowerBalance) {
    const ForceSet& set = std::get<0>(GetParam());
    MechanismInput in = set.input;
    in.positions = std::get<1>(GetParam());
    ASSERT_TRUE(coursework::CheckInput(in).empty());
    ASSERT_TRUE(coursework::CheckForceInput(set.forces, in).empty());
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const Analysis an = coursework::Analyse(in);
    const coursework::ForceAnalysis fa = coursework::AnalyseForces(an, set.forces);
    ASSERT_EQ(fa.positions.size(), an.positions.size());
    const int i2 = fourBar ? 0 : 1, i3 = 2;
    int working = 0;
    for (size_t k = 0; k < an.positions.size(); ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        const coursework::PositionState& s = an.positions[k];
        const ForceState& f = fa.positions[k];
        const oracle::Forces o = oracle::Solve(an, set.forces, s, i2, i3);
        EXPECT_EQ(f.index, int(k));
        EXPECT_EQ(f.phi1, s.phi1);
        EXPECT_EQ(f.working, o.working);
        working += o.working;
        double F = 0;
        for (const double v : {o.R01x, o.R01y, o.R12x, o.R12y, o.R23x, o.R23y, o.R03x, o.R03y})
            F = std::max(F, std::fabs(v));
        const double M = F * std::max(in.crank, in.coupler);
        EXPECT_CLOSE(f.Fi2.x, o.Fi2x, F);
        EXPECT_CLOSE(f.Fi2.y, o.Fi2y, F);
        EXPECT_CLOSE(f.Mi2, o.Mi2, M);
        EXPECT_CLOSE(f.Fi3.x, o.Fi3x, F);
        EXPECT_CLOSE(f.Fi3.y, o.Fi3y, F);
        EXPECT_CLOSE(f.Mi3, o.Mi3, M);
        EXPECT_CLOSE(f.R12.x, o.R12x, F);
        EXPECT_CLOSE(f.R12.y, o.R12y, F);
        EXPECT_CLOSE(f.R23.x, o.R23x, F);
        EXPECT_CLOSE(f.R23.y, o.R23y, F);
        EXPECT_CLOSE(f.R03.x, o.R03x, F);
        EXPECT_CLOSE(f.R03.y, o.R03y, F);
        EXPECT_CLOSE(f.R01.x, o.R01x, F);
        EXPECT_CLOSE(f.R01.y, o.R01y, F);
        EXPECT_CLOSE(f.Mbal, o.Mbal, M);
        EXPECT_CLOSE(f.MbalLever, o.Mbal, M);
        EXPECT_LT(f.differencePercent, 1e-7);

        // The group's components: along and across AB and CB (the guide's normal for a slider).
        const double ux = (s.B.x - s.A.x) / in.coupler, uy = (s.B.y - s.A.y) / in.coupler;
        EXPECT_CLOSE(f.n12, o.R12x * ux + o.R12y * uy, F);
        EXPECT_CLOSE(f.t12, -o.R12x * uy + o.R12y * ux, F);
        if (fourBar) {
            const double cx = (s.B.x - in.pivotX) / in.rocker, cy = (s.B.y - in.pivotY) / in.rocker;
            EXPECT_CLOSE(f.n03, o.R03x * cx + o.R03y * cy, F);
            EXPECT_CLOSE(f.t03, -o.R03x * cy + o.R03y * cx, F);
        } else {
            EXPECT_CLOSE(f.n03, o.R03y, F);
        }

        // Power: M_ур w1 + sum F.v + sum M w = 0 over the gravity, inertia and load.
        const auto& S2 = s.points[i2];
        const auto& S3 = fourBar ? s.points[i3] : s.B;
        const double g = set.forces.gravity ? coursework::kGravity : 0;
        const double power = o.Fi2x * S2.vx + (o.Fi2y - set.forces.m2 * g) * S2.vy +
                             o.Fi3x * S3.vx + (o.Fi3y - set.forces.m3 * g) * S3.vy +
                             o.loadX * s.B.vx + o.Mi2 * s.omega2 +
                             (o.Mi3 + o.loadMoment) * s.omega3;
        EXPECT_CLOSE(f.Mbal * an.omega1 + power, 0, M * std::fabs(an.omega1));
        EXPECT_CLOSE(f.MbalLever * an.omega1 + power, 0, M * std::fabs(an.omega1));
    }
    // Both strokes have positions, the working one the load.
    EXPECT_GT(working, 0);
    EXPECT_LT(working, in.positions);
}

INSTANTIATE_TEST_SUITE_P(Sets, ForceAnalysisTest,
                         testing::Combine(testing::ValuesIn(kSets), testing::Values(12, 36)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The load acts on the working stroke only, against the output's motion: the number of
// positions under load is that of the stroke's crank turn, and a load of zero is the same as
// the return stroke.
TEST(ForceLoadTest, OnTheWorkingStrokeAgainstTheMotion) {
    for (const ForceSet& set : {kSets[0], kSets[4]}) {
        SCOPED_TRACE(set.name);
        MechanismInput in = set.input;
        in.positions = 36;
        const Analysis an = coursework::Analyse(in);
        for (const WorkingStroke w : {kFarNear, kNearFar}) {
            ForceInput f = set.forces;
            f.working = w;
            const coursework::ForceAnalysis fa = coursework::AnalyseForces(an, f);
            f.load = 0;
            const coursework::ForceAnalysis unloaded = coursework::AnalyseForces(an, f);
            const double turn = w == kFarNear ? an.extremes.farToNear : an.extremes.nearToFar;
            int working = 0;
            for (size_t k = 0; k < fa.positions.size(); ++k) {
                const ForceState& a = fa.positions[k];
                const ForceState& b = unloaded.positions[k];
                const auto& s = an.positions[k];
                working += a.working;
                // The load's power on the working stroke is negative, zero on the return.
                const double loadPower = a.loadForce.x * s.vB + a.loadMoment * s.omega3;
                if (a.working) {
                    // (at an extreme the output stands still)
                    EXPECT_LE(loadPower, 1e-9 * set.forces.load * std::fabs(an.omega1)) << k;
                    EXPECT_DOUBLE_EQ(std::fabs(a.loadForce.x) + std::fabs(a.loadMoment),
                                     set.forces.load);
                } else {
                    EXPECT_EQ(a.Mbal, b.Mbal) << k;
                }
            }
            EXPECT_NEAR(working, std::ceil(turn / 10 - 1e-9), 1) << "turn " << turn;
        }
    }
}

TEST(ForceInputTest, RefusesWhatCannotBeComputed) {
    const MechanismInput fourBar = kSets[0].input;
    const MechanismInput slider = kSets[4].input;
    const ForceInput good = kSets[0].forces;
    struct Case {
        const char* name;
        MechanismInput mechanism;
        ForceInput forces;
        ForceField field;  // of the one problem; Centres with no field below means none
        const char* words;
        bool refused;
    };
    auto with = [&](auto change) {
        ForceInput f = good;
        change(f);
        return f;
    };
    MechanismInput noS2 = fourBar;
    noS2.points = {{"S3", 3, 0.5, 0}};
    MechanismInput s3OnAB = fourBar;
    s3OnAB.points = {{"S2", 2, 0.5, 0}, {"S3", 2, 0.5, 0}};
    const Case cases[] = {
        {"good", fourBar, good, ForceField::Mass2, "", false},
        {"m2 zero", fourBar, with([](ForceInput& f) { f.m2 = 0; }), ForceField::Mass2, "m2", true},
        {"m3 negative", slider, with([](ForceInput& f) { f.m3 = -1; }), ForceField::Mass3,
         "ползуна m3", true},
        {"J2 NaN", fourBar, with([](ForceInput& f) { f.J2 = std::nan(""); }), ForceField::Inertia2,
         "JS2", true},
        {"J3 zero", fourBar, with([](ForceInput& f) { f.J3 = 0; }), ForceField::Inertia3, "JS3",
         true},
        {"slider has no J3", slider, with([](ForceInput& f) { f.J3 = 0; }), ForceField::Mass2, "",
         false},
        {"load zero", slider, with([](ForceInput& f) { f.load = 0; }), ForceField::Mass2, "",
         false},
        {"load negative", fourBar, with([](ForceInput& f) { f.load = -1e-9; }), ForceField::Load,
         "Момент сопротивления", true},
        {"load infinite", slider, with([](ForceInput& f) { f.load = INFINITY; }), ForceField::Load,
         "Сила сопротивления", true},
        {"no S2", noS2, good, ForceField::Centres, "S2", true},
        {"S3 on AB", s3OnAB, good, ForceField::Centres, "S3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = coursework::CheckForceInput(c.forces, c.mechanism);
        ASSERT_EQ(problems.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(problems[0].field, c.field);
            EXPECT_NE(problems[0].message.find(c.words), std::string::npos) << problems[0].message;
        }
    }
}

}  // namespace
