// What the recording looks at in the running program: the main window's client area with its
// visible images, or one image by name, optionally cut to a rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame_recorder.h"
#include "platform/vcl_types.h"

class TImage;

namespace recorder {

struct CropRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class FrameSource {
public:
    // image empty: the main window; crop with a width of 0: the whole picture.
    FrameSource(const std::string& image, CropRect crop) : image_(image), crop_(crop) {}

    // The picture shown now, or nullptr when nothing is shown (every image of the main window
    // hidden or empty; the named image hidden, empty or its window closed). unchanged is set
    // when no bitmap shown changed since the previous call. within is set to hold every pixel
    // of the picture that may have changed since that call: the source is the display of the
    // images it looks at, and takes their bitmaps' changed areas.
    const PixelView* Look(bool& unchanged, Box& within);
    // Set when the named image does not exist or the crop misses the picture.
    const std::string& Problem() const { return problem_; }

private:
    // An image shown: where, how large, and its bitmap with its size and version.
    struct Layer {
        const TImage* image;
        const void* bitmap;
        std::uint64_t version;
        int left, top, width, height, bitmapWidth, bitmapHeight;
        bool operator==(const Layer&) const = default;
        bool SamePlace(const Layer& o) const {
            return image == o.image && bitmap == o.bitmap && left == o.left && top == o.top &&
                   width == o.width && height == o.height && bitmapWidth == o.bitmapWidth &&
                   bitmapHeight == o.bitmapHeight;
        }
    };
    // The part of whole's area in which the bitmaps shown changed since the previous look.
    Box Changed(int width, int height);
    const PixelView* MainWindow();
    const PixelView* Named();
    const PixelView* Cut(const PixelView& whole);

    std::string image_;
    CropRect crop_;
    std::string problem_;
    std::vector<Layer> layers_, lastLayers_;
    std::vector<TRect> dirty_;  // each layer's changed area, taken from its bitmap
    // The window's colour under the images and the picture's size, now and at the last look.
    TColor background_ = clNone, lastBackground_ = clNone;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<std::uint32_t> composed_;
    PixelView view_, cut_;
};

}  // namespace recorder
