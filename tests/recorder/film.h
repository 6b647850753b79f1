// Recordings read back by readers of their own, as pictures with their times, and the shading
// rule a shown picture must keep against the program's (for the recorder's tests and the
// browser check).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace film {

// Pictures (0xFFRRGGBB) with the time each starts and how long it is shown.
struct Film {
    int width = 0, height = 0;
    std::vector<std::vector<std::uint32_t>> pictures;
    std::vector<int> startMs, ms;
    int loops = -1;  // of a WebP: 0 forever, else how many times it plays
    int TotalMs() const { return startMs.empty() ? 0 : startMs.back() + ms.back(); }
};

// The WebP by libwebp's demuxer and decoder.
Film ReadWebP(const std::filesystem::path& file);
// The GIF by Qt's GIF reader (a Qt application must exist).
Film ReadGif(const std::filesystem::path& file);
// The MP4 by ffmpeg's H.264 decoder: the frames as they come, in BT.709's colours as the file
// says, with the times ffprobe reads.
Film ReadMp4(const std::filesystem::path& file);
// The output of a command.
std::string Run(const std::string& command);

// Squared distance of two colours.
int Distance(std::uint32_t a, std::uint32_t b);

// The shading rule: where a picture does not show the program's own colour, it shows one of
// the picture's colours no further from it than the nearest of the commonest colours of what
// changed (the 255 commonest, fewer where counts tie at the limit), the colours a frame's
// first image can hold. Returns the pixels of shown breaking it against truth, the program's
// picture after before (nullptr for the first); all three of one size.
int ShadingFaults(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& truth,
                  const std::vector<std::uint32_t>* before);

// Peak signal to noise of picture i of video beside picture j of truth, in dB (the larger, the
// closer), over truth's size (a video's extra row or column for 4:2:0 left out).
double Psnr(const Film& video, std::size_t i, const Film& truth, std::size_t j);

}  // namespace film
