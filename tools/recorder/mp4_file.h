// The animation as an H.264 video in an MP4 file (libavcodec's libx264, libavformat): frame
// times in milliseconds as they are, 4:2:0 colour as slides and phones play it.
#pragma once

#include <memory>
#include <string>

#include "animation_file.h"

namespace recorder {

// An MP4 replacing path; throws std::runtime_error when path cannot be written.
std::unique_ptr<AnimationFile> OpenMp4File(const std::string& path,
                                           const AnimationOptions& options);

}  // namespace recorder
