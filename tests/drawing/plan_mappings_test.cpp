// Tests of the three mappings: truncation toward zero, stretch, saturation at the int range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "drawing/plan_mappings.h"
#include "drawing_test_support.h"

namespace {

using Mapping = void (*)(double, double, int, int, int&, int&);

struct MappingCase {
    const char* name;
    Mapping map;
    double x, y;
    int width, height;
    void (*adjust)();  // changes to the default settings, or nullptr
    int px, py;
};

class Mappings : public ::testing::TestWithParam<MappingCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
    void TearDown() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(Mappings, GiveThePixelOfThePoint) {
    const MappingCase& c = GetParam();
    if (c.adjust) c.adjust();
    int px = -12345, py = -12345;
    c.map(c.x, c.y, c.width, c.height, px, py);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
}

constexpr double kHuge = 1e308;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Examples, Mappings,
    ::testing::Values(
        // Defaults, 800 × 600: origin (200, 150), offsets 100 and 50.
        MappingCase{"MechDefaults", MechToScreen, 0.1, 0.05, 800, 600, nullptr, 300, 100},
        MappingCase{"MechOrigin", MechToScreen, 0, 0, 800, 600, nullptr, 200, 150},
        // Both origin products are truncated: 801 × 0.25 and 601 × 0.5.
        MappingCase{"VelOriginTruncated", VelPlanToScreen, 0, 0, 801, 601, nullptr, 200, 300},
        MappingCase{"Vel", VelPlanToScreen, 1.5, -0.5, 800, 600, nullptr, 350, 350},
        MappingCase{"Acc", AccPlanToScreen, 1, -2, 800, 600, nullptr, 700, 500},
        // Offsets of ±0.9 pixel truncate to the origin's column and row.
        MappingCase{"MinusNineTenths", MechToScreen, -0.0009, 0.0009, 800, 600, nullptr, 200, 150},
        MappingCase{"PlusNineTenths", MechToScreen, 0.0009, -0.0009, 800, 600, nullptr, 200, 150},
        // An offset of −2.7 pixels becomes −2, one of +2.7 pixels +2 (two rows up).
        MappingCase{"MinusTwoPointSeven", MechToScreen, -0.0027, 0.0027, 800, 600, nullptr, 198,
                    148},
        // Origin 200.5 and offset 0.6 truncate apart (200 + 0), never together (201).
        MappingCase{"SeparateTruncation", MechToScreen, 0.0006, 0, 802, 600, nullptr, 200, 150},
        MappingCase{"Stretch", MechToScreen, 0.1, 0.05, 800, 600, [] { StretchX = 2.0; }, 400, 100},
        MappingCase{"OwnScaleAndPole", AccPlanToScreen, 0.5, 0.25, 400, 300,
                    [] {
                        Settings.ScaleAcc = 40;
                        Settings.AccPoleX = 0.1;
                        Settings.AccPoleY = 0.9;
                    },
                    60, 260},
        // A huge scale or pole fraction saturates instead of overflowing.
        MappingCase{"HugeScale", MechToScreen, 1, 1, 800, 600, [] { Settings.ScaleMech = kHuge; },
                    INT_MAX, 150 - INT_MAX},
        MappingCase{"HugeScaleNegative", MechToScreen, -1, -1, 800, 600,
                    [] { Settings.ScaleMech = kHuge; }, 200 + INT_MIN, INT_MAX},
        MappingCase{"InfiniteProduct", VelPlanToScreen, 10, 0, 800, 600,
                    [] { Settings.ScaleVel = kHuge; }, INT_MAX, 300},
        MappingCase{"HugeStretch", MechToScreen, 0.001, 0, 800, 600, [] { StretchX = kHuge; },
                    INT_MAX, 150},
        MappingCase{"HugePole", AccPlanToScreen, 1, 1, 800, 600,
                    [] {
                        Settings.AccPoleX = kHuge;
                        Settings.AccPoleY = -kHuge;
                    },
                    INT_MAX, INT_MIN},
        MappingCase{"NotANumber", MechToScreen, kNaN, kNaN, 800, 600, nullptr, 200, 150}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
