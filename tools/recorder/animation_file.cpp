// The animation file's common part: the replacement it writes into, its size limit, and the
// choice of the format by the name's extension.
#include "animation_file.h"

#include <cctype>
#include <cstring>
#include <stdexcept>

#include "gif_file.h"
#include "mp4_file.h"
#include "webp_file.h"

namespace recorder {

AnimationFile::AnimationFile(const std::string& path, const AnimationOptions& options)
    : path_(path), options_(options) {
    if (!out_.Open(path))
        throw std::runtime_error("cannot write " + path + ": " +
                                 std::strerror(out_.Error() ? out_.Error() : EACCES));
}

bool AnimationFile::Put(const void* data, std::size_t size) {
    if (tooLarge_ || out_.Failed()) return false;
    if (written_ + size > options_.maxBytes) {
        tooLarge_ = true;
        return false;
    }
    written_ += size;
    return out_.Write(static_cast<const char*>(data), size);
}

void AnimationFile::Check(bool ok, const std::string& what) {
    if (tooLarge_)
        throw std::runtime_error("the recording would be larger than " +
                                 std::to_string(options_.maxBytes / 1000000) +
                                 " MB; nothing was written (make the script shorter)");
    if (out_.Failed())
        throw std::runtime_error("writing " + path_ + " failed: " + std::strerror(out_.Error()));
    if (!ok) throw std::runtime_error("writing " + path_ + " failed: " + what);
}

void AnimationFile::Commit() {
    Close();
    Check(true, "");
    if (!out_.Commit())
        throw std::runtime_error("writing " + path_ +
                                 " failed: " + std::strerror(out_.Error() ? out_.Error() : EIO));
}

void ScaledPicture::Begin(int width, int height, int scale, int fieldWidth, int fieldHeight) {
    scale_ = scale;
    width_ = std::max(width * scale, fieldWidth);
    height_ = std::max(height * scale, fieldHeight);
    pixels_.assign(std::size_t(width_) * height_, 0xFFFFFFFFu);
}

void ScaledPicture::Paint(const Frame& frame) {
    const std::uint32_t* from = frame.pixels.data();
    for (const Run& run : frame.runs) {
        for (int k = 0; k < scale_; ++k) {
            std::uint32_t* out =
                pixels_.data() + std::size_t(run.y * scale_ + k) * width_ + run.x * scale_;
            if (scale_ == 1) {
                std::copy(from, from + run.n, out);
            } else {
                for (int x = 0; x < run.n; ++x)
                    std::fill(out + x * scale_, out + (x + 1) * scale_, from[x]);
            }
        }
        from += run.n;
    }
}

std::unique_ptr<AnimationFile> OpenAnimationFile(const std::string& path,
                                                 const AnimationOptions& options) {
    const std::size_t dot = path.find_last_of("./");
    std::string extension = dot == std::string::npos || path[dot] == '/' ? "" : path.substr(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".gif") return OpenGifFile(path, options);
    if (extension == ".webp") return OpenWebPFile(path, options);
    if (extension == ".mp4") return OpenMp4File(path, options);
    throw std::runtime_error("the output " + path +
                             " names no format that can be written: end it in .gif, .webp or .mp4");
}

}  // namespace recorder
