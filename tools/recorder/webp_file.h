// The animation as a lossless animated WebP (libwebp's encoder and muxer): every pixel exact,
// frame times in milliseconds as they are.
#pragma once

#include <memory>
#include <string>

#include "animation_file.h"

namespace recorder {

// A WebP replacing path; throws std::runtime_error when path cannot be written.
std::unique_ptr<AnimationFile> OpenWebPFile(const std::string& path,
                                            const AnimationOptions& options);

}  // namespace recorder
