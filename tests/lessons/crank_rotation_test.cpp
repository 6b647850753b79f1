// The crank rotation with plans: readouts over the revolution, stepping both ways, Stop, the
// refusal for other types, a failing position, and one frame checked at its joints and poles.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "drawing/plan_mappings.h"
#include "kinematics/mechanism_models.h"
#include "kinematics/state_drawing.h"
#include "state/settings_record.h"
#include "state/shared_state.h"
#include "state/step_commands.h"
#include "support/program_fixture.h"
#include "support/text_cell.h"

namespace {

using headless::When;

String Fixed2(double v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2);
    return String(b, r.ptr);
}

// True when the image shows exactly this readout text at (x, y): the text cell matches the
// same text written on a blank image, and nothing follows it on its row. Rows from rowLimit on
// are left out (the next readout's box covers the descenders of this one).
bool ReadoutAt(TImage* image, int x, int y, const String& text, int rowLimit = 1 << 30) {
    TPoint cell;
    if (!TextCellAt(image, x, y, text, 14, TFontStyles(), clMaroon, 0, rowLimit, &cell))
        return false;
    for (int yy = y; yy < std::min(y + cell.y, rowLimit); ++yy)
        for (int xx = x + cell.x; xx < x + cell.x + 24; ++xx)
            if (image->Canvas->GetPixel(xx, yy) != clWhite) return false;
    return true;
}

String CrankReadout(double degrees) {
    return "= " + Fixed2(degrees) + " гр.";
}

// The crank angle the image's first readout shows, or −1 when it shows none of 0°, 4°, … 360°.
int ShownCrankAngle(TImage* image) {
    for (int angle = 0; angle <= 360; angle += 4)
        if (ReadoutAt(image, 30, 4, CrankReadout(angle))) return angle;
    return -1;
}

class CrankRotationTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    void TearDown() override {
        FourBarCouplerLen = 0.4;
        CrankOmega = 1.0;
        ProgramTest::TearDown();
    }
    TImage* Turn() const { return FrmTMM_Main->ImgTurn; }
};

TEST_F(CrankRotationTest, ContinuousRunShowsEveryFourDegreesAndComesRoundAgain) {
    std::vector<int> angles;
    std::vector<std::uint32_t> ticks;
    driver().ChooseMenu("TurnPlanV_run");
    // One look per message pump: the first pump comes before anything is drawn.
    for (int i = 0; i < 94; ++i) {
        driver().Do(
            [this, &angles, &ticks] {
                angles.push_back(ShownCrankAngle(Turn()));
                ticks.push_back(GetTickCount());
            },
            When::AtPump);
    }
    driver().ChooseMenu("mStop", When::AtPump);
    RunProgram();
    ASSERT_EQ(angles.size(), 94u);
    EXPECT_EQ(angles[0], -1);
    for (int i = 0; i < 93; ++i) EXPECT_EQ(angles[i + 1], (i % 91) * 4) << "position " << i;
    // Each position waits a little more than 4 × Slowdown (20 ms).
    for (size_t i = 2; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 81u);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_TRUE(Turn()->Visible);
    EXPECT_EQ(StopRequest, 0);
}

TEST_F(CrankRotationTest, StopEndsTheContinuousRunAfterTheCurrentPosition) {
    std::vector<String> bar;
    int shownAtStop = -2;
    driver().ChooseMenu("TurnPlanA_run");
    driver().Do([&] { bar = driver().VisibleMenuBar(); }, When::AtPump);
    driver().Do([&] { shownAtStop = ShownCrankAngle(Turn()); }, When::AtPump);
    driver().ChooseMenu("mStop", When::AtPump);
    RunProgram();
    EXPECT_EQ(bar, std::vector<String>{FrmTMM_Main->mStop->Caption});
    EXPECT_EQ(shownAtStop, 0);
    // Stop came during the second position (4°), which stays on the screen.
    EXPECT_EQ(ShownCrankAngle(Turn()), 4);
}

// Slowdown 2147483647 makes one position's wait last weeks; the main window's close box during
// that wait ends it at once (the virtual clock does not move on) and the program ends.
TEST_F(CrankRotationTest, TheCloseBoxEndsAWaitOfWeeksAtOnce) {
    WriteDataFile("Mekvin.sta", "2147483647 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n");
    std::uint32_t started = 0;
    driver().ChooseMenu("TurnPlanV_run");
    driver().Do([&] { started = GetTickCount(); }, When::AtPump);
    // Not taken by a message pump: only the tick wait that follows the first position takes it.
    driver().CloseWindow("FrmTMM_Main");
    RunProgram();
    EXPECT_EQ(Settings.Slowdown, 2147483647);
    EXPECT_EQ(GetTickCount(), started);
    EXPECT_EQ(ShownCrankAngle(Turn()), 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(driver().Messages().empty());
}

TEST_F(CrankRotationTest, StepByStepGoesPast356To360And0AndBackFrom0To356) {
    std::vector<bool> shown;
    auto expect = [&](double degrees) {
        driver().Do(
            [&, degrees] { shown.push_back(ReadoutAt(Turn(), 30, 4, CrankReadout(degrees))); });
    };
    driver().ChooseMenu("TurnPlanVA_step");
    expect(0);
    driver().ChooseMenu("mPrevi");
    expect(356);
    driver().ChooseMenu("mpNext");
    expect(360);
    driver().ChooseMenu("mpNext");
    expect(0);
    driver().ChooseMenu("mpNext");
    expect(4);
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(shown, std::vector<bool>(5, true));
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

TEST_F(CrankRotationTest, OtherTypesAreRefusedByEveryCommandAndNothingChanges) {
    const char* commands[] = {"TurnPlanV_run",  "TurnPlanV_step", "TurnPlanA_run",
                              "TurnPlanA_step", "TurnPlanVA_run", "TurnPlanVA_step"};
    int refusals = 0;
    for (int type = 3; type <= 6; ++type) {
        for (const char* command : commands) {
            driver().Do([type] { MechType = type; });
            driver().ChooseMenu(command);
            driver().Do(
                [&] { refusals += !Turn()->Visible && driver().VisibleMenuBar().size() == 7; });
        }
    }
    RunProgram();
    EXPECT_EQ(refusals, 24);
    ASSERT_EQ(driver().Messages().size(), 24u);
    EXPECT_EQ(driver().Messages()[0],
              "Эта анимация для указанного типа механизма\nв данной версии программы не "
              "предусмотрена.");
}

TEST_F(CrankRotationTest, AFailingPositionIsReportedAndLeftClearWhileTheRunGoesOn) {
    // With a short coupler the four-bar cannot close where A is far from C (116° to 244°).
    std::vector<int> angles;
    std::vector<bool> blank;
    driver().Do([] { FourBarCouplerLen = 0.25; });
    driver().ChooseMenu("TurnPlanV_run");
    for (int i = 0; i < 92; ++i) {
        driver().Do(
            [&] {
                angles.push_back(ShownCrankAngle(Turn()));
                bool white = true;
                for (int y = 0; y < Turn()->Height && white; y += 2)
                    for (int x = 0; x < Turn()->Width && white; x += 2)
                        white = Turn()->Canvas->GetPixel(x, y) == clWhite;
                blank.push_back(white);
            },
            When::AtPump);
    }
    driver().ChooseMenu("mStop", When::AtPump);
    RunProgram();
    ASSERT_EQ(angles.size(), 92u);
    for (int i = 0; i <= 90; ++i) {
        const int angle = 4 * i;
        const bool fails = angle >= 116 && angle <= 244;
        EXPECT_EQ(blank[i + 1], fails) << angle;
        EXPECT_EQ(angles[i + 1], fails ? -1 : angle) << angle;
    }
    const auto messages = driver().Messages();
    EXPECT_EQ(messages.size(), 33u);
    for (const auto& m : messages) EXPECT_EQ(m, "Ошибка в размерах 3-х шаpниpной СГ");
}

TEST_F(CrankRotationTest, ReadoutsOfBothMechanismsAtZeroAnd360Degrees) {
    const double pi = 3.14159265358979;
    const double coupler = std::acos(23.0 / 32.0) * 180 / pi;  // B above the frame line
    bool fourBarOk = false, sliderOk = false;
    driver().Do([&] {
        TImage* img = Turn();
        for (double angle : {0.0, 360.0}) {
            img->Canvas->FillRect(Rect(0, 0, img->Width, img->Height));
            ASSERT_EQ(DrawFourBarState(img, 3, 3, 1, 0, angle, 1, 0), 0);
            // A = (0.1, 0), AB = AC = 0.4, C = (0.5, 0): B from the isosceles triangle, and the
            // rocker's direction from B to C, below the frame line.
            const double cosAB = 23.0 / 32, xB = 0.1 + 0.4 * cosAB;
            const double yB = 0.4 * std::sqrt(1 - cosAB * cosAB);
            const double rocker = (std::atan2(-yB, 0.5 - xB) + 2 * pi) * 180 / pi;
            fourBarOk = ReadoutAt(img, 30, 4, CrankReadout(angle)) &&
                        ReadoutAt(img, 30, 27, "= " + Fixed2(coupler) + " гр.", 47) &&
                        ReadoutAt(img, 30, 47, "= " + Fixed2(rocker) + " гр.");
            if (!fourBarOk) return;
        }
        MechType = 2;
        for (double angle : {0.0, 360.0}) {
            img->Canvas->FillRect(Rect(0, 0, img->Width, img->Height));
            ASSERT_EQ(DrawSliderCrankState(img, 3, 3, 1, 0, angle, 1, 0), 0);
            const double rod = (std::asin(-0.05) + 2 * pi) * 180 / pi;
            sliderOk = ReadoutAt(img, 30, 4, CrankReadout(angle)) &&
                       ReadoutAt(img, 30, 27, "= " + Fixed2(rod) + " гр.") &&
                       img->Canvas->GetPixel(40, 55) == clWhite;
            if (!sliderOk) return;
        }
    });
    RunProgram();
    EXPECT_TRUE(fourBarOk);
    EXPECT_TRUE(sliderOk);
}

TEST_F(CrankRotationTest, AFourBarFrameAtZeroDegreesHasItsJointsAndPolesInPlace) {
    std::map<String, TColor> at;
    driver().Do([&] {
        TImage* img = Turn();
        img->Canvas->FillRect(Rect(0, 0, img->Width, img->Height));
        DrawFourBarState(img, 3, 3, 1, 0, 0, 1, 0);
        // 959 × 476 with the default settings: O (239, 119), A 100 pixels to its right,
        // C 500 to its right; the velocity pole at (239, 238), the acceleration pole (719, 238).
        auto px = [&](int x, int y) { return img->Canvas->GetPixel(x, y); };
        at["O ring"] = px(239 - 3, 119);
        at["O centre"] = px(239, 119);
        at["O ground"] = px(239, 119 + 8);
        at["A ring"] = px(339, 119 + 3);  // the vectors laid off from A cover its top
        at["C ring"] = px(739 - 3, 119);
        at["C ground"] = px(739, 119 + 8);
        at["velocity pole"] = px(239, 238);
        at["acceleration pole"] = px(719, 238);
    });
    RunProgram();
    EXPECT_EQ(at["O ring"], clBlack);
    EXPECT_EQ(at["O centre"], clWhite);
    EXPECT_EQ(at["O ground"], clBlack);
    EXPECT_EQ(at["A ring"], clBlack);
    EXPECT_EQ(at["C ring"], clBlack);
    EXPECT_EQ(at["C ground"], clBlack);
    // Each pole is where the last vector drawn from it starts: v_B (dark red), a_n_BC (purple).
    EXPECT_EQ(at["velocity pole"], clMaroon);
    EXPECT_EQ(at["acceleration pole"], clPurple);
}

}  // namespace
