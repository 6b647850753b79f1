// The transfer-function window: its layout, the plotted ordinates of both modes, the caption
// after a full run, Stop, a fresh second run, and the main window's slider-crank left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "kinematics/mechanism_models.h"
#include "state/shared_state.h"
#include "support/program_fixture.h"
#include "support/text_cell.h"
#include "transfer/transfer_window.h"

namespace {

using headless::When;

class TransferWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    // Opens the window in a mode, as the transfer topic does, with both arrays holding a value
    // that no position gives, so that every entry checked below was written by the run.
    void Open(int mode) {
        driver().Do([mode] {
            std::fill(std::begin(UpperCurve), std::end(UpperCurve), -7777);
            std::fill(std::begin(LowerCurve), std::end(LowerCurve), -7777);
            TransferMode = mode;
            frmPereFuncA->ShowModal();
        });
    }
    TImage* Plot() const { return frmPereFuncA->ImgP; }
    std::vector<String> Bar() const { return frmPereFuncA->MainMenu1->VisibleBar(); }
};

// True when the image shows the text's first columns at (x, y) as TextOut writes them alone.
bool TextStartsAt(TImage* image, int x, int y, const String& text, int columns) {
    return TextCellAt(image, x, y, text, 13, TFontStyles(), clRed, columns);
}

TEST_F(TransferWindowTest, AFullRunOfTheTransferFunction) {
    int layout[5] = {};
    std::vector<String> barWhileRunning;
    Open(1);
    driver().Do([&] {
        layout[0] = TransferPivotX;
        layout[1] = TransferPivotY;
        layout[2] = GraphLeft;
        layout[3] = GraphWidth;
        layout[4] = GraphWidth / 90;
    });
    driver().ChooseMenu("StartPerFu");
    driver().Do([&] { barWhileRunning = Bar(); }, When::AtPump);
    bool caption = false, windowCaption = false;
    std::vector<String> barAfter;
    driver().Do([&] {
        caption = TextStartsAt(Plot(), 508, 219, "Пepeдaтoчная функция: скорость ползуна при", 300);
        windowCaption = frmPereFuncA->Caption == "Пepeдаточная функция";
        barAfter = Bar();
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    EXPECT_EQ(std::vector<int>(layout, layout + 5), (std::vector<int>{268, 249, 418, 604, 6}));
    EXPECT_EQ(UpperAxisY, 149);
    EXPECT_EQ(LowerAxisY, 318);
    EXPECT_EQ(UpperCurve[0], 0);
    EXPECT_EQ(UpperCurve[45], 100);  // the slider at its highest, twice the crank above its start
    EXPECT_EQ(UpperCurve[90], 0);
    EXPECT_EQ(LowerCurve[0], 0);
    EXPECT_EQ(barWhileRunning, std::vector<String>{"Cтoп"});
    EXPECT_EQ(barAfter, (std::vector<String>{"Cтapт", "Bыxoд"}));
    EXPECT_TRUE(caption);
    EXPECT_TRUE(windowCaption);
    // The curve passes the slider's highest point at x = 418 + 45 × 6.
    EXPECT_NE(Plot()->Canvas->GetPixel(418 + 270, 149 - 100), clWhite);
}

TEST_F(TransferWindowTest, TheTransferRatioStartsAboveItsAxisAtTheDeadCentre) {
    Open(0);
    driver().ChooseMenu("StartPerFu");
    String caption;
    driver().Do([&] { caption = frmPereFuncA->Caption; });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    EXPECT_EQ(caption, "Пepeдаточнoe oтнoшeниe");
    EXPECT_EQ(UpperCurve[0], 0);
    // The rod turns at a third of the crank's speed at the dead centre: 150 / 3 pixels.
    EXPECT_GE(LowerCurve[0], 49);
    EXPECT_LE(LowerCurve[0], 50);
    EXPECT_LT(LowerCurve[45], -45);  // the other dead centre, the opposite way
}

TEST_F(TransferWindowTest, StopLeavesPartialCurvesAndNoCaptionAndStartBeginsAfresh) {
    Open(1);
    driver().ChooseMenu("StartPerFu");
    driver().Do([] {}, When::AtPump);  // the menu's own pump
    for (int i = 0; i < 30; ++i) driver().Do([] {}, When::AtPump);
    driver().ChooseMenu("StopPerFu", When::AtPump);
    bool stoppedPartly = false, noCaption = false;
    std::vector<String> bar;
    driver().Do([&] {
        // Position 29 is drawn, 45 is not.
        stoppedPartly = Plot()->Canvas->GetPixel(418 + 29 * 6, 149 - UpperCurve[29]) != clWhite &&
                        Plot()->Canvas->GetPixel(418 + 270, 49) == clWhite;
        noCaption = !TextStartsAt(Plot(), 508, 219, "Пepeдaтoчная", 60);
        bar = Bar();
    });
    driver().ChooseMenu("StartPerFu");
    driver().Do([] {}, When::AtPump);
    driver().Do([] {}, When::AtPump);
    driver().ChooseMenu("StopPerFu", When::AtPump);
    bool afresh = false;
    driver().Do(
        [&] { afresh = Plot()->Canvas->GetPixel(418 + 29 * 6, 149 - UpperCurve[29]) == clWhite; });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    EXPECT_TRUE(stoppedPartly);
    EXPECT_TRUE(noCaption);
    EXPECT_EQ(bar, (std::vector<String>{"Cтapт", "Bыxoд"}));
    EXPECT_TRUE(afresh);
}

TEST_F(TransferWindowTest, TheMainWindowsSliderCrankIsLeftAlone) {
    double before[6], after[6];
    auto solve = [](double* out) {
        SolveSliderCrank(40, 1, 0, out[0], out[1], out[2], out[3], out[4], out[5]);
    };
    driver().Do([&] { solve(before); });
    Open(1);
    driver().ChooseMenu("StartPerFu");
    driver().CloseWindow("frmPereFuncA");
    driver().Do([&] { solve(after); });
    RunProgram();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(before[k], after[k]);
    EXPECT_EQ(SliderCrankLen, 0.1);
    EXPECT_EQ(SliderRodLen, 0.4);
    EXPECT_EQ(SliderOffset, 0.02);
}

TEST_F(TransferWindowTest, ExitClosesTheWindow) {
    Open(1);
    bool closed = false;
    driver().ChooseMenu("ExitPerFu");
    driver().Do([&] { closed = !frmPereFuncA->Showing(); });
    RunProgram();
    EXPECT_TRUE(closed);
}

}  // namespace
