// Checks a film of the screen (raw BGRA frames of the recording's size on standard input, as
// ffmpeg writes them) against the program's pictures (a lossless WebP recording): every frame
// but the blank ones before the page shows must be within the shading rule of one of the
// program's pictures, in their order, and the film must reach the last one. Prints what it
// saw; the exit status is 0 when all held.
//   film_check PROGRAM.webp [SAVE-DIR]
// With SAVE-DIR, the first frame that is not exact and the worst frame are saved there as
// PPM pictures to look at.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "film.h"

namespace {

void SavePpm(const std::string& path, const std::vector<std::uint32_t>& p, int w, int h) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (std::uint32_t c : p) {
        const char rgb[3] = {char(c >> 16), char(c >> 8), char(c)};
        out.write(rgb, 3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: film_check PROGRAM.webp [SAVE-DIR] < FRAMES\n";
        return 2;
    }
    const film::Film program = film::ReadWebP(argv[1]);
    const std::string save = argc > 2 ? argv[2] : "";
    if (program.pictures.empty()) {
        std::cerr << "film_check: no pictures in " << argv[1] << "\n";
        return 2;
    }
    const std::size_t n = std::size_t(program.width) * program.height;
    std::vector<std::uint32_t> frame(n);
    std::size_t at = 0;  // the program's picture the film has reached
    int frames = 0, before = 0, exact = 0, shaded = 0, wrong = 0, worst = 0;
    bool started = false, savedShaded = false;
    while (std::fread(frame.data(), 4, n, stdin) == n) {
        ++frames;
        for (auto& c : frame) c |= 0xFF000000u;
        // The picture on show, or one a little after it (a film frame may miss short
        // pictures): an exact one first, else the first within the shading rule.
        const std::size_t last = started ? std::min(program.pictures.size(), at + 40) : 1;
        int best = -1, bestFaults = 0;
        for (std::size_t k = at; k < last && best < 0; ++k)
            if (frame == program.pictures[k]) best = int(k);
        for (std::size_t k = at; k < std::min(last, at + 4) && best < 0; ++k) {
            const int faults = film::ShadingFaults(frame, program.pictures[k],
                                                   k ? &program.pictures[k - 1] : nullptr);
            if (faults == 0) best = int(k);
            bestFaults = k == at ? faults : std::min(bestFaults, faults);
        }
        // Until the page shows the recording the screen is one colour (the browser's or the
        // page's background); any other frame is judged.
        if (best < 0 && !started && std::all_of(frame.begin(), frame.end(), [&](std::uint32_t c) {
                return c == frame[0];
            })) {
            ++before;
            continue;
        }
        started = true;
        if (best < 0) {
            ++wrong;
            if (bestFaults > worst) {
                worst = bestFaults;
                if (!save.empty())
                    SavePpm(save + "/worst.ppm", frame, program.width, program.height);
            }
            continue;
        }
        at = std::size_t(best);
        if (frame == program.pictures[at]) {
            ++exact;
        } else {
            ++shaded;
            if (!save.empty() && !savedShaded) {
                SavePpm(save + "/shaded.ppm", frame, program.width, program.height);
                SavePpm(save + "/shaded-program.ppm", program.pictures[at], program.width,
                        program.height);
                savedShaded = true;
            }
        }
    }
    std::cout << frames << " frames filmed, " << before << " before the page, " << exact
              << " exact, " << shaded << " within the shading rule, " << wrong << " wrong (worst "
              << worst << " pixels); reached picture " << at + 1 << " of "
              << program.pictures.size() << "\n";
    return started && wrong == 0 && at + 1 == program.pictures.size() ? 0 : 1;
}
