// The data folder's pictures for the robustness tests: the manifest's names and sizes, and a
// folder of plain pictures of those sizes made once per build and linked into each test's folder.
#pragma once

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/manifest.h"

namespace robust {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pictures of the project's manifest.
inline std::vector<ManifestPicture> ReadManifest() {
    return ::ReadManifest(MEKVIN_SOURCE_DIR_PATH "/data/manifest.txt");
}

// One white 8-bit picture per manifest line, in a folder of the build named after the
// manifest's text; made by the first test that needs it (renamed into place whole, so that
// tests running side by side never see half of it).
inline std::filesystem::path PlainPictures() {
    namespace fs = std::filesystem;
    const std::string manifest = ReadWholeFile(MEKVIN_SOURCE_DIR_PATH "/data/manifest.txt");
    const fs::path folder =
        fs::path(MEKVIN_ROBUST_BINARY_DIR) /
        ("plain-pictures-" + std::to_string(std::hash<std::string>{}(manifest)));
    if (fs::exists(folder / "complete")) return folder;
    const fs::path making = folder.string() + ".making-" + std::to_string(::getpid());
    fs::remove_all(making);
    fs::create_directories(making);
    for (const ManifestPicture& p : ReadManifest()) {
        QImage image(p.width, p.height, QImage::Format_Indexed8);
        image.setColorTable({qRgb(255, 255, 255)});
        image.fill(0);
        image.save(QString::fromStdString((making / p.name).string()), "BMP");
    }
    std::ofstream(making / "complete") << "made\n";
    std::error_code ec;
    fs::rename(making, folder, ec);
    if (ec) fs::remove_all(making);  // another test made it first
    return folder;
}

// Links (or copies) every plain picture into `dataFolder`.
inline void FillDataFolder(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    const fs::path plain = PlainPictures();
    fs::create_directories(dataFolder);
    for (const ManifestPicture& p : ReadManifest()) {
        std::error_code ec;
        fs::create_hard_link(plain / p.name, dataFolder / p.name, ec);
        if (ec) fs::copy_file(plain / p.name, dataFolder / p.name);
    }
}

}  // namespace robust
