// The course's settings files: with data/Mekvin.sta the crank rotation shows the whole mechanism
// and readable plans at every position on the work areas of common screens, with
// data/Mekvin-small.sta on a small laptop's 1024 x 600.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "kinematics/state_drawing.h"
#include "state/settings_record.h"
#include "support/program_fixture.h"

namespace {

struct Screen {
    const char* name;
    TRect area;
    const char* file;  // the course's settings file for that screen
    int scaleMech;     // its ScaleMech, to see that it was the one read
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// The readouts and the angle labels stand in the top-left corner, above and left of this.
constexpr int kReadoutsRight = 200;
constexpr int kReadoutsBottom = 72;

// Left, top, right and bottom (exclusive) of the pixels where two drawings differ, outside the
// readouts' corner; an empty rectangle when they agree.
TRect Difference(TImage& a, TImage& b) {
    TRect box{1 << 30, 1 << 30, -1, -1};
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            if (x < kReadoutsRight && y < kReadoutsBottom) continue;
            if (a.Canvas->GetPixel(x, y) == b.Canvas->GetPixel(x, y)) continue;
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        }
    if (box.Right < 0) return {};
    return box;
}

class ClassSettingsTest : public ProgramTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
        std::filesystem::copy_file(
            std::filesystem::path(MEKVIN_SOURCE_DIR_PATH "/data") / GetParam().file,
            DataFolder() / "Mekvin.sta");
        driver().SetWorkArea(GetParam().area);
    }
};

// One image per drawing: white, of the rotation image's size.
struct Frame {
    explicit Frame(const TImage* like) {
        image.Width = like->Width;
        image.Height = like->Height;
        image.Canvas->FillRect(Rect(0, 0, image.Width, image.Height));
    }
    TImage image;
};

TEST_P(ClassSettingsTest, EveryPositionShowsTheWholeMechanismAndBothPlansLarge) {
    int checked = 0;
    std::vector<String> faults;
    TSettings loaded{};
    driver().Do([&] {
        loaded = Settings;
        const TImage* turn = FrmTMM_Main->ImgTurn;
        const int w = turn->Width, h = turn->Height;
        for (int mech = 1; mech <= 2; ++mech)
            for (int angle = 0; angle < 360; angle += 4) {
                auto draw = [&](TImage& img, int v, int a) {
                    return mech == 1 ? DrawFourBarState(&img, v, a, 1, 0, angle, 1, 0)
                                     : DrawSliderCrankState(&img, v, a, 1, 0, angle, 1, 0);
                };
                Frame blank(turn), mechanism(turn), velocity(turn), acceleration(turn);
                if (draw(mechanism.image, 0, 0) || draw(velocity.image, 1, 0) ||
                    draw(acceleration.image, 0, 1)) {
                    faults.push_back("no solution at " + std::to_string(angle));
                    continue;
                }
                const String at =
                    (mech == 1 ? "four-bar " : "slider-crank ") + std::to_string(angle) + "°: ";
                const TRect m = Difference(mechanism.image, blank.image);
                const TRect v = Difference(velocity.image, mechanism.image);
                const TRect a = Difference(acceleration.image, mechanism.image);
                // Inside the image with a margin: nothing cut at an edge, nothing in the top
                // rows.
                const char* names[] = {"mechanism", "velocity plan", "acceleration plan"};
                int k = 0;
                for (const TRect& r : {m, v, a}) {
                    if (r.Left < 4 || r.Top < 8 || r.Right > w - 4 || r.Bottom > h - 4)
                        faults.push_back(at + names[k] +
                                         " reaches an edge: " + std::to_string(r.Left) + "," +
                                         std::to_string(r.Top) + " to " + std::to_string(r.Right) +
                                         "," + std::to_string(r.Bottom) + " of " +
                                         std::to_string(w) + "x" + std::to_string(h));
                    ++k;
                }
                for (const TRect& r : {v, a})
                    if (std::max(r.Right - r.Left, r.Bottom - r.Top) <= 40)
                        faults.push_back(at + "a plan of 40 pixels or less");
                ++checked;
            }
    });
    RunProgram();
    EXPECT_EQ(loaded.LinkThickness, 3);
    EXPECT_EQ(loaded.ScaleMech, GetParam().scaleMech);
    EXPECT_EQ(checked, 180);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ClassSettingsTest,
    // The design's 959 × 476 has no room below the mechanism for plans
    // of these scales: the file is for the screens of today; a small
    // laptop's 1024 × 600 has a file of its own.
    ::testing::Values(Screen{"Laptop", {0, 0, 1366, 768}, "Mekvin.sta", 400},
                      Screen{"FullHd", {0, 0, 1920, 1080}, "Mekvin.sta", 400},
                      Screen{"Netbook", {0, 0, 1024, 600}, "Mekvin-small.sta", 300},
                      Screen{"NetbookPanel", {0, 0, 1024, 576}, "Mekvin-small.sta", 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
