// Files as the user has them: paths are taken as bytes, only regular files (or links to them)
// count as files, and a file is replaced the way its owner would expect.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Opens path for reading when it is a regular file and returns its descriptor, else -1 (missing,
// not a file, not readable). Never blocks on a pipe.
int OpenRegularFileDescriptor(const std::string& path);
// The same as a stream of the standard library, with its mode ("r", "rb"); nullptr when not.
std::FILE* OpenRegularFile(const std::string& path, const char* mode);

// Replaces the contents of path with bytes. An existing target is honoured: a symbolic link is
// written through to the file it names (the link stays), the file keeps its mode and owner, and
// a file the user may not write, or anything but a regular file, is refused with nothing
// written. The new contents go to a temporary file beside the target that is renamed over it,
// so that a failure (a full disk, a failed write or rename) leaves the old contents; where the
// folder takes no new file but the file itself is writable, the file is rewritten in place,
// growing it first so that a full disk is met before any old byte is overwritten. Returns
// false when the file was not written.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

// The streaming form of the same writer: a replacement is opened (the target is checked and the
// new contents' place prepared), written in pieces, and then committed, when the new contents
// take the target's place whole, or abandoned, when the target stays as it was. An open
// replacement that is destroyed uncommitted is abandoned. Every failure is kept: Write after a
// failure does nothing, and Commit then fails and leaves the target as it was.
class FileReplacement {
public:
    FileReplacement() = default;
    explicit FileReplacement(const std::string& path) { Open(path); }
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // False (and nothing prepared) when path may not be replaced by this user.
    bool Open(const std::string& path);
    bool Write(const char* data, std::size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Commit();
    void Abandon();

    bool IsOpen() const { return open_; }
    bool Failed() const { return error_ != 0; }
    // The errno of the first failure, 0 while none.
    int Error() const { return error_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string bytes_;
    bool open_ = false;
    int error_ = 0;
};

// Whether two paths name the same file, or would make the same new one.
bool SameFileTarget(const std::string& a, const std::string& b);

// Commits every replacement or none: all must be open and written without failure; when one
// cannot be committed, every target keeps its old contents. Returns the index of the first
// replacement that failed, or -1 when all were committed.
int CommitAll(std::vector<FileReplacement>& replacements);
