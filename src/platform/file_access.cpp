// Regular files opened by their paths' bytes, and the one writer of every file the program
// replaces (the settings file, an exported picture).
#include "platform/file_access.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once every symbolic link of its last part is followed; a dangling link
// names the file it would create. False for a loop of links.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        const std::string next = std::filesystem::read_symlink(target, ec).string();
        if (ec) return false;
        target = next.starts_with('/') ? next : FolderOf(target) + "/" + next;
    }
    return false;
}

bool WriteAt(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

// Rewrites an open file in place. The part beyond the old end is written first: when the disk
// is full the file is cut back to its old length and nothing else has changed.
bool RewriteInPlace(int fd, const std::string& bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    const std::size_t oldSize = std::size_t(st.st_size);
    if (bytes.size() > oldSize &&
        !WriteAt(fd, bytes.data() + oldSize, bytes.size() - oldSize, off_t(oldSize))) {
        const int cut = ::ftruncate(fd, off_t(oldSize));
        static_cast<void>(cut);
        return false;
    }
    const std::size_t head = bytes.size() < oldSize ? bytes.size() : oldSize;
    return WriteAt(fd, bytes.data(), head, 0) && ::ftruncate(fd, off_t(bytes.size())) == 0 &&
           ::fsync(fd) == 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new contents beside the target, renamed over it. Returns 1 when done, 0 when it failed
// (the target unchanged), -1 when the folder cannot take the temporary file, or the temporary
// file cannot be given the target's owner.
int ReplaceByRename(const std::string& target, const struct stat* old, const std::string& bytes) {
    std::string pattern = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat made;
    bool ok = WriteAt(fd, bytes.data(), bytes.size(), 0) && ::fstat(fd, &made) == 0;
    bool owned = true;
    if (ok && old && (made.st_uid != old->st_uid || made.st_gid != old->st_gid))
        owned = ::fchown(fd, old->st_uid, old->st_gid) == 0;
    ok = ok && owned && ::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(pattern.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(pattern.c_str());
    if (!owned) return -1;
    if (!ok) return 0;
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 1;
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
    std::string target;
    if (!FollowLinks(path, target)) return false;
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists) return ReplaceByRename(target, nullptr, bytes) == 1;
    // Only a regular file the user may write is replaced; opening it for writing (without
    // truncating it) is the test, and the way to rewrite it in place.
    if (!S_ISREG(old.st_mode)) return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    int done = ReplaceByRename(target, &old, bytes);
    if (done < 0) done = RewriteInPlace(fd, bytes) ? 1 : 0;
    ::close(fd);
    return done == 1;
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)), bytes_(std::move(other.bytes_)), open_(other.open_),
      error_(other.error_) {
    other.open_ = false;
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        Abandon();
        path_ = std::move(other.path_);
        bytes_ = std::move(other.bytes_);
        open_ = other.open_;
        error_ = other.error_;
        other.open_ = false;
    }
    return *this;
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Open(const std::string& path) {
    Abandon();
    path_ = path;
    error_ = 0;
    if (path.empty()) {
        error_ = ENOENT;
        return false;
    }
    open_ = true;
    return true;
}

bool FileReplacement::Write(const char* data, std::size_t size) {
    if (!open_ || error_ != 0) return false;
    bytes_.append(data, size);
    return true;
}

bool FileReplacement::Commit() {
    if (!open_ || error_ != 0) return false;
    errno = 0;
    const bool done = ReplaceFileContents(path_, bytes_);
    if (!done) error_ = errno != 0 ? errno : EIO;
    open_ = false;
    bytes_.clear();
    return done;
}

void FileReplacement::Abandon() {
    open_ = false;
    bytes_.clear();
}

bool SameFileTarget(const std::string& a, const std::string& b) {
    std::error_code ec;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    if (ec) return a == b;
    return ca == cb;
}

int CommitAll(std::vector<FileReplacement>& replacements) {
    for (std::size_t i = 0; i < replacements.size(); ++i)
        if (!replacements[i].IsOpen() || replacements[i].Failed()) return int(i);
    for (std::size_t i = 0; i < replacements.size(); ++i)
        if (!replacements[i].Commit()) return int(i);
    return -1;
}
