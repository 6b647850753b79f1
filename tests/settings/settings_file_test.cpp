// Tests of the settings file: the record loaded from good and damaged files, saving, locales
// and failed writes.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/settings_record.h"
#include "state/shared_state.h"
#include "support/recorded_messages.h"

namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::string>;

const std::string kLoaded = "Bведено из файла Mekvin.sta";
const std::string kLoadedOneError = "Bведено из файла Mekvin.sta, но там есть ошибка";
const std::string kDamaged = "Файл Mekvin.sta испорчен. ";
const std::string kNotFound = "Файл Mekvin.sta не найден";
const std::string kCannotOpen = "Не могу открыть файл Mekvin.sta";
const std::string kSaved = "Записано в файл Mekvin.sta";
std::string LoadedErrors(int count) {
    return count <= 4
               ? "Bведено из файла Mekvin.sta, но там есть " + std::to_string(count) + " ошибки"
               : "Bведено из файла Mekvin.sta, но там есть " + std::to_string(count) + " ошибoк";
}

const std::string kDefaultFile = "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";

std::vector<double> Fields(const TSettings& s) {
    return {double(s.Slowdown), double(s.LinkThickness),
            s.ScaleMech,        s.ScaleVel,
            s.ScaleAcc,         s.StretchCoef,
            s.CrankPosX,        s.CrankPosY,
            s.VelPoleX,         s.VelPoleY,
            s.AccPoleX,         s.AccPoleY};
}

// Each test gets a fresh data folder and the record at its defaults.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mekvin_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        DataDir = dir_.string() + "/";
        Settings = TSettings{};
        RecordedMessages().clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path FilePath() const { return dir_ / "Mekvin.sta"; }
    void WriteFile(const std::string& text) const {
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(FilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(SettingsFileTest, FirstRunFindsNoFileAndWritesTheDefaults) {
    EXPECT_EQ(LoadSettingsFile(0), 1);
    EXPECT_EQ(RecordedMessages(), Messages{});
    EXPECT_EQ(LoadSettingsFile(1), 1);
    EXPECT_EQ(RecordedMessages(), Messages{kNotFound});
    EXPECT_EQ(Fields(Settings), Fields(TSettings{}));

    RecordedMessages().clear();
    EXPECT_EQ(SaveSettingsFile(0), 0);
    EXPECT_EQ(RecordedMessages(), Messages{});
    EXPECT_EQ(ReadFile(), kDefaultFile);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Mekvin.sta"});
}

TEST_F(SettingsFileTest, SaveConfirmsAndKeepsSixSignificantDigits) {
    Settings = {.Slowdown = 123456789,
                .LinkThickness = 1,
                .ScaleMech = 1234.5678,
                .ScaleVel = 1234567.0,
                .ScaleAcc = 1e6,
                .StretchCoef = 0.000012345678,
                .CrankPosX = 0.1234567,
                .CrankPosY = 1e-300,
                .VelPoleX = 3.0,
                .VelPoleY = 999999.5,
                .AccPoleX = 100000.0,
                .AccPoleY = 0.0001};
    EXPECT_EQ(SaveSettingsFile(1), 0);
    EXPECT_EQ(RecordedMessages(), Messages{kSaved});
    EXPECT_EQ(ReadFile(),
              "123456789 1 1234.57 1.23457e+06 1e+06 1.23457e-05\n"
              "0.123457 1e-300 3 1e+06 100000 0.0001\n");

    Settings = TSettings{};
    EXPECT_EQ(LoadSettingsFile(0), 0);
    EXPECT_EQ(Fields(Settings),
              (std::vector<double>{123456789, 1, 1234.57, 1.23457e+06, 1e+06, 1.23457e-05, 0.123457,
                                   1e-300, 3, 1e+06, 100000, 0.0001}));
}

// A process locale with a decimal comma changes neither what is written nor what is read.
TEST_F(SettingsFileTest, TheFileKeepsThePointUnderACommaLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "locale ru_RU.UTF-8 missing";
    struct RestoreLocale {
        ~RestoreLocale() { std::setlocale(LC_ALL, "C"); }
    } restore;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    ASSERT_STREQ(probe, "0,5");

    Settings.CrankPosX = 0.3;
    Settings.ScaleMech = 1500.5;
    EXPECT_EQ(SaveSettingsFile(0), 0);
    EXPECT_EQ(ReadFile(), "20 5 1500.5 100 100 1\n0.3 0.25 0.25 0.5 0.75 0.5\n");

    WriteFile("30 7 2000.5 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n");
    EXPECT_EQ(LoadSettingsFile(1), 0);
    EXPECT_EQ(RecordedMessages(), Messages{kLoaded});
    EXPECT_EQ(Fields(Settings),
              (std::vector<double>{30, 7, 2000.5, 200, 300, 2, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7}));
}

TEST_F(SettingsFileTest, AMissingDataFolderIsReportedEvenWhenSilent) {
    DataDir = (dir_ / "missing").string() + "/";
    EXPECT_EQ(SaveSettingsFile(0), 1);
    EXPECT_EQ(RecordedMessages(), Messages{kCannotOpen});
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A write that fails half-way (here: a file size limit of 10 bytes) leaves the old file, and no
// temporary file beside it.
TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFile) {
    const std::string old = "30 7 2000 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n";
    WriteFile(old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = SaveSettingsFile(1);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(RecordedMessages(), Messages{kCannotOpen});
    EXPECT_EQ(ReadFile(), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Mekvin.sta"});
}

TEST_F(SettingsFileTest, AFailedRenameRemovesTheTemporaryFile) {
    fs::create_directory(FilePath());
    EXPECT_EQ(SaveSettingsFile(0), 1);
    EXPECT_EQ(RecordedMessages(), Messages{kCannotOpen});
    EXPECT_EQ(Entries(), std::vector<std::string>{"Mekvin.sta"});
    EXPECT_TRUE(fs::is_directory(FilePath()));
}

struct LoadCase {
    const char* name;
    std::string file;
    int result;
    TSettings expected;
    std::string message;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadTable : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

// Loaded with messages and silently: the same result and record, and a message only when asked.
TEST_P(LoadTable, LoadsTheRecord) {
    const LoadCase& c = GetParam();
    WriteFile(c.file);
    EXPECT_EQ(LoadSettingsFile(1), c.result);
    EXPECT_EQ(Fields(Settings), Fields(c.expected));
    EXPECT_EQ(RecordedMessages(), Messages{c.message});

    Settings = TSettings{};
    RecordedMessages().clear();
    EXPECT_EQ(LoadSettingsFile(0), c.result);
    EXPECT_EQ(Fields(Settings), Fields(c.expected));
    EXPECT_EQ(RecordedMessages(), Messages{});
}

const std::string kOtherFile = "30 7 2000 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n";
const TSettings kOther{30, 7, 2000, 200, 300, 2, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7};
const TSettings kOtherFirstLine{30, 7, 2000, 200, 300, 2};

TSettings Changed(TSettings s, void (*change)(TSettings&)) {
    change(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, LoadTable,
    ::testing::Values(
        LoadCase{"TwoLines", kOtherFile, 0, kOther, kLoaded},
        LoadCase{"FirstValueZero", "0 7 2000 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n", 0,
                 Changed(kOther, [](TSettings& s) { s.Slowdown = 20; }), kLoadedOneError},
        LoadCase{"TwelveNegative", "-30 -7 -2000 -200 -300 -2\n-0.1 -0.2 -0.3 -0.4 -0.6 -0.7\n", 0,
                 TSettings{}, LoadedErrors(12)},
        LoadCase{"ThreeBad", "30 0 2000 -200 300 2\n0.1 0.2 0 0.4 0.6 0.7\n", 0,
                 Changed(kOther,
                         [](TSettings& s) {
                             s.LinkThickness = 5;
                             s.ScaleVel = 100;
                             s.VelPoleX = 0.25;
                         }),
                 LoadedErrors(3)},
        LoadCase{"FiveBad", "-1 7 0 200 300 -2\n0.1 -0.2 0.3 0 0.6 0.7\n", 0,
                 Changed(kOther,
                         [](TSettings& s) {
                             s.Slowdown = 20;
                             s.ScaleMech = 1000;
                             s.StretchCoef = 1;
                             s.CrankPosY = 0.25;
                             s.VelPoleY = 0.5;
                         }),
                 LoadedErrors(5)},
        LoadCase{"InfinityAndNaNAreRefused", "30 7 inf 200 NAN 2\n0.1 -inf 0.3 0.4 0.6 infinity\n",
                 0,
                 Changed(kOther,
                         [](TSettings& s) {
                             s.ScaleMech = 1000;
                             s.ScaleAcc = 100;
                             s.CrankPosY = 0.25;
                             s.AccPoleY = 0.5;
                         }),
                 LoadedErrors(4)},
        LoadCase{"Empty", "", 2, TSettings{}, kDamaged + "1"},
        LoadCase{"FirstLineOnly", "30 7 2000 200 300 2\n", 2, kOtherFirstLine, kDamaged + "2"},
        LoadCase{"LetterInSecondGroup", "30 7 2000 200 300 2\n0.1 0.2 x 0.4 0.6 0.7\n", 2,
                 kOtherFirstLine, kDamaged + "2"},
        LoadCase{"CommaInSecondGroup", "30 7 2000 200 300 2\n0,1 0,2 0,3 0,4 0,6 0,7\n", 2,
                 kOtherFirstLine, kDamaged + "2"},
        LoadCase{"OneLine", "30 7 2000 200 300 2 0.1 0.2 0.3 0.4 0.6 0.7", 0, kOther, kLoaded},
        LoadCase{"OneValuePerLineWithCrLf",
                 "30\r\n7\r\n2000\r\n200\r\n300\r\n2\r\n0.1\r\n0.2\r\n0.3\r\n0.4\r\n0.6\r\n0.7\r\n",
                 0, kOther, kLoaded},
        LoadCase{"TextAfterTheTwelfthValue", kOtherFile + "junk\n", 0, kOther, kLoaded},
        LoadCase{"FractionAsFirstValue", "30.5 7 2000 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n", 2,
                 TSettings{}, kDamaged + "1"},
        LoadCase{"FractionAsSecondValue", "30 7.5 2000 200 300 2\n0.1 0.2 0.3 0.4 0.6 0.7\n", 0,
                 TSettings{30, 7, 0.5, 2000, 200, 300, 2, 0.1, 0.2, 0.3, 0.4, 0.6}, kLoaded}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
