// Colour indices wrapped by steps of 19, the twenty colours, and the pen mode index.
#include <gtest/gtest.h>

#include <climits>

#include "drawing/colour_codes.h"
#include "drawing/colour_roles.h"
#include "drawing_test_support.h"

namespace {

using drawing_test::DrawingTest;
using drawing_test::TestImage;

// The rule as written: step by 19 until the index lies in 0..19.
int WrapByStepping(int index) {
    while (index < 0) index += 19;
    while (index > 19) index -= 19;
    return index;
}

struct ColourCase {
    int index;
    TColor colour;
};

class ColourOfIndex : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourOfIndex, WrapsBy19AndLooksUpTheTable) {
    EXPECT_EQ(ColorOfIndex(GetParam().index), GetParam().colour) << "index " << GetParam().index;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourOfIndex,
    ::testing::Values(ColourCase{0, clBlack}, ColourCase{1, clMaroon}, ColourCase{2, clGreen},
                      ColourCase{3, clOlive}, ColourCase{4, clNavy}, ColourCase{5, clPurple},
                      ColourCase{6, clTeal}, ColourCase{7, clGray}, ColourCase{8, clSilver},
                      ColourCase{9, clRed}, ColourCase{10, clLime}, ColourCase{11, clYellow},
                      ColourCase{12, clBlue}, ColourCase{13, clFuchsia}, ColourCase{14, clAqua},
                      ColourCase{15, clSilver}, ColourCase{16, clGray}, ColourCase{17, clWhite},
                      ColourCase{18, clNone}, ColourCase{19, clDefault},
                      // Wrapped by steps of 19, not 20.
                      ColourCase{-1, clNone}, ColourCase{-2, clWhite}, ColourCase{20, clMaroon},
                      ColourCase{38, clDefault}, ColourCase{39, clMaroon}, ColourCase{-19, clBlack},
                      ColourCase{-20, clNone}, ColourCase{INT_MAX, clGreen},
                      ColourCase{INT_MIN, clGray}));

TEST(WrapColorIndex, AgreesWithSteppingBy19) {
    for (int i = -2000; i <= 2000; ++i) ASSERT_EQ(WrapColorIndex(i), WrapByStepping(i)) << i;
    // The extremes, worked out by hand: 2147483646 = 19 × 113025455 + 1, and
    // −2147483648 = 19 × (−113025456) + 16.
    EXPECT_EQ(WrapColorIndex(INT_MAX), 2);
    EXPECT_EQ(WrapColorIndex(INT_MIN), 16);
}

// A role's palette index and its components name one colour, so the program's state drawing
// and the companion's pictures paint each role alike; the roles the plans tell apart differ.
TEST(ColourRoles, IndexAndComponentsAgree) {
    for (const colour_role::Role& role : colour_role::kAll) {
        EXPECT_EQ(ColorOfIndex(role.index), RGBColor(role.red, role.green, role.blue))
            << "role of index " << role.index;
    }
    const struct {
        colour_role::Role role;
        TColor colour;
    } named[] = {{colour_role::kA, clRed},          {colour_role::kB, clMaroon},
                 {colour_role::kRelative, clOlive}, {colour_role::kNormalA, clGreen},
                 {colour_role::kNormalC, clPurple}, {colour_role::kPoint, clNavy}};
    for (const auto& n : named) EXPECT_EQ(ColorOfIndex(n.role.index), n.colour) << n.role.index;
}

TEST_F(DrawingTest, PenAndFontColoursTakeTheWrappedColour) {
    TestImage img(4, 4);
    SetPenColorIndex(img.get(), -2);
    SetFontColorIndex(img.get(), 39);
    EXPECT_EQ(img.canvas()->Pen->Color, clWhite);
    EXPECT_EQ(img.canvas()->Font->Color, clMaroon);
    SetPenColorIndex(img.get(), 12);
    EXPECT_EQ(img.canvas()->Pen->Color, clBlue);
    EXPECT_EQ(img.canvas()->Font->Color, clMaroon) << "the pen routine touched the font";
}

TEST_F(DrawingTest, PenModeIndexFollowsThePenModeOrderAndIgnoresOthers) {
    TestImage img(4, 4);
    for (int i = 0; i <= 15; ++i) {
        SetPenModeIndex(img.get(), i);
        EXPECT_EQ(img.canvas()->Pen->Mode, TPenMode(i)) << "index " << i;
    }
    EXPECT_EQ(img.canvas()->Pen->Mode, pmNotXor);
    SetPenModeIndex(img.get(), 4);
    for (int outside : {16, -1, 19, INT_MIN, INT_MAX}) {
        SetPenModeIndex(img.get(), outside);
        EXPECT_EQ(img.canvas()->Pen->Mode, pmCopy) << "index " << outside;
    }
}

}  // namespace
