// Regular files opened by their paths' bytes, and the one writer of every file the programs
// write (the settings file, an exported picture, the companion's tables and sheets, recordings).
#include "platform/file_access.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A descriptor closed when it goes out of scope.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    bool ok() const { return fd >= 0; }
};

// The name under which the kernel shows what descriptor fd is open on.
std::string ProcPath(int fd) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return path;
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Linux's protected_symlinks rule: a link in a world-writable sticky folder is followed only by
// its owner, or when it belongs to the folder's owner.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    if (link.st_uid == ::geteuid()) return true;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return folder.st_uid == link.st_uid;
}

// Refuses the link at name in folder when the rule above forbids following it.
bool LinkMayBeFollowed(int folder, const char* name) {
    struct stat link, dir;
    if (::fstatat(folder, name, &link, AT_SYMLINK_NOFOLLOW) != 0) return true;  // the open says
    if (!S_ISLNK(link.st_mode)) return true;
    if (::fstat(folder, &dir) != 0) return false;
    if (MayFollow(dir, link)) return true;
    errno = EACCES;
    return false;
}

// The folder that holds the last part of path, opened as a path: each part is looked up by the
// kernel, which follows links, after the rule above has been applied to each link the path names.
Fd OpenFolderOf(const std::string& path, std::string& name) {
    Fd folder(::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::size_t start = 0;
    while (folder.ok()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (slash == std::string::npos) {
            if (part.empty() || part == "." || part == "..") {
                errno = EISDIR;
                return Fd();
            }
            name = part;
            return folder;
        }
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (!LinkMayBeFollowed(folder.fd, part.c_str())) return Fd();
        folder = Fd(::openat(folder.fd, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return Fd();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Copies bytes [from, to) of source into target at the same offsets with buf; only system calls,
// so that the commit helper may call it. Returns 0 or the errno.
int CopyRange(int source, int target, off_t from, off_t to, char* buf, std::size_t bufSize) {
    while (from < to) {
        const std::size_t want = std::size_t(std::min<off_t>(to - from, off_t(bufSize)));
        ssize_t got = ::pread(source, buf, want, from);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got < 0 ? errno : EIO;
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = ::pwrite(target, buf + done, std::size_t(got - done), from + done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : ENOSPC;
            done += n;
        }
        from += got;
    }
    return 0;
}

// Rewrites target in place with the size bytes of source. The room for what grows beyond the old
// end is reserved first (or, where the file system reserves nothing, that part is written first),
// so that a full disk is met before any old byte changes; then the file is cut back to its old
// length and nothing else has changed.
int RewriteInPlace(int target, int source, off_t size, char* buf, std::size_t bufSize) {
    struct stat st;
    if (::fstat(target, &st) != 0) return errno;
    const off_t oldSize = st.st_size;
    off_t head = size;
    if (size > oldSize) {
        int e = ::fallocate(target, FALLOC_FL_KEEP_SIZE, oldSize, size - oldSize) == 0 ? 0 : errno;
        if (e == EOPNOTSUPP || e == ENOSYS) {
            e = CopyRange(source, target, oldSize, size, buf, bufSize);
            head = oldSize;
        }
        if (e != 0) {
            if (::ftruncate(target, oldSize) != 0) return errno;
            return e;
        }
    }
    if (const int e = CopyRange(source, target, 0, head, buf, bufSize)) return e;
    if (::ftruncate(target, size) != 0 || ::fsync(target) != 0) return errno;
    return 0;
}

// The names of a file's extended attributes (ACLs among them), NUL-separated; empty where the
// file system has none.
bool AttributeNames(int fd, std::string& names) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(std::size_t(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

bool AttributeValue(int fd, const char* name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return false;
        value.resize(std::size_t(size));
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Gives to the extended attributes (and so the ACLs) of from, and no others. False when one
// cannot be set or removed by this user.
bool CopyAttributes(int from, int to) {
    std::string fromNames, toNames;
    if (!AttributeNames(from, fromNames) || !AttributeNames(to, toNames)) return false;
    auto each = [](const std::string& names, auto&& f) {
        for (std::size_t i = 0; i < names.size(); i += std::strlen(names.c_str() + i) + 1) {
            if (!f(names.c_str() + i)) return false;
        }
        return true;
    };
    std::string value, current;
    return each(fromNames,
                [&](const char* name) {
                    if (!AttributeValue(from, name, value)) return false;
                    if (AttributeValue(to, name, current) && current == value) return true;
                    return ::fsetxattr(to, name, value.data(), value.size(), 0) == 0;
                }) &&
           each(toNames, [&](const char* name) {
               return AttributeValue(from, name, value) || ::fremovexattr(to, name) == 0;
           });
}

// A hidden name beside the target for a temporary file: "." NAME "." and six random letters.
std::string TemporaryName(const std::string& name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
        const auto mixed = static_cast<unsigned long>(::getpid()) * 2654435761u ^
                          reinterpret_cast<std::uintptr_t>(&random);
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(mixed >> (i * 5));
    }
    std::string result = "." + name + ".";
    for (unsigned char r : random) result += letters[r % (sizeof letters - 1)];
    return result;
}

bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// An unnamed file for new contents that are copied into the target when committed: in the
// temporary folder, else in memory.
int ScratchFile() {
    const char* tmp = std::getenv("TMPDIR");
    for (const char* folder : {tmp && *tmp == '/' ? tmp : "/tmp", "/tmp", "/dev/shm"}) {
        const int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
    }
    return ::memfd_create("mekvin-replacement", MFD_CLOEXEC);
}

}  // namespace

// How the new contents take the target's place.
enum class Way {
    NewFile,      // linked under the free name
    Rename,       // exchanged with the old file, which then goes
    InPlace,      // copied over the old contents
    ThroughLink,  // a link that leads nowhere yet: the kernel makes its file, filled in place
};

struct FileReplacement::Place {
    Way way = Way::NewFile;
    Fd folder;               // the target's real folder (a path descriptor)
    Fd syncFolder;           // the same, readable, for fsync; may be closed
    std::string name;        // the target's name in folder
    std::string temporary;   // the named temporary file, or the name the unnamed one is linked to
    bool named = false;      // the temporary file has its name from the start
    Fd data;                 // the new contents
    Fd target;               // the old file, open for writing (InPlace, Rename)
    struct stat old {};      // the old file
    off_t size = 0;          // the bytes written so far
    Fd backup;               // the old contents, to put back when another commit of a set fails
    std::string linkPath;    // /proc/self/fd/N of data
    bool linked = false;     // the unnamed file was linked under temporary
    bool exchanged = false;  // the old file is under temporary

    ~Place() {
        if (named && folder.ok()) ::unlinkat(folder.fd, temporary.c_str(), 0);
    }
};

namespace {

using Place = FileReplacement::Place;

// The new contents' file in the target's folder with mode (the umask applies): unnamed, or a
// hidden named one where the file system has no unnamed files.
void OpenTemporaryBeside(Place& p, mode_t mode) {
    p.data = Fd(::openat(p.folder.fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (!p.data.ok() && NoUnnamedFiles(errno)) {
        p.temporary = TemporaryName(p.name);
        p.data = Fd(::openat(p.folder.fd, p.temporary.c_str(),
                             O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode));
        p.named = p.data.ok();
    }
}

// Prepares the place of the new contents for an existing regular file, open as a path in
// target. The unnamed file beside it when it can keep the file as it is, else in place.
int PrepareExisting(Place& p, int pathFd, bool viaLink) {
    if (::fstat(pathFd, &p.old) != 0) return errno;
    if (!S_ISREG(p.old.st_mode)) return S_ISDIR(p.old.st_mode) ? EISDIR : EINVAL;
    // Opening it for writing (without truncating it) is the test that this user may write it.
    const std::string self = ProcPath(pathFd);
    // Readable too where it may be read, for the copy a set keeps to put it back.
    for (const int access : {O_RDWR, O_WRONLY}) {
        const int flags = access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        p.target = Fd(::open(self.c_str(), flags));
        if (!p.target.ok() && (errno == ENOENT || errno == ENOTDIR))  // no /proc
            p.target = Fd(::openat(p.folder.fd, p.name.c_str(), flags));
        if (p.target.ok() || errno != EACCES) break;
    }
    if (!p.target.ok()) return errno;
    struct stat opened;
    if (::fstat(p.target.fd, &opened) != 0 || !SameInode(opened, p.old)) return EAGAIN;
    ::fcntl(p.target.fd, F_SETFL, ::fcntl(p.target.fd, F_GETFL) & ~O_NONBLOCK);

    bool beside = p.old.st_nlink == 1;
    if (beside && viaLink) {
        // The file's own folder, where the kernel found it.
        char real[4096];
        const ssize_t n = ::readlink(self.c_str(), real, sizeof real - 1);
        struct stat there;
        beside = n > 0 && real[0] == '/';
        if (beside) {
            real[n] = 0;
            p.folder = Fd(::open(FolderOf(real).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            p.name = NameOf(real);
            beside = p.folder.ok() &&
                     ::fstatat(p.folder.fd, p.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                     SameInode(there, p.old);
        }
    }
    if (beside) {
        OpenTemporaryBeside(p, 0600);
        // The owner, the mode, the ACLs and the other attributes of the old file, or in place.
        beside = p.data.ok() &&
                 ((p.old.st_uid == ::geteuid() && p.old.st_gid == ::getegid()) ||
                  ::fchown(p.data.fd, p.old.st_uid, p.old.st_gid) == 0) &&
                 ::fchmod(p.data.fd, p.old.st_mode & 07777) == 0 &&
                 CopyAttributes(p.target.fd, p.data.fd);
        if (!beside && p.data.ok()) {
            if (p.named) ::unlinkat(p.folder.fd, p.temporary.c_str(), 0);
            p.named = false;
            p.data = Fd();
        }
    }
    if (beside) {
        p.way = Way::Rename;
        if (!p.named) p.temporary = TemporaryName(p.name);
    } else {
        p.way = Way::InPlace;
        p.data = Fd(ScratchFile());
        if (!p.data.ok()) return errno;
    }
    return 0;
}

// Prepares the place of a new file at name in folder: an unnamed file there, made with the mode
// the umask gives.
int PrepareNew(Place& p) {
    p.way = Way::NewFile;
    OpenTemporaryBeside(p, 0666);
    return p.data.ok() ? 0 : errno;
}

// ---------------------------------------------------------------------------------------------
// The commit: a list of steps made of system calls only, run in a helper process.

constexpr std::size_t kCopyBuffer = 1 << 16;

int Apply(Place& p, char* buf) {
    // Only system calls from here on: the helper process runs these.
    switch (p.way) {
        case Way::NewFile:
            if (p.named) {
                if (::linkat(p.folder.fd, p.temporary.c_str(), p.folder.fd, p.name.c_str(), 0) != 0)
                    return errno;
                ::unlinkat(p.folder.fd, p.temporary.c_str(), 0);
                p.named = false;
                return 0;
            }
            return ::linkat(AT_FDCWD, p.linkPath.c_str(), p.folder.fd, p.name.c_str(),
                            AT_SYMLINK_FOLLOW) == 0
                       ? 0
                       : errno;
        case Way::Rename:
            if (!p.named) {
                if (::linkat(AT_FDCWD, p.linkPath.c_str(), p.folder.fd, p.temporary.c_str(),
                             AT_SYMLINK_FOLLOW) != 0)
                    return errno;
                p.linked = true;
            }
            if (::renameat2(p.folder.fd, p.temporary.c_str(), p.folder.fd, p.name.c_str(),
                            RENAME_EXCHANGE) == 0) {
                p.exchanged = true;  // the temporary name now holds the old file
                return 0;
            }
            if (errno != EINVAL && errno != ENOSYS) return errno;
            // A file system without exchange: a plain rename, which cannot be taken back.
            if (::renameat(p.folder.fd, p.temporary.c_str(), p.folder.fd, p.name.c_str()) != 0)
                return errno;
            p.linked = p.named = false;
            return 0;
        case Way::InPlace:
            return RewriteInPlace(p.target.fd, p.data.fd, p.size, buf, kCopyBuffer);
        case Way::ThroughLink: {
            p.target = Fd(::openat(p.folder.fd, p.name.c_str(),
                                   O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
            if (!p.target.ok()) return errno;
            return RewriteInPlace(p.target.fd, p.data.fd, p.size, buf, kCopyBuffer);
        }
    }
    return EINVAL;
}

// Takes back a step that was applied, as far as the file system allows.
void Undo(Place& p, char* buf) {
    switch (p.way) {
        case Way::NewFile:
            ::unlinkat(p.folder.fd, p.name.c_str(), 0);
            break;
        case Way::Rename:
            if (p.exchanged && ::renameat2(p.folder.fd, p.temporary.c_str(), p.folder.fd,
                                           p.name.c_str(), RENAME_EXCHANGE) == 0)
                p.exchanged = false;  // the temporary name holds the new file again; it goes
            break;
        case Way::InPlace:
            if (p.backup.ok())
                RewriteInPlace(p.target.fd, p.backup.fd, p.old.st_size, buf, kCopyBuffer);
            break;
        case Way::ThroughLink:
            if (p.target.ok() && ::ftruncate(p.target.fd, 0) != 0) {
            }
            break;
    }
}

// Runs the steps; on a failure takes back those before it. Then no name made for the commit is
// left: the old files that were exchanged go, or the new ones linked for an exchange. Returns the
// failed index and errno.
std::pair<int, int> ApplyAll(std::vector<Place*>& places, char* buf) {
    std::pair<int, int> result{-1, 0};
    for (std::size_t i = 0; i < places.size() && result.first < 0; ++i) {
        if (const int e = Apply(*places[i], buf)) {
            for (std::size_t j = i; j-- > 0;) Undo(*places[j], buf);
            result = {int(i), e};
        }
    }
    for (Place* p : places) {
        if (result.first < 0 ? p->exchanged : p->linked && !p->exchanged)
            ::unlinkat(p->folder.fd, p->temporary.c_str(), 0);
        if (result.first < 0) p->named = false;
        if (p->syncFolder.ok()) ::fsync(p->syncFolder.fd);
    }
    return result;
}

// Runs ApplyAll in a child process that holds every signal back, so that a kill of the program
// does not stop a commit half way; the parent waits for its answer. Where no process can be
// made, the steps run here.
std::pair<int, int> ApplyAllInHelper(std::vector<Place*>& places, char* buf) {
    int answer[2];
    if (::pipe2(answer, O_CLOEXEC) != 0) return ApplyAll(places, buf);
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        const std::pair<int, int> result = ApplyAll(places, buf);
        const int message[2] = {result.first, result.second};
        const ssize_t sent = ::write(answer[1], message, sizeof message);
        ::_exit(sent == ssize_t(sizeof message) ? 0 : 1);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(answer[1]);
    if (child < 0) {
        ::close(answer[0]);
        return ApplyAll(places, buf);
    }
    int message[2] = {0, EIO};
    std::size_t got = 0;
    while (got < sizeof message) {
        const ssize_t n =
            ::read(answer[0], reinterpret_cast<char*>(message) + got, sizeof message - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(answer[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got != sizeof message) return {0, EIO};
    // What the child did to the names: after a commit no temporary name is left.
    if (message[0] < 0) {
        for (Place* p : places) p->named = false;
    }
    return {message[0], message[1]};
}

}  // namespace

int OpenRegularFileDescriptor(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularFile(const std::string& path, const char* mode) {
    const int fd = OpenRegularFileDescriptor(path);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
    FileReplacement replacement(path);
    const bool done = replacement.Write(bytes) && replacement.Commit();
    if (!done) errno = replacement.Error();
    return done;
}

FileReplacement::FileReplacement() = default;

FileReplacement::FileReplacement(const std::string& path) {
    Open(path);
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      place_(std::move(other.place_)),
      open_(other.open_),
      error_(other.error_) {
    other.open_ = false;
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        Abandon();
        path_ = std::move(other.path_);
        place_ = std::move(other.place_);
        open_ = other.open_;
        error_ = other.error_;
        other.open_ = false;
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    Abandon();
}

bool FileReplacement::Open(const std::string& path) {
    Abandon();
    path_ = path;
    error_ = 0;
    auto p = std::make_unique<Place>();
    int error = 0;
    p->folder = OpenFolderOf(path, p->name);
    struct stat st;
    if (!p->folder.ok()) {
        error = errno;
    } else if (::fstatat(p->folder.fd, p->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno == ENOENT ? PrepareNew(*p) : errno;
    } else if (S_ISLNK(st.st_mode)) {
        if (!LinkMayBeFollowed(p->folder.fd, p->name.c_str())) {
            error = errno;
        } else if (Fd file(::openat(p->folder.fd, p->name.c_str(), O_PATH | O_CLOEXEC));
                   file.ok()) {
            error = PrepareExisting(*p, file.fd, true);
        } else if (errno == ENOENT) {
            // A link that leads nowhere (yet): the kernel makes its file at the commit.
            p->way = Way::ThroughLink;
            p->data = Fd(ScratchFile());
            error = p->data.ok() ? 0 : errno;
        } else {
            error = errno;
        }
    } else if (Fd file(::openat(p->folder.fd, p->name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
               file.ok()) {
        error = PrepareExisting(*p, file.fd, false);
    } else {
        error = errno;
    }
    if (error != 0) {
        error_ = error;
        return false;
    }
    p->syncFolder = Fd(::openat(p->folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    p->linkPath = ProcPath(p->data.fd);
    place_ = std::move(p);
    open_ = true;
    return true;
}

bool FileReplacement::Write(const char* data, std::size_t size) {
    if (!open_ || error_ != 0) return false;
    if (!WriteAll(place_->data.fd, data, size)) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    place_->size += off_t(size);
    return true;
}

bool FileReplacement::Commit() {
    std::vector<FileReplacement> one;
    one.push_back(std::move(*this));
    const bool done = CommitAll(one) < 0;
    path_ = one[0].path_;
    error_ = one[0].error_;
    open_ = false;
    return done;
}

void FileReplacement::Abandon() {
    open_ = false;
    place_.reset();
}

bool SameFileTarget(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
    if (hasA || hasB) return hasA && hasB && SameInode(sa, sb);
    // Two new files: the same name in the same folder.
    if (NameOf(a) != NameOf(b)) return false;
    if (::stat(FolderOf(a).c_str(), &sa) != 0 || ::stat(FolderOf(b).c_str(), &sb) != 0)
        return a == b;
    return SameInode(sa, sb);
}

int CommitAll(std::vector<FileReplacement>& replacements) {
    int failed = -1, error = 0;
    std::vector<char> buffer(kCopyBuffer);
    std::vector<Place*> places;
    for (std::size_t i = 0; i < replacements.size() && failed < 0; ++i) {
        FileReplacement& r = replacements[i];
        if (!r.open_ || r.error_ != 0 || !r.place_) {
            failed = int(i);
            error = r.error_ != 0 ? r.error_ : EBADF;
            break;
        }
        Place& p = *r.place_;
        // Two replacements of one file would undo each other.
        for (const Place* q : places) {
            struct stat a, b;
            const bool sameTarget = p.target.ok() && q->target.ok() && SameInode(p.old, q->old);
            const bool sameName = p.name == q->name && ::fstat(p.folder.fd, &a) == 0 &&
                                  ::fstat(q->folder.fd, &b) == 0 && SameInode(a, b);
            if (sameTarget || sameName) {
                failed = int(i);
                error = EEXIST;
            }
        }
        // The new contents on the disk before they take the target's place.
        if (failed < 0 && p.way != Way::InPlace && p.way != Way::ThroughLink &&
            ::fsync(p.data.fd) != 0) {
            failed = int(i);
            error = errno;
        }
        // A set keeps a copy of each file rewritten in place, to put back.
        if (failed < 0 && p.way == Way::InPlace && replacements.size() > 1) {
            p.backup = Fd(ScratchFile());
            error = p.backup.ok() ? CopyRange(p.target.fd, p.backup.fd, 0, p.old.st_size,
                                              buffer.data(), buffer.size())
                                  : errno;
            // A file this user may write but not read cannot be put back; it is written all the
            // same.
            if (error == EBADF) p.backup = Fd();
            if (error == EBADF) error = 0;
            if (error != 0) failed = int(i);
        }
        places.push_back(&p);
    }
    if (failed < 0) {
        // A file made through a link that led nowhere cannot be taken back whole: it comes last.
        std::vector<Place*> order = places;
        std::stable_partition(order.begin(), order.end(),
                              [](const Place* p) { return p->way != Way::ThroughLink; });
        std::tie(failed, error) = ApplyAllInHelper(order, buffer.data());
        if (failed >= 0) {
            failed = int(std::find(places.begin(), places.end(), order[std::size_t(failed)]) -
                         places.begin());
        }
    }
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        if (int(i) == failed) replacements[i].error_ = error;
        replacements[i].Abandon();
    }
    return failed;
}
