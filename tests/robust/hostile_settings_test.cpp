// Hostile settings: the largest (and the smallest) values the settings file and the dialog
// accept, with every lesson and crank rotation started, run a while and stopped under the
// driver; and the canvas with the widest pen a setting can ask for.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <iostream>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "robust/data_folder.h"
#include "state/settings_record.h"
#include "state/shared_state.h"
#include "support/program_fixture.h"

namespace {

using headless::When;

struct HostileCase {
    const char* name;
    const char* file;    // the settings file the program starts with, or
    bool throughDialog;  // the same values typed into the dialog and stored
};

// The file's texts; the dialog gets the same numbers typed as they stand.
const HostileCase kCases[] = {
    {"LargestEverything",
     "2147483647 2147483647 1e+308 1e+308 1e+308 1e+308\n1e+06 1e+06 1e+06 1e+06 1e+06 1e+06\n",
     false},
    {"LargestThroughTheDialog", nullptr, true},
    {"HugeScalesFromTheUsualOrigins",
     "20 5 1.79769e+308 1.79769e+308 1.79769e+308 1\n0.25 0.25 0.25 0.5 0.75 0.5\n", false},
    {"WidestPen", "20 2147483647 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n", false},
    {"SmallestEverything",
     "1 1 4.94066e-324 4.94066e-324 4.94066e-324 4.94066e-324\n"
     "4.94066e-324 4.94066e-324 4.94066e-324 4.94066e-324 4.94066e-324 4.94066e-324\n",
     false},
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// A lesson as the student runs it: the type chosen, the item, the commands at its waits; a
// continuous rotation instead gets three frames and Stop during the fourth.
struct LessonRun {
    int mechType;
    const char* item;
    std::vector<const char*> commands;
    bool continuous = false;
};

std::vector<LessonRun> Lessons() {
    std::vector<LessonRun> runs;
    for (int type : {1, 2}) {
        for (const char* item : {"TurnPlanV_run", "TurnPlanA_run", "TurnPlanVA_run"})
            runs.push_back({type, item, {}, true});
        for (const char* item : {"TurnPlanV_step", "TurnPlanA_step", "TurnPlanVA_step"})
            runs.push_back(
                {type, item, {"mpNext", "mpNext", "mPrevi", "mPrevi", "mPrevi", "mStop"}});
        for (const char* item : {"AnimePlanV", "AnimePlanW"})
            runs.push_back({type, item, {"mNext", "mNext", "mNext", "mNext", "mNext", "mStop"}});
    }
    runs.push_back({1, "SructAnalA", {"mNext", "mNext", "mStop"}});
    runs.push_back({1, "SructSynt", {"mNext", "mpNext", "mpNext", "mpNext", "mStop"}});
    runs.push_back({2, "PeredatFunc", {"mAnimac", "StartPerFu", "ExitPerFu", "mStop"}});
    return runs;
}

class HostileSettingsTest : public ProgramTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        robust::FillDataFolder(DataFolder());
    }
    void TearDown() override {
        ProgramTest::TearDown();
        Settings = TSettings{};
    }
};

TEST_P(HostileSettingsTest, EveryLessonStartsDrawsAndStops) {
    const HostileCase& c = GetParam();
    if (c.throughDialog) {
        const char* typed[][2] = {
            {"eTlz", "2147483647"}, {"eZam", "2147483647"}, {"eKm", "1E308"},
            {"eKv", "1E308"},       {"eKa", "1E308"},       {"eKx", "1E308"},
            {"eXoo", "1000000"},    {"eYoo", "1000000"},    {"ePvx", "1000000"},
            {"ePvy", "1000000"},    {"ePax", "1000000"},    {"ePay", "1000000"}};
        driver().ChooseMenu("SettMain");
        for (auto& [box, text] : typed) driver().TypeText(box, text);
        driver().PressButton("Button1");
        driver().PressButton("butExit");
    } else {
        WriteDataFile("Mekvin.sta", c.file);
    }

    struct Seen {
        const char* item;
        int mechType;
        std::vector<String> bar;
        std::vector<std::uint32_t> frameTicks;
        double seconds = 0;
    };
    const std::vector<LessonRun> lessons = Lessons();
    std::vector<Seen> seen(lessons.size());
    TSettings loaded;
    driver().Do([&] { loaded = Settings; });
    using Clock = std::chrono::steady_clock;
    Clock::time_point started;
    for (std::size_t k = 0; k < lessons.size(); ++k) {
        const LessonRun& run = lessons[k];
        Seen& s = seen[k];
        driver().Do([&s, &run, &started] {
            MechType = run.mechType;
            s.item = run.item;
            s.mechType = run.mechType;
            started = Clock::now();
        });
        driver().ChooseMenu(run.item);
        if (run.continuous) {
            for (int frame = 0; frame < 4; ++frame)
                driver().Do([&s] { s.frameTicks.push_back(GetTickCount()); }, When::AtPump);
            driver().ChooseMenu("mStop", When::AtPump);
        }
        for (const char* command : run.commands) driver().ChooseMenu(command);
        driver().Do([&s, &started] {
            s.bar = driver().VisibleMenuBar();
            s.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        });
    }
    RunProgram();

    // Every value was taken as it stands: none is refused, however large or small.
    const bool smallest = std::string(c.name) == "SmallestEverything";
    if (c.throughDialog || std::string(c.name) == "LargestEverything") {
        EXPECT_EQ(loaded.Slowdown, INT_MAX);
        EXPECT_EQ(loaded.LinkThickness, INT_MAX);
        EXPECT_EQ(loaded.ScaleMech, 1e308);
        EXPECT_EQ(loaded.AccPoleY, 1e6);
    }
    if (smallest) {
        EXPECT_GT(loaded.ScaleMech, 0.0);
        EXPECT_EQ(loaded.Slowdown, 1);
    }
    if (c.throughDialog) {
        EXPECT_EQ(driver().Messages(), std::vector<String>{"Записано в файл Mekvin.sta"});
        EXPECT_EQ(ReadDataFile("Mekvin.sta"),
                  "2147483647 2147483647 1e+308 1e+308 1e+308 1e+308\n"
                  "1e+06 1e+06 1e+06 1e+06 1e+06 1e+06\n");
    } else {
        EXPECT_EQ(driver().Messages(), std::vector<String>{});
    }
    const std::vector<String> mainMenu = MainMenuBar();
    for (const Seen& s : seen) {
        SCOPED_TRACE(std::string(s.item) + " of type " + std::to_string(s.mechType));
        EXPECT_EQ(s.bar, mainMenu);
        std::cout << "    " << s.item << " (type " << s.mechType << "): " << s.seconds * 1000
                  << " ms\n";
        if (s.frameTicks.empty()) continue;
        // Each position waits four delay units, as far as the 32-bit tick counter reaches.
        ASSERT_EQ(s.frameTicks.size(), 4u);
        const std::uint64_t units = 4 * std::uint64_t(loaded.Slowdown);
        const std::uint32_t least = std::uint32_t(std::min<std::uint64_t>(units, 0xFFFFFFFCu));
        for (std::size_t i = 2; i < 4; ++i)
            EXPECT_GE(std::uint32_t(s.frameTicks[i] - s.frameTicks[i - 1]), least);
    }
    EXPECT_EQ(driver().Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(LargestAndSmallest, HostileSettingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

// The widest pen a setting can give paints the part of its band that lies on the bitmap: a line
// or a rectangle outline near the image covers all of it, a line farther away than half the
// pen's width none of it; either way at once.
TEST(WidestPen, PaintsOnlyWhatItsBandCoversOfTheImage) {
    struct Stroke {
        const char* name;
        std::function<void(TCanvas*)> draw;
        bool coversImage = true;
    };
    const Stroke strokes[] = {
        {"a short line in the middle",
         [](TCanvas* c) {
             c->MoveTo(400, 200);
             c->LineTo(500, 260);
         }},
        {"a line between far corners",
         [](TCanvas* c) {
             c->MoveTo(INT_MIN, INT_MIN);
             c->LineTo(INT_MAX, INT_MAX);
         }},
        {"a line more than half the pen's width below the image",
         [](TCanvas* c) {
             c->MoveTo(INT_MIN, 1100000000);
             c->LineTo(INT_MAX, 1100000000);
         },
         false},
        {"a rectangle", [](TCanvas* c) { c->Rectangle(10, 10, 20, 20); }},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.name);
        TImage image;
        image.Width = 959;
        image.Height = 476;
        TCanvas* c = image.Canvas;
        c->Brush->Color = clWhite;
        c->FillRect(Rect(0, 0, 959, 476));
        c->Pen->Color = clBlack;
        c->Pen->Mode = pmCopy;
        c->Pen->Width = INT_MAX;
        s.draw(c);
        int white = 0;
        for (int y = 0; y < 476; ++y)
            for (int x = 0; x < 959; ++x) white += c->GetPixel(x, y) == clWhite;
        EXPECT_EQ(white, s.coversImage ? 0 : 959 * 476);
        EXPECT_EQ(c->GetPixel(959, 0), clNone);
    }
}

}  // namespace
