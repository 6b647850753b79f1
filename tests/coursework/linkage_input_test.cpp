// Tests of the checks of the student's mechanism: each refused value with its Russian message.
#include "coursework/linkage_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using coursework::InputField;
using coursework::MechanismInput;
using coursework::MechanismKind;

struct RefusedCase {
    const char* name;
    std::function<void(MechanismInput&)> change;
    InputField field;
    const char* message;
};

void SliderCrank(MechanismInput& in, double a, double b, double e) {
    in.kind = MechanismKind::SliderCrank;
    in.crank = a;
    in.coupler = b;
    in.offset = e;
}

void FourBar(MechanismInput& in, double a, double b, double c, double xC, double yC) {
    in.crank = a;
    in.coupler = b;
    in.rocker = c;
    in.pivotX = xC;
    in.pivotY = yC;
}

const RefusedCase kRefused[] = {
    {"ZeroCrank", [](MechanismInput& in) { in.crank = 0; }, InputField::Crank,
     "Длина должна быть больше нуля"},
    {"NegativeCoupler", [](MechanismInput& in) { in.coupler = -0.4; }, InputField::Coupler,
     "Длина должна быть больше нуля"},
    {"RockerNotANumber",
     [](MechanismInput& in) { in.rocker = std::numeric_limits<double>::quiet_NaN(); },
     InputField::Rocker, "Длина должна быть больше нуля"},
    {"PivotOnCrankCentre", [](MechanismInput& in) { FourBar(in, 0.1, 0.4, 0.3, 0, 0); },
     InputField::Pivot, "Опора C не должна совпадать с O"},
    {"FrameTooLong", [](MechanismInput& in) { FourBar(in, 0.1, 0.2, 0.3, 0.5, 0); },
     InputField::Crank,
     "Кривошип не делает полного оборота: нужно OA + OC < AB + BC, а здесь OA + OC = 0,6, "
     "AB + BC = 0,5"},
    // Equality is refused too: the mechanism would pass through a position with B undefined.
    {"CouplerAtLimit", [](MechanismInput& in) { FourBar(in, 0.2, 0.6, 0.3, 0.3, 0.4); },
     InputField::Crank,
     "Кривошип не делает полного оборота: нужно OA + AB < BC + OC, а здесь OA + AB = 0,8, "
     "BC + OC = 0,8"},
    {"RockerTooLong", [](MechanismInput& in) { FourBar(in, 0.2, 0.2, 0.5, 0, -0.45); },
     InputField::Crank,
     "Кривошип не делает полного оборота: нужно OA + BC < AB + OC, а здесь OA + BC = 0,7, "
     "AB + OC = 0,65"},
    {"RodTooShort", [](MechanismInput& in) { SliderCrank(in, 0.1, 0.12, 0.03); },
     InputField::Coupler,
     "Шатун AB должен быть длиннее OA + |e| = 0,13, иначе ползун не доходит до направляющей"},
    {"RodAtLimitNegativeOffset", [](MechanismInput& in) { SliderCrank(in, 0.1, 0.15, -0.05); },
     InputField::Coupler,
     "Шатун AB должен быть длиннее OA + |e| = 0,15, иначе ползун не доходит до направляющей"},
    {"OffsetInfinite",
     [](MechanismInput& in) { SliderCrank(in, 0.1, 0.4, std::numeric_limits<double>::infinity()); },
     InputField::Offset, "Смещение e должно быть числом"},
    {"ZeroRpm", [](MechanismInput& in) { in.rpm = 0; }, InputField::Rpm,
     "Частота вращения должна быть больше нуля"},
    {"OnePosition", [](MechanismInput& in) { in.positions = 1; }, InputField::Positions,
     "Число положений должно быть целым от 2 до 360"},
    {"StartAngleInfinite",
     [](MechanismInput& in) {
         in.start = coursework::StartKind::CrankAngle;
         in.startAngleDeg = std::numeric_limits<double>::infinity();
     },
     InputField::StartAngle, "Угол кривошипа должен быть числом"},
    {"RockerPointOnSlider",
     [](MechanismInput& in) {
         SliderCrank(in, 0.1, 0.4, 0);
         in.points = {{"S3", 3, 0.5, 0}};
     },
     InputField::Points, "Точка S3: у кривошипно-ползунного механизма только шатун AB"},
    // Outside the ranges in which the analysis is exact; each range's edge is inside it.
    {"CrankBelowRange", [](MechanismInput& in) { FourBar(in, 0.9e-9, 4e-9, 3e-9, 5e-9, 0); },
     InputField::Crank, "Длина должна быть от 1e-9 до 1e9 м"},
    {"CrankOfTheLargestScale", [](MechanismInput& in) { in.crank = 1e155; }, InputField::Crank,
     "Длина должна быть от 1e-9 до 1e9 м"},
    {"CouplerAboveRange", [](MechanismInput& in) { in.coupler = 1.01e9; }, InputField::Coupler,
     "Длина должна быть от 1e-9 до 1e9 м"},
    {"RockerAboveRange", [](MechanismInput& in) { in.rocker = 2e9; }, InputField::Rocker,
     "Длина должна быть от 1e-9 до 1e9 м"},
    {"RodAboveRange", [](MechanismInput& in) { SliderCrank(in, 0.1, 1.5e9, 0); },
     InputField::Coupler, "Длина должна быть от 1e-9 до 1e9 м"},
    {"PivotTooNear", [](MechanismInput& in) { FourBar(in, 0.1, 0.4, 0.3, 0.6e-9, 0.7e-9); },
     InputField::Pivot, "Расстояние OC должно быть от 1e-9 до 1e9 м"},
    {"PivotTooFar", [](MechanismInput& in) { FourBar(in, 0.1, 0.4, 0.3, 0.8e9, -0.8e9); },
     InputField::Pivot, "Расстояние OC должно быть от 1e-9 до 1e9 м"},
    {"OffsetAboveRange", [](MechanismInput& in) { SliderCrank(in, 0.1, 0.4, -1.1e9); },
     InputField::Offset, "Смещение e должно быть не больше 1e9 м по модулю"},
    {"RpmAboveRange", [](MechanismInput& in) { in.rpm = 1e160; }, InputField::Rpm,
     "Частота вращения должна быть от 1e-6 до 1e6 об/мин"},
    {"RpmBelowRange", [](MechanismInput& in) { in.rpm = 0.9e-6; }, InputField::Rpm,
     "Частота вращения должна быть от 1e-6 до 1e6 об/мин"},
    {"StartAngleAboveRange",
     [](MechanismInput& in) {
         in.start = coursework::StartKind::CrankAngle;
         in.startAngleDeg = -360.5;
     },
     InputField::StartAngle, "Угол кривошипа должен быть от -360 до 360°"},
    {"PointTooFarAside",
     [](MechanismInput& in) {
         in.points = {{"E", 2, 0.5, -100.5}};
     },
     InputField::Points, "Точка E: положение должно быть не дальше 100 длин звена"},
    {"PointTooFarAlong",
     [](MechanismInput& in) {
         in.points = {{"E", 3, 1e300, 0}};
     },
     InputField::Points, "Точка E: положение должно быть не дальше 100 длин звена"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedInputTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInputTest, NamesTheFieldAndWhatIsWrong) {
    MechanismInput in;
    ASSERT_TRUE(coursework::CheckInput(in).empty());
    GetParam().change(in);
    const auto problems = coursework::CheckInput(in);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, GetParam().field);
    EXPECT_EQ(problems[0].message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedInputTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Every failed crank condition is named, not only the first.
TEST(RefusedInputTest, NamesEveryFailedCrankCondition) {
    MechanismInput in;
    FourBar(in, 0.5, 0.3, 0.2, 0.4, 0);
    const auto problems = coursework::CheckInput(in);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].message.find("OA + OC < AB + BC"), std::string::npos);
    EXPECT_NE(problems[1].message.find("OA + AB < BC + OC"), std::string::npos);
    EXPECT_NE(problems[2].message.find("OA + BC < AB + OC"), std::string::npos);
}

}  // namespace
