// The small memory file system that tests/support/run_unprivileged.sh mounts for a test (its
// path in MEKVIN_SMALL_FS), for the cases of a full disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace small_fs {

// Its path, or an empty path when the runner could mount none.
inline std::filesystem::path Path() {
    const char* path = std::getenv("MEKVIN_SMALL_FS");
    return path ? std::filesystem::path(path) : std::filesystem::path();
}

// Writes a file into folder until the file system takes no byte more.
inline void Fill(const std::filesystem::path& folder) {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(512, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
}

}  // namespace small_fs
