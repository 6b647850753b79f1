// BMP files in and out of a picture's bitmap, through Qt's BMP codec with size limits checked
// before any pixel is decoded.
#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

#include "platform/file_access.h"

namespace {

constexpr int kMaxSide = 16384;
constexpr long long kMaxArea = 16LL * 1024 * 1024;  // 4096 × 4096: far above any page
constexpr int kDecodeLimitMb = 128;  // a 16-Mpixel picture at 32 bits per pixel, twice

std::uint32_t Le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

// Whether the file holds all the pixel data its header announces. Qt's codec fills a short
// file's missing rows silently, and a cut file is a damaged picture.
bool PixelDataComplete(QFile& file) {
    const QByteArray h = file.peek(54);
    if (h.size() < 26 || h[0] != 'B' || h[1] != 'M') return true;  // the codec decides
    const qint64 offset = Le(h, 10, 4);
    const std::uint32_t headerSize = Le(h, 14, 4);
    qint64 width, height, bits, compression = 0, imageSize = 0;
    if (headerSize == 12) {  // the old OS/2 header
        width = Le(h, 18, 2), height = Le(h, 20, 2), bits = Le(h, 24, 2);
    } else {
        if (h.size() < 38) return false;  // a Windows info header cut short
        width = std::int32_t(Le(h, 18, 4)), height = std::llabs(std::int32_t(Le(h, 22, 4)));
        bits = Le(h, 28, 2), compression = Le(h, 30, 4), imageSize = Le(h, 34, 4);
    }
    if (width <= 0 || width > kMaxSide || height > kMaxSide) return true;  // refused by its size
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    const qint64 needed = uncompressed ? (width * bits + 31) / 32 * 4 * height : imageSize;
    return width <= 0 || file.size() >= offset + needed;
}

[[noreturn]] void CannotRead(const String& fileName) {
    throw EInvalidGraphic("Не могу прочитать рисунок из файла\n" + fileName);
}

[[noreturn]] void CannotWrite(const String& fileName) {
    throw EInvalidGraphic("Не могу записать рисунок в файл\n" + fileName);
}

}  // namespace

void TPicture::LoadFromFile(const String& fileName) {
    // Opened by the name's own bytes (a folder's name need not be UTF-8), a regular file only.
    const int fd = OpenRegularFileDescriptor(fileName);
    if (fd < 0) CannotRead(fileName);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        CannotRead(fileName);
    }
    if (!PixelDataComplete(file)) CannotRead(fileName);
    QImageReader::setAllocationLimit(kDecodeLimitMb);
    // Always the BMP codec, whatever the name or the first bytes say: other formats are refused.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The size from the header alone; a top-down file reports a negative height.
    const QSize header = reader.size();
    const long long width = header.width(), height = std::llabs(header.height());
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxArea)
        CannotRead(fileName);
    QImage image;
    if (!reader.read(&image) || image.width() != width || image.height() != height)
        CannotRead(fileName);
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) CannotRead(fileName);

    bitmap_.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t* to = bitmap_.Bits() + std::size_t(y) * std::size_t(bitmap_.Stride());
        for (int x = 0; x < image.width(); ++x) to[x] = from[x] | 0xFF000000u;
    }
    bitmap_.MarkDirty({0, 0, bitmap_.Width(), bitmap_.Height()});
    if (OnChange) OnChange();
}

void TPicture::SaveToFile(const String& fileName) const {
    if (bitmap_.Empty()) CannotWrite(fileName);
    const QImage view(reinterpret_cast<const uchar*>(bitmap_.Bits()), bitmap_.Width(),
                      bitmap_.Height(), qsizetype(bitmap_.Stride()) * 4, QImage::Format_RGB32);
    const QImage rgb = view.convertToFormat(QImage::Format_RGB888);
    // Encoded in memory, then written by the one writer of replaced files.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (rgb.isNull() || !writer.write(rgb) ||
        !ReplaceFileContents(fileName, std::string(bytes.constData(), std::size_t(bytes.size()))))
        CannotWrite(fileName);
}
