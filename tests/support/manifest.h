// data/manifest.txt as the tests read it, apart from the renderer's own reader: a line
// "Name.bmp WIDTH HEIGHT [pending]" per picture (its least size; pending while it has no page),
// "#" comments and blank lines.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ManifestPicture {
    std::string name;
    int width = 0;
    int height = 0;
    bool pending = false;
};

// The pictures of the manifest at `path`, in its order; lines of fewer than three words are
// skipped; none when the file cannot be read.
inline std::vector<ManifestPicture> ReadManifest(const std::string& path) {
    std::vector<ManifestPicture> pictures;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        ManifestPicture p;
        std::string mark;
        if (!(words >> p.name) || p.name[0] == '#' || !(words >> p.width >> p.height)) continue;
        p.pending = (words >> mark) && mark == "pending";
        pictures.push_back(p);
    }
    return pictures;
}
