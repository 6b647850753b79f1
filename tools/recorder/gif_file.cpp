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

// Used for the error message: "a.gif" gives ".", "/a.gif" gives "/" and "out/a.gif" gives "out".
std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// giflib compares the returned count with n, so a short write comes back as an error from the call
// that caused it.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int n) {
    return int(std::fwrite(bytes, 1, std::size_t(n), static_cast<std::FILE*>(gif->UserData)));
}

int WriteToMemory(GifFileType* gif, const GifByteType* bytes, int n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + n);
    return n;
}

// GifErrorString returns null for a code it does not know, and a null pointer must not be joined
// to a std::string.
const char* Reason(int error) {
    const char* text = GifErrorString(error);
    return text ? text : "unknown error";
}

}  // namespace

GifFile::GifFile(const std::string& path) : path_(path) {
    std::string name = path + ".XXXXXX";
    // mkstemp replaces the six X in place, so name holds the real file name afterwards. Lying
    // beside path, the file is on the same file system, which rename needs.
    int fd = mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error("cannot write in " + Folder(path) + ": " + std::strerror(errno));
    temp_ = name;
    // mkstemp makes the file private; the picture gets the usual permissions.
    mode_t mask = umask(0);
    // The mask can be read just by setting it, so this second call puts it back. A mask of 022
    // gives the file 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    int error = 0;
    if (file_) gif_ = EGifOpen(file_, WriteToFile, &error);
    // Reached when either fdopen or EGifOpen failed. A constructor that throws runs no destructor,
    // so everything is released here; once fdopen succeeds the stream owns fd, and closing both
    // would close it twice.
    if (!gif_) {
        if (file_)
            std::fclose(file_);
        else
            ::close(fd);
        std::remove(temp_.c_str());
        throw std::runtime_error(std::string("cannot start the GIF: ") + Reason(error));
    }
}

GifFile::~GifFile() {
    // giflib goes first because closing it still writes to file_. Commit sets both pointers to
    // null before it closes them, so nothing is closed twice after a failed Commit.
    if (gif_) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
    if (file_) std::fclose(file_);
    if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
}

void GifFile::Check(int result, const char* what) {
    // The stream's error flag stays set once a write failed, so a failure is noticed even when
    // giflib reports success. Add relies on this for its own fwrite and passes GIF_OK.
    if (result == GIF_OK && !std::ferror(file_)) return;
    const int error = gif_->Error;
    throw std::runtime_error("writing " + path_ + " failed (" + what +
                             "): " + (result == GIF_OK ? std::strerror(errno) : Reason(error)));
}

void GifFile::Begin(int width, int height, bool loop) {
    // Must precede the screen descriptor, which writes the version into the header; the loop and
    // timing extensions belong to the newer GIF version.
    EGifSetGifVersion(gif_, true);
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr), "screen");
    if (loop) {
        // The application block that browsers read as "repeat forever" (count 0).
        static const GifByteType netscape[] = "NETSCAPE2.0";
        static const GifByteType count[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
        // 11 bytes leave out the string's closing zero.
        Check(EGifPutExtensionBlock(gif_, 11, netscape), "loop");
        Check(EGifPutExtensionBlock(gif_, 3, count), "loop");
        Check(EGifPutExtensionTrailer(gif_), "loop");
    }
}

void GifFile::Add(const EncodedImage& image, int delayCs) {
    GraphicsControlBlock gcb{};
    // Each image stays on screen, which lets the next one store just the changed rectangle and
    // leave equal pixels transparent.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    // The field has 16 bits: a longer delay is cut to 65535, about 655 seconds.
    gcb.DelayTime = delayCs < 0 ? 0 : delayCs > 65535 ? 65535 : delayCs;
    gcb.TransparentColor = image.transparent < 0 ? NO_TRANSPARENT_COLOR : image.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension), "timing");
    // The image block as giflib made it, through the same output.
    if (std::fwrite(image.bytes.data(), 1, image.bytes.size(), file_) != image.bytes.size())
        Check(GIF_OK, "pixels");
}

EncodedImage GifFile::Encode(const GifImage& image, int scale, int width, int height) {
    EncodedImage encoded;
    encoded.transparent = image.transparent;
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToMemory, &error);
    if (!gif) throw std::runtime_error(std::string("cannot start giflib: ") + Reason(error));
    // The reason is copied first, since EGifCloseFile frees gif.
    auto fail = [&](const char* what) {
        const std::string reason = Reason(gif->Error);
        EGifCloseFile(gif, &error);
        throw std::runtime_error(std::string("encoding ") + what + " failed: " + reason);
    };
    // A screen of the animation's size, so that giflib checks the image against it; only the
    // image block that follows is kept.
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) != GIF_OK) fail("the screen");
    // Header and screen descriptor lie before start and are dropped, as Begin writes them once for
    // the whole file.
    const std::size_t start = out.size();

    // The colour table has a power of two entries, at least two.
    int bits = 1;
    while ((1 << bits) < int(image.palette.size())) ++bits;
    // Five colours give bits = 3 and eight entries, one colour gives two. giflib refuses a count
    // that is no power of two.
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) fail("a colour table");
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        const std::uint32_t c = image.palette[i];
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    const int w = image.width * scale, h = image.height * scale;
    const int result =
        EGifPutImageDesc(gif, image.left * scale, image.top * scale, w, h, false, map);
    // giflib has made its own copy of the table, so this one is freed before the result is tested
    // and no path leaks it.
    GifFreeMapObject(map);
    if (result != GIF_OK) fail("an image");
    std::vector<GifByteType> line(std::size_t(w) + 1);
    // At scale 3 the indices 5 7 become 5 5 5 7 7 7, and that line is put three times.
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.indices.data() + std::size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x)
            std::memset(line.data() + std::size_t(x) * scale, row[x], std::size_t(scale));
        for (int k = 0; k < scale; ++k)
            if (EGifPutLine(gif, line.data(), w) != GIF_OK) fail("the pixels");
    }
    // Taken before closing, which appends the trailer byte that ends a GIF; inside the file it
    // would stop the animation there. The compressed data is already flushed with the last pixel.
    const std::size_t end = out.size();
    EGifCloseFile(gif, &error);
    encoded.bytes.assign(out.begin() + std::ptrdiff_t(start), out.begin() + std::ptrdiff_t(end));
    return encoded;
}

void GifFile::Commit() {
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw std::runtime_error("writing " + path_ + " failed: " + Reason(error));
    std::FILE* file = file_;
    file_ = nullptr;
    // Buffered bytes may reach the disk just now, so a full disk can show up here. It has to be
    // known before the rename replaces a file already at path_.
    if (std::fclose(file) != 0)
        throw std::runtime_error("writing " + path_ + " failed: " + std::strerror(errno));
    if (std::rename(temp_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error("cannot move the GIF to " + path_ + ": " + std::strerror(errno));
    // Set last: after a throw further up, the destructor still removes the temporary file.
    committed_ = true;
}

}  // namespace recorder
