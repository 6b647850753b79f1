// Turns looks at the shown picture into the frames of an animation: a new frame whenever the
// picture differs from the last one, shown for the virtual time that passed until the next
// change (plus the step waits in between), as the runs of pixels that changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "animation_file.h"

namespace recorder {

class FrameRecorder {
public:
    // No frame is shown shorter than this: a picture that the program shows for less is merged
    // into the next one, which gets its time (viewers stretch shorter frames).
    static constexpr std::uint64_t kShortestFrameMs = 20;

    explicit FrameRecorder(AnimationFile& out) : out_(out) {}

    // What is shown at virtual time clock (ms): view, or nothing (nullptr; that time is left
    // out). unchanged tells that the picture is known to be the one of the previous look.
    // The first view fixes the animation's size; later views of another size are cut or
    // padded with white to it. within, when given, holds every pixel that may have changed
    // since the previous look (the rest is known to be as it was).
    void Look(std::uint32_t clock, const PixelView* view, bool unchanged = false,
              const Box* within = nullptr);
    // A wait for the student: the frame on show, if any, stays ms longer.
    void Hold(std::uint32_t ms);
    // Writes the last frame; false when nothing was ever shown (nothing is written then).
    bool Finish(std::uint32_t clock);

    int Frames() const { return frames_; }  // frames written, each one change of the picture
    // Time shown so far, in ms, of the frames written and the one on show.
    std::uint64_t ShownMs() const { return shownMs_ + pendingMs_; }

private:
    void Write();  // the picture shown until now, as the next frame
    const PixelView& Fit(const PixelView& view);

    AnimationFile& out_;
    bool started_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> shown_;  // the picture last seen, width_ × height_
    std::vector<std::uint32_t> base_;   // what the frames written so far leave on screen
    Box dirty_;                         // where shown_ changed since the last frame written
    int changes_ = 0;                   // how many changes dirty_ holds
    std::vector<Run> runs_;             // where shown_ differs from base_, while changes_ is 1
    std::vector<Run> found_;            // what the latest look found changed
    std::vector<std::uint32_t> fitted_;
    PixelView fittedView_;
    std::uint64_t pendingMs_ = 0;  // how long shown_ has been on screen; written at its change
    std::optional<Frame> last_;    // the frame written last, held back for what may join it
    std::uint64_t shownMs_ = 0;
    bool lastShown_ = false;
    std::uint32_t lastClock_ = 0;
    int frames_ = 0;
};

}  // namespace recorder
