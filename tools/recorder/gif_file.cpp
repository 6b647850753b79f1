// The GIF file: giflib's encoder over a temporary file that is renamed when complete.
#include "gif_file.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recorder {

namespace {

std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

GifFile::GifFile(const std::string& path) : path_(path) {
    std::string name = path + ".XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error("cannot write in " + Folder(path) + ": " + std::strerror(errno));
    temp_ = name;
    // mkstemp makes the file private; the picture gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    int error = 0;
    gif_ = EGifOpenFileHandle(fd, &error);
    if (!gif_) {
        ::close(fd);
        std::remove(temp_.c_str());
        throw std::runtime_error(std::string("cannot start the GIF: ") + GifErrorString(error));
    }
}

GifFile::~GifFile() {
    if (gif_) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
    if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
}

void GifFile::Check(int result, const char* what) {
    if (result == GIF_OK) return;
    const int error = gif_->Error;
    throw std::runtime_error(std::string("writing ") + path_ + " failed (" + what +
                             "): " + (GifErrorString(error) ? GifErrorString(error) : "?"));
}

void GifFile::Begin(int width, int height, bool loop) {
    EGifSetGifVersion(gif_, true);
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr), "screen");
    if (loop) {
        // The application block that browsers read as "repeat forever" (count 0).
        static const GifByteType netscape[] = "NETSCAPE2.0";
        static const GifByteType count[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
        Check(EGifPutExtensionBlock(gif_, 11, netscape), "loop");
        Check(EGifPutExtensionBlock(gif_, 3, count), "loop");
        Check(EGifPutExtensionTrailer(gif_), "loop");
    }
}

void GifFile::Add(const GifImage& image, int delayCs, int scale) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayCs < 0 ? 0 : delayCs > 65535 ? 65535 : delayCs;
    gcb.TransparentColor = image.transparent < 0 ? NO_TRANSPARENT_COLOR : image.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension), "timing");

    // The colour table has a power of two entries, at least two.
    int bits = 1;
    while ((1 << bits) < int(image.palette.size())) ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) throw std::runtime_error("out of memory for a colour table");
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        const std::uint32_t c = image.palette[i];
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    const int w = image.width * scale, h = image.height * scale;
    int result = EGifPutImageDesc(gif_, image.left * scale, image.top * scale, w, h, false, map);
    GifFreeMapObject(map);
    Check(result, "image");
    line_.resize(std::size_t(w));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.indices.data() + std::size_t(y) * image.width;
        const GifByteType* out = row;
        if (scale > 1) {
            for (int x = 0; x < image.width; ++x)
                std::memset(line_.data() + std::size_t(x) * scale, row[x], std::size_t(scale));
            out = line_.data();
        }
        for (int k = 0; k < scale; ++k)
            Check(EGifPutLine(gif_, const_cast<GifByteType*>(out), w), "pixels");
    }
}

void GifFile::Commit() {
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw std::runtime_error("writing " + path_ + " failed: " +
                                 (GifErrorString(error) ? GifErrorString(error) : "?"));
    if (std::rename(temp_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error("cannot move the GIF to " + path_ + ": " + std::strerror(errno));
    committed_ = true;
}

}  // namespace recorder
