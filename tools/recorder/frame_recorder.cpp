// The frame recorder: change detection against the last frame, and the frames' times.
#include "frame_recorder.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {

// Shrinks box (x0, y0, x1, y1 inclusive) to the pixels where a and b differ inside it; false
// when none do.
bool Differs(const std::uint32_t* a, int aStride, const std::uint32_t* b, int bStride, Box& box) {
    Box found{box.x1 + 1, box.y1 + 1, box.x0 - 1, box.y0 - 1};
    const std::size_t n = std::size_t(box.x1 - box.x0 + 1);
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::uint32_t* p = a + std::size_t(y) * aStride;
        const std::uint32_t* q = b + std::size_t(y) * bStride;
        if (std::memcmp(p + box.x0, q + box.x0, n * 4) == 0) continue;
        found.y0 = std::min(found.y0, y);
        found.y1 = y;
        int left = box.x0, right = box.x1;
        while (p[left] == q[left]) ++left;
        while (p[right] == q[right]) --right;
        found.x0 = std::min(found.x0, left);
        found.x1 = std::max(found.x1, right);
    }
    if (found.y1 < found.y0) return false;
    box = found;
    return true;
}

}  // namespace

const PixelView& FrameRecorder::Fit(const PixelView& view) {
    if (view.width == width_ && view.height == height_) return view;
    fitted_.assign(std::size_t(width_) * height_, 0xFFFFFFFFu);
    const int w = std::min(width_, view.width), h = std::min(height_, view.height);
    for (int y = 0; y < h; ++y)
        std::memcpy(fitted_.data() + std::size_t(y) * width_,
                    view.pixels + std::size_t(y) * view.stride, std::size_t(w) * 4);
    fittedView_ = {fitted_.data(), width_, height_, width_};
    return fittedView_;
}

void FrameRecorder::Look(std::uint32_t clock, const PixelView* seen, bool unchanged) {
    if (lastShown_) pendingMs_ += std::uint32_t(clock - lastClock_);
    lastClock_ = clock;
    lastShown_ = seen != nullptr;
    if (!seen) return;
    if (!started_) {
        started_ = true;
        width_ = seen->width;
        height_ = seen->height;
        shown_.resize(std::size_t(width_) * height_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(shown_.data() + std::size_t(y) * width_,
                        seen->pixels + std::size_t(y) * seen->stride, std::size_t(width_) * 4);
        out_.Begin(width_, height_);
        dirty_ = {0, 0, width_ - 1, height_ - 1};
        changes_ = 1;
        pendingMs_ = 0;
        return;
    }
    if (unchanged) return;
    const PixelView& view = Fit(*seen);
    Box box{0, 0, width_ - 1, height_ - 1};
    if (!Differs(view.pixels, view.stride, shown_.data(), width_, box)) return;
    // A picture shown too short a time is no frame of its own: the next one replaces it and
    // takes over its time.
    if (pendingMs_ >= kShortestFrameMs) Write();
    for (int y = box.y0; y <= box.y1; ++y)
        std::memcpy(shown_.data() + std::size_t(y) * width_ + box.x0,
                    view.pixels + std::size_t(y) * view.stride + box.x0,
                    std::size_t(box.Width()) * 4);
    dirty_ = dirty_.Empty() ? box : dirty_.Union(box);
    ++changes_;
}

void FrameRecorder::Hold(std::uint32_t ms) {
    if (lastShown_) pendingMs_ += ms;
}

void FrameRecorder::Write() {
    // The part that takes the viewer from what it shows to the picture shown now: the whole
    // picture first, later the rectangle that differs, with the pixels below it.
    Frame frame;
    frame.box = {0, 0, width_ - 1, height_ - 1};
    const bool first = base_.empty();
    if (first) {
        base_ = shown_;
    } else {
        // One change since the last frame is its own tight box; after several, parts may
        // have gone back to what the viewer shows.
        frame.box = dirty_;
        if (changes_ > 1 && !Differs(shown_.data(), width_, base_.data(), width_, frame.box))
            frame.box = {0, 0, 0, 0};
    }
    const Box& box = frame.box;
    const int w = box.Width(), h = box.Height();
    frame.now.reserve(std::size_t(w) * h);
    if (!first) frame.below.reserve(frame.now.capacity());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* shown = shown_.data() + std::size_t(box.y0 + y) * width_ + box.x0;
        frame.now.insert(frame.now.end(), shown, shown + w);
        if (!first) {
            std::uint32_t* base = base_.data() + std::size_t(box.y0 + y) * width_ + box.x0;
            frame.below.insert(frame.below.end(), base, base + w);
            std::memcpy(base, shown, std::size_t(w) * 4);
        }
    }
    dirty_ = Box{};
    changes_ = 0;
    frame.ms = pendingMs_;
    shownMs_ += pendingMs_;
    pendingMs_ = 0;
    // The frame before goes to the file; this one waits for the end, which may add to it.
    if (last_) out_.Add(std::move(*last_));
    last_ = std::move(frame);
    ++frames_;
}

bool FrameRecorder::Finish(std::uint32_t clock) {
    if (lastShown_) pendingMs_ += std::uint32_t(clock - lastClock_);
    lastShown_ = false;
    if (!started_) return false;
    // A last picture shown too short a time gives its time to the frame before it.
    if (pendingMs_ >= kShortestFrameMs || !last_) {
        Write();
    } else {
        last_->ms += pendingMs_;
        shownMs_ += pendingMs_;
        pendingMs_ = 0;
    }
    out_.Add(std::move(*last_));
    last_.reset();
    return true;
}

}  // namespace recorder
