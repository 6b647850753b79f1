// An animated GIF written with giflib into a temporary file beside its final name: Commit
// renames it into place, and a file that is not committed is removed, so a failed recording
// never leaves a half-written picture behind. giflib encodes each image into memory first (so
// that frames can be encoded in parallel); the file takes the image blocks in order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct GifFileType;

namespace recorder {

// One image of the animation: a rectangle of palette indices with its own colour table.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    std::vector<std::uint8_t> indices;   // width × height, row by row
    int transparent = -1;                // index that keeps the pixel below, or -1
};

// An image as giflib encodes it: descriptor, colour table and compressed pixels.
struct EncodedImage {
    std::vector<std::uint8_t> bytes;
    int transparent = -1;
};

class GifFile {
public:
    // Creates the temporary file beside path; throws std::runtime_error naming the folder when
    // it cannot be created (the output cannot be written there).
    explicit GifFile(const std::string& path);
    ~GifFile();  // removes the temporary file unless committed
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    // The logical screen, once, before the first image; loop adds the repeat-forever block.
    void Begin(int width, int height, bool loop);
    // Appends an image shown for delayCs hundredths of a second; what it leaves transparent
    // shows the images before it.
    void Add(const EncodedImage& image, int delayCs);
    // Finishes the file and moves it to its name.
    void Commit();

    // giflib's encoding of image, enlarged scale times (nearest neighbour), for a screen of
    // width × height. Touches no file: frames are encoded on several threads at once.
    static EncodedImage Encode(const GifImage& image, int scale, int width, int height);

private:
    void Check(int giflibResult, const char* what);
    std::string path_, temp_;
    std::FILE* file_ = nullptr;
    GifFileType* gif_ = nullptr;
    bool committed_ = false;
};

}  // namespace recorder
