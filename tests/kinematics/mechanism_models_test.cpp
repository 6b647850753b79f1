// Tests of the four-bar and slider-crank models: worked positions, a full revolution, messages.
#include "kinematics/mechanism_models.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "kinematics/angles_and_rows.h"
#include "support/recorded_messages.h"

namespace {

// The students' message texts, byte for byte (the first two hold Latin look-alike letters).
const std::string kBadThreeHingeDims = "Ошибка в размерах 3-х шаpниpной СГ";
const std::string kIndefiniteThreeHinge = "Heoпределённое положение 3-х шаpниpной СГ";
const std::string kRodJams = "Заклинивает шатун СГ шатун-ползун";
const std::string kRodSliderNotAssembled = "Механизм с СГ шатун-ползун не собирается";

bool FpFlagsRaised() {
    return std::fetestexcept(FE_DIVBYZERO | FE_INVALID) != 0;
}

// Saves the model globals and the recorded messages before each test and restores them after.
class ModelTest : public testing::Test {
protected:
    void SetUp() override { RecordedMessages().clear(); }
    void TearDown() override {
        FourBarCrankLen = saved_[0];
        FourBarCouplerLen = saved_[1];
        FourBarRockerLen = saved_[2];
        FourBarFrameLen = saved_[3];
        SliderCrankLen = saved_[4];
        SliderRodLen = saved_[5];
        SliderOffset = saved_[6];
        CrankOmega = saved_[7];
        CrankEpsilon = saved_[8];
        RecordedMessages().clear();
    }

private:
    double saved_[9] = {FourBarCrankLen, FourBarCouplerLen, FourBarRockerLen,
                        FourBarFrameLen, SliderCrankLen,    SliderRodLen,
                        SliderOffset,    CrankOmega,        CrankEpsilon};
};

struct FourBarState {
    double phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC;
};

int FourBar(int variant, double deg, double omega, double eps, FourBarState& s) {
    return SolveFourBar(variant, deg, omega, eps, s.phiAB, s.omegaAB, s.epsAB, s.phiBC, s.omegaBC,
                        s.epsBC);
}

struct SliderState {
    double psi, omegaAB, epsAB, xB, vB, aB;
};

int Slider(double deg, double omega, double eps, SliderState& s) {
    return SolveSliderCrank(deg, omega, eps, s.psi, s.omegaAB, s.epsAB, s.xB, s.vB, s.aB);
}

// ---- Worked positions ----

using WorkedPositionTest = ModelTest;

// Crank at 0 degrees: AC = 0.4 = AB, so ABC is isosceles with cos(phiAB) = 23/32.
TEST_F(WorkedPositionTest, FourBarAtZero) {
    const double cosAB = 23.0 / 32, sinAB = std::sqrt(1 - cosAB * cosAB);
    const double xB = 0.1 + 0.4 * cosAB, yB = 0.4 * sinAB;
    const double phiBC = std::atan2(-yB, 0.5 - xB);  // from B to C
    FourBarState up, down;
    ASSERT_EQ(FourBar(1, 0, 1, 0, up), 0);
    EXPECT_NEAR(up.phiAB, std::acos(cosAB), 1e-12);
    EXPECT_NEAR(up.phiBC, phiBC, 1e-12);
    EXPECT_LT(up.phiBC, 0);
    EXPECT_GT(up.phiBC, -kPi / 2);
    EXPECT_NEAR(up.omegaAB, -0.25, 1e-12);
    EXPECT_NEAR(up.omegaBC, -0.25, 1e-12);
    EXPECT_LT(up.epsAB, 0);
    EXPECT_GT(up.epsBC, 0);

    // Variant 2 is the mirror assembly below the x axis.
    ASSERT_EQ(FourBar(2, 0, 1, 0, down), 0);
    EXPECT_NEAR(down.phiAB, -up.phiAB, 1e-12);
    EXPECT_NEAR(down.phiBC, -up.phiBC, 1e-12);
    EXPECT_NEAR(down.omegaAB, -0.25, 1e-12);
    EXPECT_NEAR(down.omegaBC, -0.25, 1e-12);
    EXPECT_NEAR(down.epsAB, -up.epsAB, 1e-12);
    EXPECT_NEAR(down.epsBC, -up.epsBC, 1e-12);
    EXPECT_TRUE(RecordedMessages().empty());
}

// Crank at 0 degrees: A = (0.1, 0) is 0.02 above the guide, moving up at 0.1 m/s.
TEST_F(WorkedPositionTest, SliderCrankAtZero) {
    const double psi = std::asin(-0.05), c = std::cos(psi);
    const double omega = -0.1 / (0.4 * c);
    const double eps = -0.05 * omega * omega / c;
    SliderState s;
    ASSERT_EQ(Slider(0, 1, 0, s), 0);
    EXPECT_NEAR(s.psi, psi, 1e-15);
    EXPECT_NEAR(s.xB, 0.1 + std::sqrt(0.4 * 0.4 - 0.02 * 0.02), 1e-15);
    EXPECT_NEAR(s.omegaAB, omega, 1e-15);
    EXPECT_LT(s.omegaAB, -0.25);
    EXPECT_NEAR(s.vB, 0.02 * omega, 1e-15);
    EXPECT_NEAR(s.epsAB, eps, 1e-15);
    EXPECT_NEAR(s.aB, -0.1 - 0.4 * (-0.05 * eps + omega * omega * c), 1e-15);
}

// A full turn, or several, in either direction gives the same state as 0 degrees.
TEST_F(WorkedPositionTest, WholeTurnsAreTheSameState) {
    for (double deg : {360.0, 720.0, -360.0}) {
        SCOPED_TRACE(deg);
        for (int variant : {1, 2}) {
            FourBarState a, b;
            ASSERT_EQ(FourBar(variant, 0, 1, 0.7, a), 0);
            ASSERT_EQ(FourBar(variant, deg, 1, 0.7, b), 0);
            EXPECT_NEAR(AngleDiff(b.phiAB, a.phiAB), 0, 1e-12);
            EXPECT_NEAR(b.omegaAB, a.omegaAB, 1e-12);
            EXPECT_NEAR(b.epsAB, a.epsAB, 1e-12);
            EXPECT_NEAR(AngleDiff(b.phiBC, a.phiBC), 0, 1e-12);
            EXPECT_NEAR(b.omegaBC, a.omegaBC, 1e-12);
            EXPECT_NEAR(b.epsBC, a.epsBC, 1e-12);
        }
        SliderState a, b;
        ASSERT_EQ(Slider(0, 1, 0.7, a), 0);
        ASSERT_EQ(Slider(deg, 1, 0.7, b), 0);
        EXPECT_NEAR(b.psi, a.psi, 1e-12);
        EXPECT_NEAR(b.omegaAB, a.omegaAB, 1e-12);
        EXPECT_NEAR(b.epsAB, a.epsAB, 1e-12);
        EXPECT_NEAR(b.xB, a.xB, 1e-12);
        EXPECT_NEAR(b.vB, a.vB, 1e-12);
        EXPECT_NEAR(b.aB, a.aB, 1e-12);
    }
}

// The crank pin moves on its circle with the velocity and acceleration of that motion.
TEST(CrankPinMotion, MatchesDifferencesOfPosition) {
    const double l = 0.1, omega = -1.3, eps = 0.7, dt = 1e-6;
    for (double deg = 0; deg < 360; deg += 37) {
        SCOPED_TRACE(deg);
        auto at = [&](double t, double* m) {
            const double phi = deg * kPi / 180 + omega * t + 0.5 * eps * t * t;
            CrankPinMotion(l, phi * 180 / kPi, omega + eps * t, eps, m[0], m[1], m[2], m[3], m[4],
                           m[5]);
        };
        double m[6], p[6], n[6];
        at(0, m);
        at(dt, p);
        at(-dt, n);
        EXPECT_NEAR(m[0], l * std::cos(deg * kPi / 180), 1e-15);
        EXPECT_NEAR(m[1], l * std::sin(deg * kPi / 180), 1e-15);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((p[i] - n[i]) / (2 * dt), m[i + 2], 1e-9) << i;
    }
}

// ---- Full revolution ----

enum class Model { FourBarVariant1, FourBarVariant2, SliderCrank };

struct RevolutionCase {
    const char* name;
    Model model;
    double omega, eps;
};

// One position: the three angles or lengths that the models produce, with their rates.
struct Sample {
    double pos[2], vel[2], acc[2];
};

class RevolutionTest : public ModelTest, public testing::WithParamInterface<RevolutionCase> {
protected:
    // Solves at crank angle phi (radians), reporting the result and whether FP flags were raised.
    Sample At(double phi, double omega, double eps, int& result, bool& flags) const {
        Sample s{};
        std::feclearexcept(FE_ALL_EXCEPT);
        const double deg = phi * 180 / kPi;
        if (GetParam().model == Model::SliderCrank) {
            SliderState st;
            result = Slider(deg, omega, eps, st);
            s = {{st.psi, st.xB}, {st.omegaAB, st.vB}, {st.epsAB, st.aB}};
        } else {
            FourBarState st;
            result =
                FourBar(GetParam().model == Model::FourBarVariant1 ? 1 : 2, deg, omega, eps, st);
            s = {{st.phiAB, st.phiBC}, {st.omegaAB, st.omegaBC}, {st.epsAB, st.epsBC}};
        }
        flags = FpFlagsRaised();
        return s;
    }
    bool IsAngle(int i) const { return i == 0 || GetParam().model != Model::SliderCrank; }
};

// Relative agreement with an absolute floor for values near zero.
void ExpectClose(double approx, double exact, const char* what) {
    EXPECT_LE(std::fabs(approx - exact), 1e-5 * std::max(std::fabs(exact), 1e-3))
        << what << ": " << approx << " vs " << exact;
}

// Every whole degree: solved without flags or messages, the loop closes, central differences in
// time (the crank advanced by +-1e-6 rad along phi + omega t + eps t^2 / 2, its speed by eps t)
// agree with the computed rates, and the assembly never leaves its branch.
TEST_P(RevolutionTest, EveryDegree) {
    const RevolutionCase& k = GetParam();
    const double dt = 1e-6 / std::fabs(k.omega);
    double prevSide = 0;
    Sample prev{};
    for (int deg = 0; deg <= 360; ++deg) {
        SCOPED_TRACE(deg);
        const double phi = deg * kPi / 180;
        int result;
        bool flags;
        const Sample s = At(phi, k.omega, k.eps, result, flags);
        ASSERT_EQ(result, 0);
        EXPECT_FALSE(flags);

        // Loop closure from the crank pin on its circle.
        const double xA = 0.1 * std::cos(phi), yA = 0.1 * std::sin(phi);
        double side;
        if (k.model == Model::SliderCrank) {
            const double xB = s.pos[1], yB = -0.02;
            EXPECT_NEAR(xA + 0.4 * std::cos(s.pos[0]), xB, 1e-12);
            EXPECT_NEAR(yA + 0.4 * std::sin(s.pos[0]), yB, 1e-12);
            side = xB - xA;  // the slider stays to the right of A
        } else {
            const double xB = xA + 0.4 * std::cos(s.pos[0]), yB = yA + 0.4 * std::sin(s.pos[0]);
            EXPECT_NEAR(xB + 0.3 * std::cos(s.pos[1]), 0.5, 1e-12);
            EXPECT_NEAR(yB + 0.3 * std::sin(s.pos[1]), 0, 1e-12);
            side = (0.5 - xA) * (yB - yA) + yA * (xB - xA);  // B left (+) or right (-) of A -> C
        }
        const double expectedSide = k.model == Model::FourBarVariant2 ? -1 : 1;
        EXPECT_GT(side * expectedSide, 0);
        if (deg > 0) {
            EXPECT_GT(side * prevSide, 0);
            for (int i = 0; i < 2; ++i) {
                const double step =
                    IsAngle(i) ? AngleDiff(s.pos[i], prev.pos[i]) : s.pos[i] - prev.pos[i];
                EXPECT_LT(std::fabs(step), IsAngle(i) ? 0.05 : 0.01) << "jump in output " << i;
            }
        }
        prevSide = side;
        prev = s;

        int rp, rm;
        bool fp, fm;
        const Sample p =
            At(phi + k.omega * dt + 0.5 * k.eps * dt * dt, k.omega + k.eps * dt, k.eps, rp, fp);
        const Sample m =
            At(phi - k.omega * dt + 0.5 * k.eps * dt * dt, k.omega - k.eps * dt, k.eps, rm, fm);
        ASSERT_EQ(rp, 0);
        ASSERT_EQ(rm, 0);
        for (int i = 0; i < 2; ++i) {
            const double dPos = IsAngle(i) ? AngleDiff(p.pos[i], m.pos[i]) : p.pos[i] - m.pos[i];
            ExpectClose(dPos / (2 * dt), s.vel[i], "velocity");
            ExpectClose((p.vel[i] - m.vel[i]) / (2 * dt), s.acc[i], "acceleration");
        }
    }
    EXPECT_TRUE(RecordedMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Models, RevolutionTest,
    testing::Values(RevolutionCase{"FourBar1Steady", Model::FourBarVariant1, 1, 0},
                    RevolutionCase{"FourBar1Speeding", Model::FourBarVariant1, 1, 0.7},
                    RevolutionCase{"FourBar1Reverse", Model::FourBarVariant1, -1.3, 0.7},
                    RevolutionCase{"FourBar2Steady", Model::FourBarVariant2, 1, 0},
                    RevolutionCase{"FourBar2Speeding", Model::FourBarVariant2, 1, 0.7},
                    RevolutionCase{"FourBar2Reverse", Model::FourBarVariant2, -1.3, 0.7},
                    RevolutionCase{"SliderSteady", Model::SliderCrank, 1, 0},
                    RevolutionCase{"SliderSpeeding", Model::SliderCrank, 1, 0.7},
                    RevolutionCase{"SliderReverse", Model::SliderCrank, -1.3, 0.7}),
    [](const testing::TestParamInfo<RevolutionCase>& info) { return info.param.name; });

// ---- Messages ----

struct MessageCase {
    const char* name;
    void (*breakDims)();  // sets dimensions that make the group fail
    bool fourBar;
    double deg;
    int result;
    const std::string* text;
};

class MessageTest : public ModelTest, public testing::WithParamInterface<MessageCase> {};

// Each failing call shows its message exactly once and returns the group's code.
TEST_P(MessageTest, OncePerFailingCall) {
    const MessageCase& k = GetParam();
    k.breakDims();
    for (int call = 1; call <= 2; ++call) {
        FourBarState f;
        SliderState s;
        const int result = k.fourBar ? FourBar(1, k.deg, 1, 0, f) : Slider(k.deg, 1, 0, s);
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(RecordedMessages(), std::vector<std::string>(call, *k.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MessageTest,
    testing::Values(MessageCase{"CouplerTooShort", [] { FourBarCouplerLen = 0.05; }, true, 0, 1,
                                &kBadThreeHingeDims},
                    MessageCase{"PinOnRockerPivot", [] { FourBarFrameLen = 0.1; }, true, 0, 2,
                                &kIndefiniteThreeHinge},
                    MessageCase{"LinksInLine",
                                [] {
                                    FourBarCouplerLen = 0.3;
                                    FourBarRockerLen = 0.1;
                                },
                                true, 0, 2, &kIndefiniteThreeHinge},
                    MessageCase{"RodJams", [] { SliderOffset = 0.35; }, false, 0, 3, &kRodJams},
                    MessageCase{"RodTooShort", [] { SliderRodLen = 0.05; }, false, 90, 4,
                                &kRodSliderNotAssembled}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// ---- The transfer window's own dimension set ----

using TransferDimsTest = ModelTest;

// The explicit set is used as given, never reads the globals and never changes them.
TEST_F(TransferDimsTest, OwnSetStaysApartFromMainWindow) {
    SliderState main0, main1, own0, own1;
    ASSERT_EQ(Slider(90, 1, 0, main0), 0);
    ASSERT_EQ(SolveSliderCrank(TransferWindowDims, 90, 1, 0, own0.psi, own0.omegaAB, own0.epsAB,
                               own0.xB, own0.vB, own0.aB),
              0);
    // Crank 50 straight up over a guide through O: the rod of 150 drops 50.
    EXPECT_NEAR(own0.psi, std::asin(-50.0 / 150), 1e-12);
    EXPECT_NEAR(own0.xB, std::sqrt(150.0 * 150 - 50 * 50), 1e-9);

    ASSERT_EQ(Slider(90, 1, 0, main1), 0);
    EXPECT_EQ(main1.xB, main0.xB);
    EXPECT_NEAR(main1.xB, std::sqrt(0.4 * 0.4 - 0.12 * 0.12), 1e-15);

    SliderOffset = 0.3;  // would jam the main window's mechanism
    SliderRodLen = 0.01;
    ASSERT_EQ(SolveSliderCrank(TransferWindowDims, 90, 1, 0, own1.psi, own1.omegaAB, own1.epsAB,
                               own1.xB, own1.vB, own1.aB),
              0);
    EXPECT_EQ(own1.xB, own0.xB);
    EXPECT_EQ(own1.aB, own0.aB);
    EXPECT_TRUE(RecordedMessages().empty());
}

// A failing explicit set reports like the main window's.
TEST_F(TransferDimsTest, FailingSetShowsItsMessage) {
    SliderState s;
    EXPECT_EQ(SolveSliderCrank({50, 40, 0}, 90, 1, 0, s.psi, s.omegaAB, s.epsAB, s.xB, s.vB, s.aB),
              4);
    EXPECT_EQ(RecordedMessages(), std::vector<std::string>{kRodSliderNotAssembled});
}

}  // namespace
