// The one writer itself, run as an ordinary user (tests/support/run_unprivileged.sh): streaming
// and abandoning, the mode of a new file, a rewrite in place, sets that are committed all or
// none, one file under two names, the protected-links rule, and a kill of the writer at every
// system call of a write.
#include "platform/file_access.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#include "support/file_contents.h"
#include "support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

using namespace test_files;

ino_t InodeOf(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Contents of some size, different for each fill character.
std::string Contents(std::size_t size, char fill) {
    std::string s(size, fill);
    for (std::size_t i = 0; i < size; i += 97) s[i] = char(fill + 1 + i % 7);
    return s;
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("writer-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            if (e.is_directory() && !e.is_symlink())
                fs::permissions(e.path(), fs::perms::owner_all);
        }
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// Pieces written and then abandoned leave the old file and no other; committed, the new
// contents take its place whole, under its mode.
TEST_F(FileWriterTest, StreamedPiecesReplaceTheFileOnlyWhenCommitted) {
    const fs::path path = dir_ / "table.csv";
    Write(path, "old");
    fs::permissions(path, fs::perms(0604));
    const std::string bytes = Contents(300000, 'a');
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        FileReplacement r(path.string());
        ASSERT_TRUE(r.IsOpen()) << std::strerror(r.Error());
        for (std::size_t at = 0; at < bytes.size(); at += 4096)
            ASSERT_TRUE(r.Write(bytes.substr(at, 4096)));
        EXPECT_EQ(Read(path), "old") << "the target changed before the commit";
        if (commit) {
            EXPECT_TRUE(r.Commit());
        } else {
            r.Abandon();
        }
        EXPECT_FALSE(r.IsOpen());
        EXPECT_EQ(Read(path), commit ? bytes : "old");
        EXPECT_EQ(ModeOf(path), 0604);
        EXPECT_EQ(Names(dir_), std::set<std::string>{"table.csv"});
    }
}

// A new file gets the mode the umask gives, like any file the user makes.
TEST_F(FileWriterTest, ANewFileFollowsTheUmask) {
    const struct {
        mode_t umask;
        int mode;
    } cases[] = {{022, 0644}, {027, 0640}, {002, 0664}, {077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path path = dir_ / ("new-" + std::to_string(c.mode));
        const mode_t before = ::umask(c.umask);
        const bool done = ReplaceFileContents(path.string(), "new");
        ::umask(before);
        ASSERT_TRUE(done);
        EXPECT_EQ(ModeOf(path), c.mode);
        EXPECT_EQ(Read(path), "new");
    }
}

// A link that leads nowhere yet (a settings file on a stick): the kernel makes its file, with the
// umask's mode, and the link stays; where the link's folder is missing nothing is made.
TEST_F(FileWriterTest, ALinkThatLeadsNowhereGetsItsFile) {
    fs::create_directories(dir_ / "stick");
    fs::create_symlink(dir_ / "stick" / "Mekvin.sta", dir_ / "settings");
    const mode_t before = ::umask(027);
    const bool done = ReplaceFileContents((dir_ / "settings").string(), "new");
    ::umask(before);
    EXPECT_TRUE(done);
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings"));
    EXPECT_EQ(Read(dir_ / "stick" / "Mekvin.sta"), "new");
    EXPECT_EQ(ModeOf(dir_ / "stick" / "Mekvin.sta"), 0640);

    fs::create_symlink(dir_ / "gone" / "Mekvin.sta", dir_ / "away");
    EXPECT_FALSE(ReplaceFileContents((dir_ / "away").string(), "new"));
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"away", "settings", "stick"}));
}

// A file with two names is rewritten in place: shorter or longer, it holds exactly the new
// contents under both names; on a full disk it keeps its old contents and length.
TEST_F(FileWriterTest, ARewriteInPlaceHoldsExactlyTheNewContentsOrTheOld) {
    const fs::path path = dir_ / "settings", other = dir_ / "other-name";
    for (const std::size_t newSize : {10u, 5000u, 70000u}) {
        SCOPED_TRACE(newSize);
        Write(path, Contents(5000, 'o'));
        fs::remove(other);
        fs::create_hard_link(path, other);
        const std::string bytes = Contents(newSize, 'n');
        ASSERT_TRUE(ReplaceFileContents(path.string(), bytes));
        EXPECT_EQ(Read(path), bytes);
        EXPECT_EQ(InodeOf(path), InodeOf(other));
        EXPECT_EQ(Read(other), bytes);
    }

    ASSERT_FALSE(small_fs::Path().empty()) << "the runner could mount no small file system";
    const fs::path small = small_fs::Path() / ("in-place-" + std::to_string(::getpid()));
    fs::create_directories(small);
    const std::string old = Contents(6000, 'o');
    Write(small / "file", old);
    fs::create_hard_link(small / "file", small / "second");
    small_fs::Fill(small);
    const bool done = ReplaceFileContents((small / "file").string(), Contents(40000, 'n'));
    const std::string now = Read(small / "file");
    fs::remove_all(small);
    EXPECT_FALSE(done);
    EXPECT_EQ(now.size(), old.size()) << "not cut back after the full disk";
    EXPECT_EQ(now, old);
}

// Replaceable targets of every kind in one set; the commit of the one at `failing` fails (its
// folder became read-only after it was prepared): every target keeps its old contents, the new
// file is not made, and no temporary name is left.
TEST_F(FileWriterTest, ASetIsCommittedAllOrNone) {
    const std::string oldReplaced = "old replaced", oldLinked = Contents(9000, 'h');
    for (const std::size_t failing : {0u, 2u, 3u, 99u}) {
        SCOPED_TRACE(failing);
        fs::remove_all(dir_ / "w");
        const fs::path folder = dir_ / "w", locked = dir_ / "w" / "locked";
        fs::create_directories(locked);
        Write(folder / "replaced", oldReplaced);
        Write(folder / "linked", oldLinked);
        fs::create_hard_link(folder / "linked", folder / "linked-too");
        Write(locked / "last", "old last");
        std::vector<std::string> paths = {(folder / "new").string(), (folder / "replaced").string(),
                                          (folder / "linked").string(), (locked / "last").string()};
        if (failing < paths.size()) std::swap(paths[failing], paths.back());
        std::vector<FileReplacement> set;
        for (const std::string& p : paths) {
            set.emplace_back(p);
            ASSERT_TRUE(set.back().Write(Contents(20000, 'n') + p));
        }
        const std::set<std::string> before = Names(folder);
        if (failing < paths.size()) fs::permissions(locked, fs::perms(0555));
        const int result = CommitAll(set);
        fs::permissions(locked, fs::perms::owner_all);
        for (const FileReplacement& r : set) EXPECT_FALSE(r.IsOpen());
        if (failing >= paths.size()) {
            EXPECT_EQ(result, -1);
            for (const std::string& p : paths) EXPECT_EQ(Read(p), Contents(20000, 'n') + p);
            EXPECT_EQ(Read(folder / "linked-too"), Read(folder / "linked"));
            continue;
        }
        EXPECT_EQ(result, int(failing));
        EXPECT_EQ(set[failing].Error(), EACCES);
        EXPECT_FALSE(fs::exists(folder / "new"));
        EXPECT_EQ(Read(folder / "replaced"), oldReplaced);
        EXPECT_EQ(Read(folder / "linked"), oldLinked);
        EXPECT_EQ(InodeOf(folder / "linked"), InodeOf(folder / "linked-too"));
        EXPECT_EQ(Read(locked / "last"), "old last");
        EXPECT_EQ(Names(folder), before);
        EXPECT_EQ(Names(locked), std::set<std::string>{"last"});
    }
}

// Two replacements of one file in a set would undo each other: the second is refused and the
// file keeps its old contents.
TEST_F(FileWriterTest, ASetRefusesOneFileTwice) {
    Write(dir_ / "a.csv", "old");
    fs::create_symlink("a.csv", dir_ / "link.csv");
    for (const char* second : {"a.csv", "link.csv", "new.csv"}) {
        SCOPED_TRACE(second);
        std::vector<FileReplacement> set;
        for (const char* name : {std::string(second) == "new.csv" ? "new.csv" : "a.csv", second}) {
            set.emplace_back((dir_ / name).string());
            ASSERT_TRUE(set.back().Write(std::string("new by ") + name));
        }
        EXPECT_EQ(CommitAll(set), 1);
        EXPECT_EQ(set[1].Error(), EEXIST);
        EXPECT_EQ(Read(dir_ / "a.csv"), "old");
        EXPECT_FALSE(fs::exists(dir_ / "new.csv"));
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.csv", "link.csv"}));
    }
}

// One file under two names, through a link or another name, or one new file spelt twice.
TEST_F(FileWriterTest, SameFileTargetSeesOneFileUnderTwoNames) {
    fs::create_directories(dir_ / "sub");
    Write(dir_ / "a.csv", "a");
    Write(dir_ / "b.csv", "b");
    fs::create_symlink("a.csv", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "a.csv", dir_ / "sub" / "hard.csv");
    fs::create_directory_symlink("sub", dir_ / "sublink");
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a.csv", "./a.csv", true},          {"a.csv", "link.csv", true},
        {"a.csv", "sub/hard.csv", true},     {"a.csv", "sub/../a.csv", true},
        {"a.csv", "b.csv", false},           {"new.csv", "./new.csv", true},
        {"new.csv", "sub/../new.csv", true}, {"sub/new.csv", "sublink/new.csv", true},
        {"new.csv", "sub/new.csv", false},   {"new.csv", "other.csv", false},
        {"a.csv", "sub/a.csv", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameFileTarget((dir_ / c.a).string(), (dir_ / c.b).string()), c.same)
            << c.a << " and " << c.b;
    }
}

// Another user's link in a sticky folder open to all is refused even where the kernel's rule is
// off, and the file it leads to is kept; this user's own link there is followed.
TEST_F(FileWriterTest, ALinkInAStickyFolderIsFollowedOnlyAsTheKernelRuleAllows) {
    const char* foreign = std::getenv("MEKVIN_FOREIGN_LINK");
    const char* victim = std::getenv("MEKVIN_FOREIGN_TARGET");
    ASSERT_TRUE(foreign && victim) << "the runner made no foreign link (it needs root)";
    Write(victim, "the user's own file");
    FileReplacement r;
    EXPECT_FALSE(r.Open(foreign));
    EXPECT_EQ(r.Error(), EACCES);
    EXPECT_FALSE(ReplaceFileContents(foreign, "through the link"));
    EXPECT_EQ(Read(victim), "the user's own file");
    // Also as a folder on the way: the link leading to a folder of this user's.
    fs::remove(victim);
    fs::create_directory(victim);
    Write(fs::path(victim) / "inside", "inside");
    EXPECT_FALSE(ReplaceFileContents(std::string(foreign) + "/inside", "through the link"));
    EXPECT_EQ(Read(fs::path(victim) / "inside"), "inside");
    fs::remove_all(victim);
    Write(victim, "the user's own file");

    const fs::path sticky = dir_ / "sticky";
    fs::create_directories(sticky);
    fs::permissions(sticky, fs::perms(01777));
    fs::create_symlink(victim, sticky / "mine");
    EXPECT_TRUE(ReplaceFileContents((sticky / "mine").string(), "through my link"));
    EXPECT_EQ(Read(victim), "through my link");
    EXPECT_TRUE(fs::is_symlink(sticky / "mine"));
}

// ---------------------------------------------------------------------------------------------
// A kill at every moment: the writer runs in a child traced by this process, which kills it at
// its n-th stop at a system call (entry or exit), for n = 1, 2, ... until a run ends by itself.
// The commit's helper is reaped too (this process is its subreaper), then every target holds its
// old or its new contents (a set all old or all new) and the folder holds no other name.

struct KillCase {
    const char* name;
    std::function<void(const fs::path&)> setUp;  // makes the targets' old state
    std::vector<std::string> targets;            // below the folder
    std::function<bool(const fs::path&)> write;  // the writer's work
};

// Larger than the writer's copy buffer where a file grows, so that its copy takes several
// writes.
std::string OldOf(const std::string& name) {
    return name == "shrinks" ? Contents(30000, 'o') : Contents(3000, 'o') + name;
}
std::string NewOf(const std::string& name) {
    return name == "shrinks" ? Contents(700, 'n') : Contents(150000, 'n') + name;
}

bool StreamAll(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<FileReplacement> set;
    for (const std::string& name : names) {
        set.emplace_back((folder / name).string());
        const std::string bytes = NewOf(name);
        for (std::size_t at = 0; at < bytes.size(); at += 8192)
            set.back().Write(bytes.substr(at, 8192));
    }
    return CommitAll(set) < 0;
}

// Runs write in a traced child and kills it at its stop number `at`; false when the child
// ended by itself first (then ok says whether the write succeeded).
bool KillAt(int at, const std::function<bool()>& write, bool& ok) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int stops = 0, signal = 0;
    bool killed = false;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal for the child: pass it on
            continue;
        }
        if (++stops == at) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            killed = true;
            break;
        }
    }
    ok = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The helper of a commit under way, left to this process, finishes.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    return killed;
}

TEST_F(FileWriterTest, AKillAtAnyMomentLeavesTheOldOrTheNewContents) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    auto oldFiles = [](const std::vector<std::string>& names, bool hardLinked) {
        return [=](const fs::path& folder) {
            for (const std::string& n : names) {
                if (n == "new") continue;
                Write(folder / n, OldOf(n));
                if (hardLinked && n != "replaced")
                    fs::create_hard_link(folder / n, folder.parent_path() / ("also-" + n));
            }
        };
    };
    const std::vector<std::string> set = {"new", "replaced", "grows", "shrinks"};
    const KillCase cases[] = {
        {"a new file", oldFiles({"new"}, false), {"new"}, nullptr},
        {"a replaced file", oldFiles({"replaced"}, false), {"replaced"}, nullptr},
        {"a hard-linked file growing in place", oldFiles({"grows"}, true), {"grows"}, nullptr},
        {"a hard-linked file shrinking in place",
         oldFiles({"shrinks"}, true),
         {"shrinks"},
         nullptr},
        {"a set of all four", oldFiles(set, true), set, nullptr},
        {"the one-shot form",
         oldFiles({"replaced"}, false),
         {"replaced"},
         [](const fs::path& folder) {
             return ReplaceFileContents((folder / "replaced").string(), NewOf("replaced"));
         }},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        int olds = 0, news = 0;
        for (int at = 1;; ++at) {
            fs::remove_all(dir_ / "k");
            const fs::path folder = dir_ / "k" / "folder";
            fs::create_directories(folder);
            c.setUp(folder);
            const std::set<std::string> before = Names(folder);
            bool ok = false;
            const bool killed = KillAt(
                at, [&] { return c.write ? c.write(folder) : StreamAll(folder, c.targets); }, ok);
            int isNew = 0, isOld = 0;
            for (const std::string& n : c.targets) {
                const bool exists = fs::exists(folder / n);
                const std::string now = exists ? Read(folder / n) : "";
                isNew += now == NewOf(n);
                isOld += n == "new" ? !exists : now == OldOf(n);
                if (fs::exists(folder.parent_path() / ("also-" + n))) {
                    EXPECT_EQ(InodeOf(folder / n), InodeOf(folder.parent_path() / ("also-" + n)));
                }
            }
            const int all = int(c.targets.size());
            ASSERT_TRUE(isNew == all || isOld == all) << "killed at stop " << at << ": " << isNew
                                                      << " new and " << isOld << " old of " << all;
            std::set<std::string> after = Names(folder);
            if (isNew == all && before.count("new") == 0 &&
                std::count(c.targets.begin(), c.targets.end(), "new"))
                after.erase("new");
            ASSERT_EQ(after, before) << "killed at stop " << at << ": a name was left";
            olds += isOld == all;
            news += isNew == all;
            if (!killed) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(isNew, all) << "the write ended without its new contents";
                break;
            }
            ASSERT_LT(at, 5000) << "the writer never ended";
        }
        // Kills before the commit and after it: both outcomes were met.
        EXPECT_GT(olds, 0);
        EXPECT_GT(news, 1);
    }
}

}  // namespace
