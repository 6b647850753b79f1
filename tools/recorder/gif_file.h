// The animation as a GIF: exact colour tables with no dithering, a frame of more than
// 256 colours split by colour over several images, times in the format's hundredths of a second
// with the rounding carried over. Each frame is compressed into memory on a thread of its own
// (frames are encoded in parallel); the file takes the image blocks in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation_file.h"

namespace recorder {

// One image of the animation: a rectangle of palette indices with its own colour table.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    std::vector<std::uint8_t> indices;   // width × height, row by row
    int transparent = -1;                // index that keeps the pixel below, or -1
};

// The images of frame, placed in the picture: exact colour tables, index 0 transparent where
// the pixel did not change (on the first frame every pixel is stored). More than 256 colours
// take several images, split by colour, the commonest first; each image but the last also
// paints the pixels still to come in the colour of its own table nearest to theirs (where that
// is nearer than what they show), so that every image shows the whole picture, exact but for
// its rarest shades.
std::vector<GifImage> SplitByColour(const Frame& frame);

// A GIF replacing path; throws std::runtime_error when path cannot be written.
std::unique_ptr<AnimationFile> OpenGifFile(const std::string& path,
                                           const AnimationOptions& options);

}  // namespace recorder
