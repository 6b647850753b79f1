// The frame source: reads the program's windows and images the way the real window shows them.
#include "frame_source.h"

#include <algorithm>
#include <cstring>

#include "platform/headless_driver.h"
#include "platform/vcl.h"

namespace recorder {

namespace {

// The visible part of an image: its own rectangle, no more than its bitmap.
bool Shows(const TImage* image) {
    return image->Visible && !image->Picture->Empty() && image->Width > 0 && image->Height > 0;
}

}  // namespace

const PixelView* FrameSource::Look(bool& unchanged) {
    layers_.clear();
    const PixelView* whole = image_.empty() ? MainWindow() : Named();
    unchanged = whole && layers_ == lastLayers_;
    std::swap(layers_, lastLayers_);
    if (!whole) {
        lastLayers_.clear();
        return nullptr;
    }
    return crop_.width > 0 ? Cut(*whole) : whole;
}

const PixelView* FrameSource::MainWindow() {
    TForm* form = Application->MainForm();
    if (!form || !form->Showing()) return nullptr;
    const int w = form->ClientWidth, h = form->ClientHeight;
    std::vector<const TImage*> shown;
    for (const auto& control : form->Controls()) {
        const auto* image = dynamic_cast<const TImage*>(control.get());
        if (image && Shows(image)) {
            shown.push_back(image);
            const TBitmap* b = image->Picture->Bitmap;
            layers_.push_back(
                {image, b, b->Version(), image->Left, image->Top, image->Width, image->Height});
        }
    }
    if (shown.empty() || w <= 0 || h <= 0) return nullptr;
    // One image over the whole client area (the lessons' case) is looked at in place.
    const TImage* top = shown.back();
    const TBitmap* b = top->Picture->Bitmap;
    if (top->Left == 0 && top->Top == 0 && top->Width >= w && top->Height >= h && b->Width() >= w &&
        b->Height() >= h) {
        view_ = {b->Bits(), w, h, b->Stride()};
        return &view_;
    }
    // Otherwise the window's colour with each image at its place, later ones above.
    const std::uint32_t background = TBitmap(1, 1, form->Color).Bits()[0];
    composed_.assign(std::size_t(w) * h, background);
    for (const TImage* image : shown) {
        const TBitmap* bm = image->Picture->Bitmap;
        const int x0 = std::max(0, image->Left), y0 = std::max(0, image->Top);
        const int x1 = std::min({w, image->Left + image->Width, image->Left + bm->Width()});
        const int y1 = std::min({h, image->Top + image->Height, image->Top + bm->Height()});
        for (int y = y0; y < y1 && x0 < x1; ++y)
            std::memcpy(
                composed_.data() + std::size_t(y) * w + x0,
                bm->Bits() + std::size_t(y - image->Top) * bm->Stride() + (x0 - image->Left),
                std::size_t(x1 - x0) * 4);
    }
    view_ = {composed_.data(), w, h, w};
    return &view_;
}

const PixelView* FrameSource::Named() {
    auto* image = dynamic_cast<const TImage*>(headless::Driver::Instance().Find(image_));
    if (!image) {
        if (problem_.empty()) problem_ = "no image named " + image_;
        return nullptr;
    }
    if (!Shows(image) || !image->Owner || !image->Owner->Showing()) return nullptr;
    const TBitmap* b = image->Picture->Bitmap;
    layers_.push_back({image, b, b->Version(), 0, 0, image->Width, image->Height});
    view_ = {b->Bits(), std::min(b->Width(), image->Width), std::min(b->Height(), image->Height),
             b->Stride()};
    return &view_;
}

const PixelView* FrameSource::Cut(const PixelView& whole) {
    const int x0 = std::max(0, crop_.x), y0 = std::max(0, crop_.y);
    const int x1 = std::min(whole.width, crop_.x + crop_.width);
    const int y1 = std::min(whole.height, crop_.y + crop_.height);
    if (x0 >= x1 || y0 >= y1) {
        if (problem_.empty())
            problem_ = "the crop rectangle lies outside the " + std::to_string(whole.width) +
                       " × " + std::to_string(whole.height) + " picture";
        return nullptr;
    }
    cut_ = {whole.pixels + std::size_t(y0) * whole.stride + x0, x1 - x0, y1 - y0, whole.stride};
    return &cut_;
}

}  // namespace recorder
