// Files as the user has them: paths are taken as bytes, only regular files (or links to them)
// count as files, and a file is replaced the way its owner would expect.
#pragma once

#include <cstdio>
#include <string>

// Whether path names a regular file, directly or through symbolic links. A directory, a device,
// a pipe or a dangling link is no file.
bool IsRegularFile(const std::string& path);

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
