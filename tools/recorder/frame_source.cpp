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

const PixelView* FrameSource::Look(bool& unchanged, Box& within) {
    layers_.clear();
    dirty_.clear();
    const PixelView* whole = image_.empty() ? MainWindow() : Named();
    unchanged = whole && layers_ == lastLayers_;
    if (whole) {
        within = Changed(whole->width, whole->height);
        // Another size or colour of the window: anything may differ.
        if (whole->width != lastWidth_ || whole->height != lastHeight_ ||
            background_ != lastBackground_) {
            unchanged = false;
            within = {0, 0, whole->width - 1, whole->height - 1};
        }
        lastWidth_ = whole->width;
        lastHeight_ = whole->height;
        lastBackground_ = background_;
    }
    std::swap(layers_, lastLayers_);
    if (!whole) {
        lastLayers_.clear();
        return nullptr;
    }
    if (crop_.width <= 0) return whole;
    // Into the cut's own coordinates.
    const int dx = std::max(0, crop_.x), dy = std::max(0, crop_.y);
    within = {within.x0 - dx, within.y0 - dy, within.x1 - dx, within.y1 - dy};
    return Cut(*whole);
}

Box FrameSource::Changed(int width, int height) {
    const Box all{0, 0, width - 1, height - 1};
    // Another set of images, or one moved or given another bitmap: anything may differ.
    if (layers_.size() != lastLayers_.size()) return all;
    Box changed;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Layer& now = layers_[i];
        if (!now.SamePlace(lastLayers_[i])) return all;
        const TRect& d = dirty_[i];
        if (d.Left >= d.Right || d.Top >= d.Bottom) {
            // A change that says nothing of where it is: the whole image.
            if (now.version != lastLayers_[i].version) return all;
            continue;
        }
        const Box box{now.left + std::max(d.Left, 0), now.top + std::max(d.Top, 0),
                      now.left + std::min(d.Right, now.width) - 1,
                      now.top + std::min(d.Bottom, now.height) - 1};
        if (!box.Empty()) changed = changed.Empty() ? box : changed.Union(box);
    }
    return {std::max(changed.x0, 0), std::max(changed.y0, 0), std::min(changed.x1, all.x1),
            std::min(changed.y1, all.y1)};
}

const PixelView* FrameSource::MainWindow() {
    TForm* form = Application->MainForm();
    if (!form || !form->Showing()) return nullptr;
    background_ = form->Color;
    const int w = form->ClientWidth, h = form->ClientHeight;
    std::vector<const TImage*> shown;
    for (const auto& control : form->Controls()) {
        const auto* image = dynamic_cast<const TImage*>(control.get());
        if (image && Shows(image)) {
            shown.push_back(image);
            TBitmap* b = image->Picture->Bitmap;
            dirty_.push_back(b->TakeDirty());
            layers_.push_back({image, b, b->Version(), image->Left, image->Top, image->Width,
                               image->Height, b->Width(), b->Height()});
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
    TBitmap* b = image->Picture->Bitmap;
    dirty_.push_back(b->TakeDirty());
    layers_.push_back(
        {image, b, b->Version(), 0, 0, image->Width, image->Height, b->Width(), b->Height()});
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
