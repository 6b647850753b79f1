// Files the way the user has them, the whole program under the headless driver, run as an
// ordinary user (tests/support/run_unprivileged.sh) so that a read-only file means here what it
// means for a student: the settings file and the export honour read-only files, links and modes
// and survive a full disk; a folder named in any bytes works; a directory is no file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/page_viewer.h"
#include "platform/file_access.h"
#include "support/bmp_files.h"
#include "support/file_contents.h"
#include "support/program_fixture.h"
#include "support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

using namespace test_files;

bool IsLink(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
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
// the dialog), the export and the companion's command line (its Russian table, with a second
// output before it, the table, that is replaced only when the target is: all or none).

enum class Target { Settings, Export, Companion };
enum class Kind {
    ReadOnlyFile,
    LinkToFile,
    LinkToReadOnlyFile,
    ReadOnlyFolder,
    FullDisk,
    FullDiskHardLinked,  // rewritten in place, so its commit is what fails
    Missing,
    ForeignLinkInStickyFolder,  // another user's link in /tmp, leading to where this user's file
                                // goes
    AclFile,  // a named user's ACL entry, the owning group read-only below the mask
    HardLinkedFile,
    LinkToDevice,
    Fifo,
    StrayPartFile,  // the user's own NAME.part beside the target
};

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
    {"FullDiskHardLinkedFile", Kind::FullDiskHardLinked, false, 0644, false},
    {"MissingFolder", Kind::Missing, false, -1, false},
    {"ForeignLinkInStickyFolder", Kind::ForeignLinkInStickyFolder, false, -1, true},
    {"AclFile", Kind::AclFile, true, 0660, false},
    {"HardLinkedFile", Kind::HardLinkedFile, true, 0644, false},
    {"LinkToDevice", Kind::LinkToDevice, false, 0666, true},
    {"Fifo", Kind::Fifo, false, 0644, false},
    {"StrayPartFile", Kind::StrayPartFile, true, 0644, false},
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Target t, std::ostream* os) {
    *os << (t == Target::Settings ? "settings" : t == Target::Export ? "export" : "companion");
}

// The ACL as getfacl prints it, without the comment lines.
std::string AclOf(const fs::path& path) {
    std::string text;
    std::FILE* p = ::popen(("getfacl -c -- '" + path.string() + "' 2>&1").c_str(), "r");
    if (!p) return "no getfacl";
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    return ::pclose(p) == 0 ? text : "getfacl failed: " + text;
}

std::string AttributeOf(const fs::path& path, const char* name) {
    char value[64];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("none") : std::string(value, std::size_t(n));
}

// Runs the companion's command line; its exit code, its messages in err.
int RunCompanion(const std::vector<std::string>& args, std::string& err) {
    const fs::path errFile =
        fs::temp_directory_path() / ("companion-" + std::to_string(::getpid()));
    // Qt's folder for the session's files, so that it has nothing to say about it.
    const fs::path runtime = fs::current_path() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    std::string command = "XDG_RUNTIME_DIR='" + runtime.string() + "' " MEKVIN_KINEMATICS_EXE;
    for (const std::string& a : args) command += " '" + a + "'";
    const int status = std::system((command + " 2>'" + errFile.string() + "'").c_str());
    err = Read(errFile);
    fs::remove(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 360 positions: a table larger than a page of the file system.
const std::vector<std::string> kCompanionFourBar{
    "four-bar", "--crank", "0.1",   "--coupler", "0.4",         "--rocker", "0.3",
    "--pivot",  "0.5,0",   "--rpm", "60",        "--positions", "360"};
const std::string kOldOther = "the other output's old contents";

class WriterTable : public UserFilesTest,
                    public ::testing::WithParamInterface<std::tuple<Target, WriterCase>> {};

TEST_P(WriterTable, HonoursTheFileTheUserHas) {
    const auto [target, c] = GetParam();
    const bool settings = target == Target::Settings;
    // Rewritten in place on a full disk, the settings file's few more bytes still fit in the room
    // its old contents have.
    const bool written = c.written || (settings && c.kind == Kind::FullDiskHardLinked);
    const bool full = c.kind == Kind::FullDisk || c.kind == Kind::FullDiskHardLinked;
    if (full) WorkOnSmallFileSystem();
    if (target == Target::Export) {  // a settings file for the start-up to read
        MakeDataFolder();
        WriteDataFile("Mekvin.sta", kOldSettings);
    }
    const fs::path folder = settings ? DataFolder() : dir_ / "out";
    const fs::path path =
        folder / (settings || c.kind == Kind::ForeignLinkInStickyFolder ? "Mekvin.sta"
                  : target == Target::Export                            ? "picture.bmp"
                                                                        : "positions.csv");
    const std::string old = settings ? kOldSettings : kOldPicture;
    fs::path real = path;  // the file the name leads to
    if (c.kind != Kind::Missing && c.kind != Kind::ForeignLinkInStickyFolder)
        fs::create_directories(folder);
    // The companion's second output, off the full disk, so that only the target can fail.
    const fs::path other = full
                               ? fs::temp_directory_path() / ("other-" + std::to_string(::getpid()))
                               : dir_ / "other.csv";
    if (target == Target::Companion) Write(other, kOldOther);
    const char* foreign = std::getenv("MEKVIN_FOREIGN_LINK");
    const char* second = std::getenv("MEKVIN_SECOND_USER");
    std::string acl;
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
        case Kind::FullDiskHardLinked:
            Write(path, old);
            fs::permissions(path, fs::perms(0644));
            if (c.kind == Kind::FullDiskHardLinked) {
                fs::create_directories(dir_ / "elsewhere");
                fs::create_hard_link(path, dir_ / "elsewhere" / "other-name");
            }
            FillSmallFileSystem();
            break;
        case Kind::Missing:
            break;
        case Kind::ForeignLinkInStickyFolder: {
            // The runner's link Mekvin.sta, owned by the second user in a sticky folder open to
            // all, leads to MEKVIN_FOREIGN_TARGET in this user's own folder: the file the
            // writer must not make. The name chosen is that link (for the settings file, the
            // data folder is the sticky folder).
            ASSERT_TRUE(foreign && std::getenv("MEKVIN_FOREIGN_TARGET"))
                << "the runner made no foreign link (it needs root)";
            real = std::getenv("MEKVIN_FOREIGN_TARGET");
            const fs::path sticky = fs::path(foreign).parent_path();
            if (settings) {
                fs::create_symlink(sticky, DataFolder());
            } else {
                fs::create_symlink(sticky, folder);
            }
            break;
        }
        case Kind::AclFile:
            ASSERT_NE(second, nullptr) << "the runner named no second user (it needs root)";
            Write(path, old);
            fs::permissions(path, fs::perms(0640));
            ASSERT_EQ(std::system(("setfacl -m u:" + std::string(second) +
                                   ":rw-,g::r--,m::rw- -- '" + path.string() + "'")
                                      .c_str()),
                      0);
            ASSERT_EQ(::setxattr(path.c_str(), "user.mekvin.note", "kept", 4, 0), 0);
            acl = AclOf(path);
            ASSERT_NE(acl.find("group::r--"), std::string::npos) << acl;
            break;
        case Kind::HardLinkedFile:
            Write(path, old);
            fs::permissions(path, fs::perms(0644));
            fs::create_directories(dir_ / "elsewhere");
            fs::create_hard_link(path, dir_ / "elsewhere" / "other-name");
            break;
        case Kind::LinkToDevice:
            real = "/dev/null";
            fs::create_symlink(real, path);
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            fs::permissions(path, fs::perms(0644));
            break;
        case Kind::StrayPartFile:
            Write(path, old);
            fs::permissions(path, fs::perms(0644));
            Write(path.string() + ".part", "the user's own notes");
            break;
    }
    const fs::path listed = c.kind == Kind::ForeignLinkInStickyFolder ? real.parent_path() : folder;
    const std::set<std::string> namesBefore = Names(listed);

    std::vector<String> expected;
    std::string companionErr;
    int companionCode = -1;
    if (settings) {
        // At start-up: no file to read, and none can be made.
        if (c.kind == Kind::Missing || c.kind == Kind::ForeignLinkInStickyFolder ||
            c.kind == Kind::LinkToDevice || c.kind == Kind::Fifo)
            expected.push_back(kCannotOpen);
        driver().ChooseMenu("SettMain");
        driver().TypeText("eZam", "33");
        driver().PressButton("Button1");
        driver().PressButton("butExit");
        expected.push_back(written ? kSaved : kCannotOpen);
        RunProgram();
    } else if (target == Target::Export) {
        ShowTurnPicture();
        driver().ChooseMenu("PichToBmp");
        driver().PickFile(path.string());
        if (fs::is_regular_file(path)) {
            driver().AnswerConfirm(mrYes);
            expected.push_back("Файл\n" + path.string() + "\nсуществует. Переписать ?");
        }
        expected.push_back(written ? kWritten
                                   : "Не могу записать рисунок в файл\n" + path.string());
        RunProgram();
    } else {
        std::vector<std::string> args = kCompanionFourBar;
        args.insert(args.end(), {"--csv", other.string(), "--csv-ru", path.string()});
        companionCode = RunCompanion(args, companionErr);
    }

    if (target == Target::Companion) {
        EXPECT_EQ(companionCode, written ? 0 : 1);
        if (written) {
            EXPECT_EQ(companionErr, "");
        } else {
            EXPECT_TRUE(companionErr.starts_with("mekvin-kinematics: не удалось записать " +
                                                 path.string() + ": "))
                << companionErr;
        }
        const std::string otherNow = Read(other);
        fs::remove(other);
        if (written) {
            EXPECT_TRUE(otherNow.starts_with("pos,phi1,phi2,phi3")) << otherNow.substr(0, 40);
        } else {
            EXPECT_EQ(otherNow, kOldOther) << "one output written while another failed";
        }
    } else {
        EXPECT_EQ(driver().Messages(), expected);
    }
    EXPECT_EQ(ModeOf(real), c.mode);
    EXPECT_EQ(IsLink(path), c.link);
    EXPECT_EQ(Names(listed), namesBefore) << "a temporary file was left, or the link replaced";
    if (c.kind == Kind::LinkToFile || c.kind == Kind::LinkToReadOnlyFile) {
        EXPECT_EQ(Names(dir_ / "shared"), std::set<std::string>{"theirs"});
    }
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st) == 0, c.kind != Kind::Missing);
    switch (c.kind) {
        case Kind::Fifo:
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
            return;
        case Kind::LinkToDevice:
            EXPECT_EQ(fs::read_symlink(path), "/dev/null");
            return;
        case Kind::AclFile:
            EXPECT_EQ(AclOf(path), acl) << "the ACL changed";
            EXPECT_EQ(AttributeOf(path, "user.mekvin.note"), "kept");
            break;
        case Kind::HardLinkedFile:
        case Kind::FullDiskHardLinked: {
            struct stat there;
            ASSERT_EQ(::stat((dir_ / "elsewhere" / "other-name").c_str(), &there), 0);
            EXPECT_EQ(there.st_ino, st.st_ino) << "the two names are two files now";
            EXPECT_EQ(there.st_nlink, 2u);
            break;
        }
        case Kind::StrayPartFile:
            EXPECT_EQ(Read(path.string() + ".part"), "the user's own notes");
            break;
        default:
            break;
    }
    if (c.kind == Kind::ForeignLinkInStickyFolder) {
        EXPECT_FALSE(fs::exists(real)) << "a file was made through another user's link";
        return;
    }
    const std::string now = Read(real);
    if (!written) {
        EXPECT_EQ(now, c.kind == Kind::Missing ? std::string() : old);
    } else if (settings) {
        EXPECT_EQ(now, kNewSettings);
    } else if (target == Target::Export) {
        EXPECT_EQ(now.size(), kTurnPictureSize);
        EXPECT_EQ(now.substr(0, 2), "BM");
    } else {
        EXPECT_TRUE(now.starts_with("\xEF\xBB\xBF№;")) << now.substr(0, 40);
    }
    if (c.kind == Kind::HardLinkedFile || c.kind == Kind::FullDiskHardLinked) {
        EXPECT_EQ(Read(dir_ / "elsewhere" / "other-name"), now);
    }
}

std::string WriterName(const ::testing::TestParamInfo<std::tuple<Target, WriterCase>>& info) {
    const Target t = std::get<0>(info.param);
    return std::string(t == Target::Settings ? "Settings"
                       : t == Target::Export ? "Export"
                                             : "Companion") +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(SettingsExportAndCompanion, WriterTable,
                         ::testing::Combine(::testing::Values(Target::Settings, Target::Export,
                                                              Target::Companion),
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
