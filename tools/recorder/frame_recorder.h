// Turns looks at the shown picture into the frames of an animated GIF: a new frame whenever the
// picture differs from the last one, shown for the virtual time that passed until the next
// change (plus the step waits in between), stored as the rectangle that changed with exact
// colour tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <vector>

#include "gif_file.h"

namespace recorder {

// Pixels as the canvas keeps them (0xFFRRGGBB), stride pixels per row.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

// A rectangle by its first and last pixels; empty when x1 < x0.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    Box Union(const Box& b) const {
        return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
};

class FrameRecorder {
public:
    FrameRecorder(GifFile& out, int scale, bool loop) : out_(out), scale_(scale), loop_(loop) {}

    // What is shown at virtual time clock (ms): view, or nothing (nullptr; that time is left
    // out). unchanged tells that the picture is known to be the one of the previous look.
    // The first view fixes the animation's size; later views of another size are cut or
    // padded with white to it.
    void Look(std::uint32_t clock, const PixelView* view, bool unchanged = false);
    // A wait for the student: the frame on show, if any, stays ms longer.
    void Hold(std::uint32_t ms);
    // Writes the last frame; false when nothing was ever shown (nothing is written then).
    bool Finish(std::uint32_t clock);

    int Frames() const { return frames_; }  // frames written, each one change of the picture
    int Images() const { return images_; }  // GIF images written (a frame may need several)

    // The images of one frame: the rectangle (x, y, w, h) of view with exact colour tables,
    // index 0 transparent where the pixel equals below's (without below every pixel is
    // stored). More than 256 colours take several images, split by colour.
    static std::vector<GifImage> Encode(const PixelView& view, const std::uint32_t* below, int x,
                                        int y, int w, int h);

private:
    void Write();  // the picture shown until now, as the next frame
    void Drain();  // the oldest frame encoded into the file

    static constexpr int kFramesInFlight = 8;
    struct Queued {
        std::future<std::vector<EncodedImage>> images;
        std::uint64_t ms;
    };
    std::deque<Queued> queue_;
    const PixelView& Fit(const PixelView& view);

    GifFile& out_;
    int scale_;
    bool loop_;
    bool started_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> shown_;  // the picture last seen, width_ × height_
    std::vector<std::uint32_t> base_;   // what the frames written so far leave on screen
    Box dirty_;                         // where shown_ changed since the last frame written
    int changes_ = 0;                   // how many changes dirty_ holds
    std::vector<std::uint32_t> fitted_;
    PixelView fittedView_;
    std::uint64_t pendingMs_ = 0;  // how long shown_ has been on screen; written at its change
    bool lastShown_ = false;
    std::uint32_t lastClock_ = 0;
    std::uint64_t totalMs_ = 0, totalCs_ = 0;
    int debtCs_ = 0;  // hundredths shown beyond the frames' own times, to be taken back
    int frames_ = 0, images_ = 0;
};

}  // namespace recorder
