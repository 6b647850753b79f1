// The frame recorder: change detection against the last frame, and the frames' times.
#include "frame_recorder.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {

// The first x from x on, before end, at which rows p and q differ, or end.
int SameUntil(const std::uint32_t* p, const std::uint32_t* q, int x, int end) {
    for (; x + 8 <= end; x += 8) {
        std::uint32_t d = 0;
        for (int k = 0; k < 8; ++k) d |= p[x + k] ^ q[x + k];
        if (d) break;
    }
    while (x < end && p[x] == q[x]) ++x;
    return x;
}

// Appends to runs the runs of pixels inside box in which a and b differ, row by row; returns
// the rectangle around them (empty when none differ).
Box FindRuns(const std::uint32_t* a, int aStride, const std::uint32_t* b, int bStride,
             const Box& box, std::vector<Run>& runs) {
    Box found{box.x1 + 1, box.y1 + 1, box.x0 - 1, box.y0 - 1};
    const std::size_t n = std::size_t(box.Width());
    const int end = box.x1 + 1;
    for (int y = box.y0; y <= box.y1; ++y) {
        const std::uint32_t* p = a + std::size_t(y) * aStride;
        const std::uint32_t* q = b + std::size_t(y) * bStride;
        if (std::memcmp(p + box.x0, q + box.x0, n * 4) == 0) continue;
        found.y0 = std::min(found.y0, y);
        found.y1 = y;
        for (int x = SameUntil(p, q, box.x0, end); x < end; x = SameUntil(p, q, x, end)) {
            const int start = x;
            do ++x;
            while (x < end && p[x] != q[x]);
            runs.push_back({y, start, x - start});
            found.x0 = std::min(found.x0, start);
            found.x1 = std::max(found.x1, x - 1);
        }
    }
    return found;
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

void FrameRecorder::Look(std::uint32_t clock, const PixelView* seen, bool unchanged,
                         const Box* within) {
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
    // A view cut or padded to size is compared whole.
    if (within && &view == seen)
        box = {std::max(box.x0, within->x0), std::max(box.y0, within->y0),
               std::min(box.x1, within->x1), std::min(box.y1, within->y1)};
    if (box.Empty()) return;
    found_.clear();
    box = FindRuns(view.pixels, view.stride, shown_.data(), width_, box, found_);
    if (box.Empty()) return;
    // A picture shown too short a time is no frame of its own: the next one replaces it and
    // takes over its time.
    if (pendingMs_ >= kShortestFrameMs) Write();
    for (const Run& run : found_)
        std::memcpy(shown_.data() + std::size_t(run.y) * width_ + run.x,
                    view.pixels + std::size_t(run.y) * view.stride + run.x,
                    std::size_t(run.n) * 4);
    // Right after a frame, shown_ was what the viewer shows: these runs are the next frame's.
    if (changes_ == 0) std::swap(runs_, found_);
    dirty_ = dirty_.Empty() ? box : dirty_.Union(box);
    ++changes_;
}

void FrameRecorder::Hold(std::uint32_t ms) {
    if (lastShown_) pendingMs_ += ms;
}

void FrameRecorder::Write() {
    // The part that takes the viewer from what it shows to the picture shown now: the whole
    // picture first, later the runs of pixels that differ.
    Frame frame;
    if (base_.empty()) {
        frame.first = true;
        frame.box = {0, 0, width_ - 1, height_ - 1};
        frame.runs.reserve(std::size_t(height_));
        for (int y = 0; y < height_; ++y) frame.runs.push_back({y, 0, width_});
        frame.pixels = shown_;
        base_ = shown_;
    } else {
        // One change since the last frame brought its runs; after several, parts may have
        // gone back to what the viewer shows.
        Box box = dirty_;
        if (changes_ > 1) {
            runs_.clear();
            box = FindRuns(shown_.data(), width_, base_.data(), width_, dirty_, runs_);
        }
        frame.box = box.Empty() ? Box{0, 0, 0, 0} : box;
        std::size_t n = 0;
        for (const Run& run : runs_) n += std::size_t(run.n);
        frame.pixels.resize(n);
        std::uint32_t* to = frame.pixels.data();
        for (const Run& run : runs_) {
            const std::size_t at = std::size_t(run.y) * width_ + run.x;
            std::memcpy(to, shown_.data() + at, std::size_t(run.n) * 4);
            std::memcpy(base_.data() + at, to, std::size_t(run.n) * 4);
            to += run.n;
        }
        frame.runs.swap(runs_);
        runs_.clear();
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
