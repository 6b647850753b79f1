// Turns looks at the shown picture into the frames of an animated GIF: a new frame whenever the
// picture differs from the last one, shown for the virtual time that passed until the next
// change (plus the step waits in between), stored as the rectangle that changed with exact
// colour tables.
#pragma once

#include <cstdint>
#include <vector>

#include "gif_file.h"

namespace recorder {

// Pixels as the canvas keeps them (0xFFRRGGBB), stride pixels per row.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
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

    // The images of one frame: the rectangle (x, y, w, h) of view, in bands of at most 256
    // colours each, one of them (index 0) transparent where the pixel equals below's; without
    // below every pixel is stored.
    static std::vector<GifImage> Encode(const PixelView& view, const std::uint32_t* below, int x,
                                        int y, int w, int h);

private:
    void Write();
    const PixelView& Fit(const PixelView& view);

    GifFile& out_;
    int scale_;
    bool loop_;
    bool started_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> shown_;  // the last frame's pixels, width_ × height_
    std::vector<std::uint32_t> fitted_;
    PixelView fittedView_;
    std::vector<GifImage> pending_;  // the last frame, written once its time is known
    std::uint64_t pendingMs_ = 0;
    bool lastShown_ = false;
    std::uint32_t lastClock_ = 0;
    std::uint64_t totalMs_ = 0, totalCs_ = 0;
    int debtCs_ = 0;  // hundredths shown beyond the frames' own times, to be taken back
    int frames_ = 0, images_ = 0;
};

}  // namespace recorder
