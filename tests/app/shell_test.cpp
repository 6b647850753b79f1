// Start-up, the settings file at start, menu modes, step commands, the About box and Exit.
#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/main_window.h"
#include "state/settings_record.h"
#include "state/step_commands.h"
#include "support/program_fixture.h"

namespace {

using ShellTest = ProgramTest;

const char kDefaultSettings[] = "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";

std::vector<String> BarOf(std::initializer_list<const char*> names) {
    std::vector<String> captions;
    for (const char* n : names) captions.push_back(FrmTMM_Main->MainMenu1->Items->Find(n)->Caption);
    return captions;
}

TEST_F(ShellTest, FirstStartWritesTheDefaultSettingsSilentlyAndShowsTheMainMenu) {
    MakeDataFolder();
    std::vector<String> bar;
    bool imagesHidden = false;
    driver().Do([&] {
        bar = driver().VisibleMenuBar();
        imagesHidden = !FrmTMM_Main->ImgMain->Visible && !FrmTMM_Main->ImgTurn->Visible &&
                       !FrmTMM_Main->ImgWork->Visible;
    });
    RunProgram();
    EXPECT_TRUE(driver().Messages().empty());
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), kDefaultSettings);
    EXPECT_TRUE(imagesHidden);
    EXPECT_EQ(bar.size(), 7u);
    EXPECT_EQ(bar.front(), "Файлы");
}

TEST_F(ShellTest, WithoutADataFolderTheFailedWriteIsReportedOnceAndTheDefaultsStay) {
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Не могу открыть файл Mekvin.sta"});
    EXPECT_EQ(Settings.Slowdown, 20);
}

TEST_F(ShellTest, ASettingsFileThatLoadsIsNotRewritten) {
    MakeDataFolder();
    WriteDataFile("Mekvin.sta", "7 3 500 50 50 1\n0.5 0.5 0.5 0.5 0.5 0.5 extra\n");
    RunProgram();
    EXPECT_EQ(Settings.Slowdown, 7);
    EXPECT_EQ(Settings.LinkThickness, 3);
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), "7 3 500 50 50 1\n0.5 0.5 0.5 0.5 0.5 0.5 extra\n");
}

TEST_F(ShellTest, DataDirFollowsLongAndCyrillicWorkingFolders) {
    std::string longName(200, 'x');
    UseWorkingFolder(std::filesystem::path("Папка с пробелами") / longName / "Курс ТММ");
    MakeDataFolder();
    RunProgram();
    EXPECT_EQ(DataDir, dir_.string() + "/MekvinFiles/");
    EXPECT_EQ(WorkDir, dir_.string());
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), kDefaultSettings);
}

TEST_F(ShellTest, EveryMenuModeShowsItsItemsInTheMenusOwnOrder) {
    MakeDataFolder();
    std::vector<std::vector<String>> bars;
    driver().Do([&] {
        for (int mode = 0; mode <= 7; ++mode) {
            SetMenuMode(mode);
            bars.push_back(driver().VisibleMenuBar());
        }
        SetMenuMode(1);
    });
    RunProgram();
    ASSERT_EQ(bars.size(), 8u);
    EXPECT_TRUE(bars[0].empty());
    EXPECT_EQ(bars[1], BarOf({"Files", "Struct", "SelectLink", "TaskSet", "MetodKinLink", "About",
                              "Exit_m"}));
    EXPECT_EQ(bars[2], BarOf({"mNext", "mStop"}));
    EXPECT_EQ(bars[3], BarOf({"mpNext", "mPrevi", "mStop"}));
    EXPECT_EQ(bars[4], BarOf({"mStop"}));
    EXPECT_EQ(bars[5], BarOf({"mPrevi", "mStop"}));
    EXPECT_EQ(bars[6], BarOf({"mpNext", "mAnimac", "mStop"}));
    EXPECT_EQ(bars[7], BarOf({"mPrevi", "mAnimac", "mStop"}));
    EXPECT_EQ(bars[3][0], "Продолжение");
}

struct FlagCase {
    int stop, next, prev, anim;  // flags before the wait
    int result;
    int stopAfter, nextAfter, prevAfter, animAfter;
};

class WaitStepCommandTest : public ProgramTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(WaitStepCommandTest, ReportsTheStrongestFlagAndClearsOnlyThatOne) {
    const FlagCase c = GetParam();
    MakeDataFolder();
    int result = 99;
    int after[4] = {};
    driver().Do([&] {
        StopRequest = c.stop;
        NextRequest = c.next;
        PrevRequest = c.prev;
        AnimRequest = c.anim;
        result = WaitStepCommand();
        after[0] = StopRequest;
        after[1] = NextRequest;
        after[2] = PrevRequest;
        after[3] = AnimRequest;
    });
    RunProgram();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(after[0], c.stopAfter);
    EXPECT_EQ(after[1], c.nextAfter);
    EXPECT_EQ(after[2], c.prevAfter);
    EXPECT_EQ(after[3], c.animAfter);
}

INSTANTIATE_TEST_SUITE_P(Precedence, WaitStepCommandTest,
                         ::testing::Values(FlagCase{1, 1, 1, 1, 0, 0, 1, 1, 1},
                                           FlagCase{0, 1, 1, 1, 1, 0, 0, 1, 1},
                                           FlagCase{0, 0, 1, 1, -1, 0, 0, 0, 1},
                                           FlagCase{0, 0, 0, 1, -2, 0, 0, 0, 0}));

TEST_F(ShellTest, StepItemsSetTheirFlagsAndTwoClicksCountOnce) {
    MakeDataFolder();
    std::vector<int> results;
    driver().Do([&] {
        SetMenuMode(3);
        results.push_back(WaitStepCommand());  // "Продолжение"
        results.push_back(WaitStepCommand());  // "Предыдущий"
        SetMenuMode(6);
        results.push_back(WaitStepCommand());  // "Aнимация"
        SetMenuMode(2);
        results.push_back(WaitStepCommand());  // "Cледующий" twice in one pass
        results.push_back(WaitStepCommand());  // "Cтоп"
        SetMenuMode(1);
    });
    driver().ChooseMenu("mpNext");
    driver().ChooseMenu("mPrevi");
    driver().ChooseMenu("mAnimac");
    driver().Do([] {
        FrmTMM_Main->mNext->Click();
        FrmTMM_Main->mNext->Click();
    });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(results, (std::vector<int>{1, -1, -2, 1, 0}));
}

TEST_F(ShellTest, PauseTicksWaitsItsUnitsOfSlowdown) {
    MakeDataFolder();
    std::uint32_t elapsed = 0, elapsedZero = 1;
    driver().Do([&] {
        std::uint32_t t0 = GetTickCount();
        PauseTicks(4);
        elapsed = GetTickCount() - t0;
        Settings.Slowdown = 0;
        t0 = GetTickCount();
        PauseTicks(4);
        elapsedZero = GetTickCount() - t0;
    });
    RunProgram();
    EXPECT_EQ(elapsed, 81u);
    EXPECT_EQ(elapsedZero, 0u);
}

TEST_F(ShellTest, PauseTicksReturnsAtOnceOnlyBelowASlowdownOf1) {
    MakeDataFolder();
    // Slowdown, and how long PauseTicks(4) takes: until the tick count passes 4 × Slowdown.
    const std::pair<int, std::uint32_t> cases[] = {{-3, 0}, {0, 0}, {1, 5}, {2, 9}};
    std::vector<std::uint32_t> elapsed;
    driver().Do([&] {
        for (auto [slowdown, expected] : cases) {
            Settings.Slowdown = slowdown;
            const std::uint32_t t0 = GetTickCount();
            PauseTicks(4);
            elapsed.push_back(GetTickCount() - t0);
        }
    });
    RunProgram();
    EXPECT_EQ(elapsed, (std::vector<std::uint32_t>{0, 0, 5, 9}));
}

TEST_F(ShellTest, AboutBoxOpensAndClosesAndTheMenuStays) {
    MakeDataFolder();
    driver().ChooseMenu("About");
    std::vector<String> bar;
    bool shown = false;
    driver().Do([&] {
        shown = Application->ActiveForm() == FrmAboutMekvin;
        bar = driver().VisibleMenuBar();
    });
    driver().CloseWindow("FrmAboutMekvin");
    driver().Do([&] { shown = shown && Application->ActiveForm() == FrmTMM_Main; });
    RunProgram();
    EXPECT_TRUE(shown);
    EXPECT_EQ(bar.size(), 7u);
}

TEST_F(ShellTest, EachExitItemEndsTheProgram) {
    for (const char* exitItem : {"Exit_m", "Файлы/Bыxoд"}) {
        Application->Reset();
        driver().Reset();
        ResetProgramState();
        MakeDataFolder();
        driver().ChooseMenu(exitItem);
        driver().ChooseMenu("About");  // never reached
        RunProgram();
        EXPECT_TRUE(Application->Terminated()) << exitItem;
        EXPECT_EQ(driver().Pending(), 1u) << exitItem;
    }
}

TEST_F(ShellTest, ClearScreenHidesTheImages) {
    MakeDataFolder();
    bool anyVisible = true;
    driver().Do([] { FrmTMM_Main->ImgWork->Visible = true; });
    driver().ChooseMenu("ClearSreenMain");
    driver().Do([&] {
        anyVisible = FrmTMM_Main->ImgMain->Visible || FrmTMM_Main->ImgTurn->Visible ||
                     FrmTMM_Main->ImgWork->Visible;
    });
    RunProgram();
    EXPECT_FALSE(anyVisible);
}

TEST_F(ShellTest, AnExceptionEndingAMainMenuHandlerGivesTheMainMenuBack) {
    MakeDataFolder();
    std::vector<String> bar;
    int flags = -1;
    driver().Do([] {
        FrmTMM_Main->K1->OnClick = [](TObject*) {
            SetMenuMode(2);
            NextRequest = 1;
            FrmTMM_Main->ImgWork->Picture->LoadFromFile(DataDir + "missing.bmp");
        };
    });
    driver().ChooseMenu("K1");
    driver().Do([&] {
        bar = driver().VisibleMenuBar();
        flags = StopRequest + NextRequest + PrevRequest + AnimRequest;
    });
    RunProgram();
    EXPECT_EQ(bar.size(), 7u);
    EXPECT_EQ(flags, 0);
    ASSERT_EQ(driver().Messages().size(), 1u);
    EXPECT_NE(driver().Messages()[0].find("missing.bmp"), String::npos);
}

}  // namespace
