// The animation as a GIF: exact colour tables with no dithering, a frame of more than
// 256 colours split by colour over several images, times in the format's hundredths of a second
// with the rounding carried over. Only the changed pixels of a frame are stored, the rest of its
// rectangle transparent.
#pragma once

#include <memory>
#include <string>

#include "animation_file.h"

namespace recorder {

// A GIF replacing path; throws std::runtime_error when path cannot be written.
std::unique_ptr<AnimationFile> OpenGifFile(const std::string& path,
                                           const AnimationOptions& options);

}  // namespace recorder
