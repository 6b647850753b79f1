// Files the way the user has them, the whole program under the headless driver, run as an
// ordinary user (tests/support/run_unprivileged.sh) so that a read-only file means here what it
// means for a student: the settings file and the export honour read-only files, links and modes
// and survive a full disk; a folder named in any bytes works; a directory is no file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/page_viewer.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"
#include "support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// The permission bits of what path names (through links), or -1 when nothing is there.
int ModeOf(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
bool IsLink(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename());
    return names;
}

fs::path SmallFileSystem() {
    return small_fs::Path();
}

const std::string kOldSettings = "7 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
const std::string kNewSettings = "33 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
const std::string kDefaultSettings = "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
const std::string kCannotOpen = "Не могу открыть файл Mekvin.sta";
const std::string kSaved = "Записано в файл Mekvin.sta";
const std::string kWritten = " З а п и с а н о ";
const std::string kOldPicture = "old picture bytes";
// A 959 × 476 picture at 24 bits: rows of 2880 bytes after a 54-byte header.
const std::size_t kTurnPictureSize = 54 + 2880 * 476;

// The runner did its part: this process may not write a read-only file of its own, and the
// small file system is there.
TEST(UnprivilegedRunner, RunsTheTestsAsAnOrdinaryUserWithASmallFileSystem) {
    const char* how = std::getenv("MEKVIN_UNPRIVILEGED");
    ASSERT_NE(how, nullptr) << "not started by tests/support/run_unprivileged.sh";
    const fs::path probe = fs::temp_directory_path() / ("probe-" + std::to_string(::getpid()));
    Write(probe, "x");
    fs::permissions(probe, fs::perms::owner_read);
    const int fd = ::open(probe.c_str(), O_WRONLY);
    const int error = errno;
    if (fd >= 0) ::close(fd);
    fs::remove(probe);
    EXPECT_LT(fd, 0) << "a read-only file opens for writing: privileges were kept (" << how << ")";
    EXPECT_EQ(error, EACCES);

    ASSERT_FALSE(SmallFileSystem().empty()) << "the runner could mount no small file system";
    struct statfs fsInfo;
    ASSERT_EQ(::statfs(SmallFileSystem().c_str(), &fsInfo), 0);
    EXPECT_EQ(fsInfo.f_type, 0x01021994) << "not a memory file system";  // TMPFS_MAGIC
    EXPECT_LE(std::uint64_t(fsInfo.f_blocks) * fsInfo.f_bsize, 64u * 1024);
}

// A fixture that can put the working folder on the small file system and make folders
// read-only, and puts everything back afterwards.
class UserFilesTest : public ProgramTest {
protected:
    void TearDown() override {
        for (const fs::path& folder : readOnly_) fs::permissions(folder, fs::perms::owner_all);
        if (!onSmall_.empty()) fs::remove_all(onSmall_);
        ProgramTest::TearDown();
    }
    void MakeReadOnly(const fs::path& folder) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        readOnly_.push_back(folder);
    }
    // The working folder on the small file system (a link from the test's folder to it).
    void WorkOnSmallFileSystem() {
        ASSERT_FALSE(SmallFileSystem().empty()) << "the runner could mount no small file system";
        onSmall_ = SmallFileSystem() / ("work-" + std::to_string(::getpid()));
        fs::create_directories(onSmall_);
        fs::create_directory_symlink(onSmall_, dir_ / "small");
        UseWorkingFolder("small/work");
    }
    void FillSmallFileSystem() { small_fs::Fill(onSmall_); }
    // ImgTurn holds the crank rotation's first position, as the student left it.
    void ShowTurnPicture() {
        driver().ChooseMenu("TurnPlanV_step");
        driver().ChooseMenu("mStop");
    }

private:
    std::vector<fs::path> readOnly_;
    fs::path onSmall_;
};

// ---------------------------------------------------------------------------------------------
// The writer's table: each way the user may have the target, for the settings file (stored by
// the dialog) and for the export.

enum class Target { Settings, Export };
enum class Kind { ReadOnlyFile, LinkToFile, LinkToReadOnlyFile, ReadOnlyFolder, FullDisk, Missing };

struct WriterCase {
    const char* name;
    Kind kind;
    bool written;  // the new contents replace the old
    int mode;      // the file's mode afterwards, -1 for no file
    bool link;     // the chosen name is still a symbolic link
};

const WriterCase kWriterCases[] = {
    {"ReadOnlyFile", Kind::ReadOnlyFile, false, 0444, false},
    {"LinkToFile", Kind::LinkToFile, true, 0640, true},
    {"LinkToReadOnlyFile", Kind::LinkToReadOnlyFile, false, 0440, true},
    {"WritableFileInReadOnlyFolder", Kind::ReadOnlyFolder, true, 0604, false},
    {"FullDisk", Kind::FullDisk, false, 0644, false},
    {"MissingFolder", Kind::Missing, false, -1, false},
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Target t, std::ostream* os) {
    *os << (t == Target::Settings ? "settings" : "export");
}

class WriterTable : public UserFilesTest,
                    public ::testing::WithParamInterface<std::tuple<Target, WriterCase>> {};

TEST_P(WriterTable, HonoursTheFileTheUserHas) {
    const auto [target, c] = GetParam();
    const bool settings = target == Target::Settings;
    if (c.kind == Kind::FullDisk) WorkOnSmallFileSystem();
    if (!settings) {  // a settings file for the start-up to read
        MakeDataFolder();
        WriteDataFile("Mekvin.sta", kOldSettings);
    }
    const fs::path folder = settings ? DataFolder() : dir_ / "out";
    const fs::path path = folder / (settings ? "Mekvin.sta" : "picture.bmp");
    const std::string old = settings ? kOldSettings : kOldPicture;
    fs::path real = path;  // the file the name leads to
    if (c.kind != Kind::Missing) fs::create_directories(folder);
    switch (c.kind) {
        case Kind::ReadOnlyFile:
            Write(path, old);
            fs::permissions(path, fs::perms(0444));
            break;
        case Kind::LinkToFile:
        case Kind::LinkToReadOnlyFile:
            fs::create_directories(dir_ / "shared");
            real = dir_ / "shared" / "theirs";
            Write(real, old);
            fs::permissions(real, fs::perms(c.kind == Kind::LinkToFile ? 0640 : 0440));
            // One link relative to its folder, one absolute.
            fs::create_symlink(c.kind == Kind::LinkToFile ? fs::path("../shared/theirs") : real,
                               path);
            break;
        case Kind::ReadOnlyFolder:
            Write(path, old);
            fs::permissions(path, fs::perms(0604));
            MakeReadOnly(folder);
            break;
        case Kind::FullDisk:
            Write(path, old);
            fs::permissions(path, fs::perms(0644));
            FillSmallFileSystem();
            break;
        case Kind::Missing:
            break;
    }
    const std::set<std::string> namesBefore = Names(folder);

    std::vector<String> expected;
    if (settings) {
        if (c.kind == Kind::Missing) expected.push_back(kCannotOpen);  // at start-up
        driver().ChooseMenu("SettMain");
        driver().TypeText("eZam", "33");
        driver().PressButton("Button1");
        driver().PressButton("butExit");
        expected.push_back(c.written ? kSaved : kCannotOpen);
    } else {
        ShowTurnPicture();
        driver().ChooseMenu("PichToBmp");
        driver().PickFile(path.string());
        if (c.kind != Kind::Missing) {
            driver().AnswerConfirm(mrYes);
            expected.push_back("Файл\n" + path.string() + "\nсуществует. Переписать ?");
        }
        expected.push_back(c.written ? kWritten
                                     : "Не могу записать рисунок в файл\n" + path.string());
    }
    RunProgram();

    EXPECT_EQ(driver().Messages(), expected);
    EXPECT_EQ(ModeOf(real), c.mode);
    EXPECT_EQ(IsLink(path), c.link);
    EXPECT_EQ(Names(folder), namesBefore) << "a temporary file was left, or the link replaced";
    if (c.kind == Kind::LinkToFile || c.kind == Kind::LinkToReadOnlyFile) {
        EXPECT_EQ(Names(dir_ / "shared"), std::set<std::string>{"theirs"});
    }
    const std::string now = Read(real);
    if (!c.written) {
        EXPECT_EQ(now, c.kind == Kind::Missing ? std::string() : old);
    } else if (settings) {
        EXPECT_EQ(now, kNewSettings);
    } else {
        EXPECT_EQ(now.size(), kTurnPictureSize);
        EXPECT_EQ(now.substr(0, 2), "BM");
    }
}

std::string WriterName(const ::testing::TestParamInfo<std::tuple<Target, WriterCase>>& info) {
    return std::string(std::get<0>(info.param) == Target::Settings ? "Settings" : "Export") +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(SettingsAndExport, WriterTable,
                         ::testing::Combine(::testing::Values(Target::Settings, Target::Export),
                                            ::testing::ValuesIn(kWriterCases)),
                         WriterName);

// ---------------------------------------------------------------------------------------------
// Names as bytes, and what counts as a file.

// Pictures written in a plain folder and copied under their names into the data folder (the
// copy takes the path's bytes as they are).
void PutPicture(const fs::path& plain, const fs::path& dataFolder, const std::string& name,
                int width, int height) {
    fs::create_directories(plain);
    WritePatternBmp((plain / name).string(), width, height);
    fs::copy_file(plain / name, dataFolder / name);
}

// "été café" in Latin-1: bytes that are no UTF-8.
TEST_F(UserFilesTest, AWorkingFolderNamedInLatin1BytesWorksForPicturesSettingsAndExport) {
    const fs::path plain = dir_ / "plain";
    UseWorkingFolder("\xe9t\xe9 caf\xe9");
    MakeDataFolder();
    PutPicture(plain, DataFolder(), "StrDefinitions.bmp", 300, 200);
    PutPicture(plain, DataFolder(), "PreCoord1.bmp", 959, 476);
    int pageWidth = 0, lessonWidth = 0;
    TColor lessonPixel = clNone;
    driver().ChooseMenu("StrDefinity");
    driver().Do([&] { pageWidth = FrmPicToScreen->ImageFH->Picture->Width(); });
    driver().PressButton("ButExit");
    driver().ChooseMenu("PreCoMethod");
    driver().Do([&] {
        lessonWidth = FrmTMM_Main->ImgWork->Picture->Width();
        lessonPixel = FrmTMM_Main->ImgWork->Canvas->Pixels[10][20];
    });
    driver().ChooseMenu("mStop");
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "shot.bmp").string());
    RunProgram();

    EXPECT_EQ(driver().Messages(), std::vector<String>{kWritten});
    EXPECT_EQ(pageWidth, 300);
    EXPECT_EQ(lessonWidth, 959);
    // The pattern's colour at (10, 20): red 10 · 7, green 20 · 13 mod 256, blue 10 · 20.
    EXPECT_EQ(lessonPixel, RGBColor(70, 4, 200));
    EXPECT_EQ(Read(DataFolder() / "Mekvin.sta"), kDefaultSettings);
    EXPECT_EQ(Read(dir_ / "shot.bmp").size(), kTurnPictureSize);
}

// A directory, a device or a pipe under a file's name is no file: the picture is missing, the
// settings file is not found (and cannot be written), and the export asks nothing and fails.
TEST_F(UserFilesTest, ADirectoryADeviceOrAPipeUnderAFileNameIsNoFile) {
    MakeDataFolder();
    fs::create_directory(DataFolder() / "StrDefinitions.bmp");
    fs::create_symlink("/dev/zero", DataFolder() / "PreCoord1.bmp");
    ASSERT_EQ(::mkfifo((DataFolder() / "EnterMechs.bmp").c_str(), 0644), 0);  // never blocks
    fs::create_directory(DataFolder() / "Mekvin.sta");
    fs::create_directory(dir_ / "folder.bmp");
    driver().ChooseMenu("StrDefinity");
    driver().PressButton("ButExit");  // the viewer opens empty
    driver().ChooseMenu("PreCoMethod");
    driver().ChooseMenu("EntrMechs");
    driver().PressButton("ButExit");
    driver().ChooseMenu("SettMain");
    driver().PressButton("Button2");
    driver().PressButton("butExit");
    ShowTurnPicture();
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "folder.bmp").string());
    RunProgram();

    const String data = (fs::current_path() / "MekvinFiles").string() + "/";
    EXPECT_EQ(driver().Messages(),
              (std::vector<String>{
                  kCannotOpen, "Файл\n" + data + "StrDefinitions.bmp\nне найден.",
                  "Файл\n" + data + "PreCoord1.bmp\nне найден.",
                  "Файл\n" + data + "EnterMechs.bmp\nне найден.", "Файл Mekvin.sta не найден",
                  "Не могу записать рисунок в файл\n" + (dir_ / "folder.bmp").string()}));
    EXPECT_TRUE(fs::is_directory(DataFolder() / "Mekvin.sta"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder.bmp"));
    EXPECT_EQ(Names(DataFolder()), (std::set<std::string>{"EnterMechs.bmp", "Mekvin.sta",
                                                          "PreCoord1.bmp", "StrDefinitions.bmp"}));
}

}  // namespace
