// A data folder that cannot be written, read-only or full, at start-up, at storing the settings
// and at export: the student is told, the old files stay as they were and nothing is lost from
// the run. Run as an ordinary user (tests/support/run_unprivileged.sh), on the runner's small
// memory file system.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include <unistd.h>

#include "app/main_window.h"
#include "robust/data_folder.h"
#include "state/settings_record.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"
#include "support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

enum class Blocker { ReadOnly, Full };
enum class Moment { StartUp, Store, Export };
void PrintTo(Blocker b, std::ostream* os) {
    *os << (b == Blocker::ReadOnly ? "read-only" : "full");
}
void PrintTo(Moment m, std::ostream* os) {
    const char* moments[] = {"at start-up", "at storing the settings", "at export"};
    *os << moments[int(m)];
}

const std::string kDefaultFile = "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";

class BlockedDataFolderTest : public ProgramTest,
                              public ::testing::WithParamInterface<std::tuple<Blocker, Moment>> {
protected:
    // The working folder on the small file system, through a link from the test's folder.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(small_fs::Path().empty()) << "the runner could mount no small file system";
        onSmall_ = small_fs::Path() / ("work-" + std::to_string(::getpid()));
        fs::create_directories(onSmall_);
        fs::create_directory_symlink(onSmall_, dir_ / "small");
        UseWorkingFolder("small/work");
        MakeDataFolder();
    }
    void TearDown() override {
        if (blocked_) fs::permissions(DataFolder(), fs::perms::owner_all);
        if (!onSmall_.empty()) fs::remove_all(onSmall_);
        ProgramTest::TearDown();
    }
    // Read-only: the folder and every file in it, as an ordinary user meets them. Full: the file
    // system takes no byte more.
    void Block(Blocker blocker) {
        if (blocker == Blocker::Full) return small_fs::Fill(DataFolder());
        for (const auto& e : fs::directory_iterator(DataFolder()))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
        blocked_ = true;
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(DataFolder()))
            names.insert(e.path().filename().string());
        return names;
    }

private:
    fs::path onSmall_;
    bool blocked_ = false;
};

TEST_P(BlockedDataFolderTest, TellsTheStudentAndKeepsTheOldFiles) {
    const auto [blocker, moment] = GetParam();
    // At start-up a damaged file (its second line lost) makes the program write the file anew.
    const std::string settingsFile =
        moment == Moment::StartUp ? std::string("7 5 1000 100 100 1\n") : kDefaultFile;
    WriteDataFile("Mekvin.sta", settingsFile);
    const fs::path oldExport = DataFolder() / "old.bmp";
    WritePatternBmp(oldExport.string(), 12, 10);
    const std::string oldPicture = robust::ReadWholeFile(oldExport);
    Block(blocker);
    const std::set<std::string> filesBefore = Files();

    std::vector<String> expected = {"Не могу открыть файл Mekvin.sta"};
    std::vector<String> bar;
    String boxAfterStore;
    if (moment == Moment::Store) {
        driver().ChooseMenu("SettMain");
        driver().TypeText("eZam", "33");
        driver().PressButton("Button1");
        driver().Do([&] {
            auto* box = dynamic_cast<TEdit*>(driver().Find("eZam"));
            boxAfterStore = box ? box->Text : "no box";
        });
        driver().PressButton("butExit");
    } else if (moment == Moment::Export) {
        driver().ChooseMenu("TurnPlanV_step");
        driver().ChooseMenu("mStop");
        driver().ChooseMenu("PichToBmp");
        driver().PickFile(oldExport.string());
        driver().AnswerConfirm(mrYes);
        expected = {"Файл\n" + oldExport.string() + "\nсуществует. Переписать ?",
                    "Не могу записать рисунок в файл\n" + oldExport.string()};
    }
    driver().Do([&] { bar = driver().VisibleMenuBar(); });
    RunProgram();

    EXPECT_EQ(driver().Messages(), expected);
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), settingsFile);
    EXPECT_EQ(robust::ReadWholeFile(oldExport), oldPicture);
    EXPECT_EQ(Files(), filesBefore) << "a temporary file was left behind";
    EXPECT_EQ(bar, MainMenuBar());
    // Nothing lost: what was read or typed stays in force for the run.
    if (moment == Moment::StartUp) {
        EXPECT_EQ(Settings.Slowdown, 7);
    }
    if (moment == Moment::Store) {
        EXPECT_EQ(Settings.Slowdown, 33);
        EXPECT_EQ(boxAfterStore, "33");
    }
}

std::string BlockedName(const ::testing::TestParamInfo<std::tuple<Blocker, Moment>>& info) {
    const char* blockers[] = {"ReadOnly", "Full"};
    const char* moments[] = {"AtStartUp", "AtStore", "AtExport"};
    return std::string(blockers[int(std::get<0>(info.param))]) +
           moments[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllMoments, BlockedDataFolderTest,
                         ::testing::Combine(::testing::Values(Blocker::ReadOnly, Blocker::Full),
                                            ::testing::Values(Moment::StartUp, Moment::Store,
                                                              Moment::Export)),
                         BlockedName);

}  // namespace
