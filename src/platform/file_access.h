// Files as the user has them: paths are taken as bytes, only regular files (or links to them)
// count as files, and a file is replaced the way its owner would expect.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Opens path for reading when it is a regular file and returns its descriptor, else -1 (missing,
// not a file, not readable). Never blocks on a pipe.
int OpenRegularFileDescriptor(const std::string& path);
// The same as a stream of the standard library, with its mode ("r", "rb"); nullptr when not.
std::FILE* OpenRegularFile(const std::string& path, const char* mode);

// Replaces the contents of path with bytes, as the streaming form below does.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

// The one writer of every file the programs write. A replacement is opened (the target is
// checked and the new contents' place prepared), written in pieces, and then committed, when the
// new contents take the target's place whole, or abandoned, when the target stays as it was. An
// open replacement that is destroyed uncommitted is abandoned. Every failure is kept: Write after
// a failure does nothing, and Commit then fails and leaves the target as it was.
//
// The target is honoured as the user has it. Links are followed by the kernel, except a link in
// a world-writable sticky folder (/tmp) that belongs to neither this user nor the folder's owner,
// which is refused as Linux's protected_symlinks rule refuses it, also where that rule is off. A
// followed link stays a link. Anything but a regular file (a directory, a device, a pipe, a link
// to one) and a file this user may not write are refused with nothing written. The new contents
// go to an unnamed temporary file beside the target (a hidden named one where the file system has
// none) that takes the target's place with its owner, mode, ACLs and extended attributes; a new
// file gets the mode the umask gives. Where that cannot keep the file as it is (it has other
// names, another owner, attributes this user cannot set, or its folder takes no new file), the
// file is rewritten in place from a copy of the new contents, after the room for them is
// reserved. The commit itself runs in a helper process that ignores signals, so that a kill of
// the program at any moment leaves the old or the new contents and no temporary file.
class FileReplacement {
public:
    FileReplacement();
    explicit FileReplacement(const std::string& path);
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

    // Where the new contents go and how they take the target's place.
    struct Place;

private:
    friend int CommitAll(std::vector<FileReplacement>& replacements);
    std::string path_;
    std::unique_ptr<Place> place_;
    bool open_ = false;
    int error_ = 0;
};

// Whether two paths name the same file (through links and other names too), or would make the
// same new one.
bool SameFileTarget(const std::string& a, const std::string& b);

// Commits every replacement or none: all must be open and written without failure, and no two
// may have one target; when one cannot be committed, those committed before it are put back, so
// every target keeps its old contents. Afterwards every replacement is closed. Returns the index
// of the first replacement that failed (its Error() says why), or -1 when all were committed.
int CommitAll(std::vector<FileReplacement>& replacements);
