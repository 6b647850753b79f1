// An animation file being written: the frames of a recording go in one after another, each with
// the time it is shown, and the file takes its name only when it is complete. Each format (GIF,
// WebP, MP4) is one kind of it, chosen by the name's extension; the bytes go through the
// program's one file writer, so that an unfinished or failed recording leaves no file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_access.h"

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
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    Box Union(const Box& b) const {
        return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
};

// Pixels of one row that changed, side by side: x to x + n − 1 of row y.
struct Run {
    int y = 0, x = 0, n = 0;
};

// One frame: where the picture changed, as the runs of changed pixels (row by row, left to
// right) with their new colours one run after another, the rectangle around them (the whole
// picture for the first frame, which changes every pixel), and how long it is shown. Only what
// changed is carried: a frame costs what changed, not what its rectangle covers.
struct Frame {
    Box box;
    std::vector<Run> runs;
    std::vector<std::uint32_t> pixels;  // the runs' colours now
    bool first = false;                 // nothing was shown before it
    std::uint64_t ms = 0;
};

struct AnimationOptions {
    int scale = 1;                                    // each pixel becomes scale × scale
    bool loop = false;                                // play over and over
    std::uint64_t maxBytes = std::uint64_t(1) << 30;  // the file may grow so large, no larger
};

class AnimationFile {
public:
    // Opens the replacement of path; throws std::runtime_error when path cannot be written.
    AnimationFile(const std::string& path, const AnimationOptions& options);
    virtual ~AnimationFile() = default;  // an uncommitted file is abandoned with out_
    AnimationFile(const AnimationFile&) = delete;
    AnimationFile& operator=(const AnimationFile&) = delete;

    // The picture's size (before scaling), once, before the first frame.
    virtual void Begin(int width, int height) = 0;
    // The next frame; frames come in the order they are shown.
    virtual void Add(Frame frame) = 0;
    // Writes the rest and gives the file its name; throws std::runtime_error when either fails.
    void Commit();
    // Images written: one a frame, or more where the format needs several for one.
    int Images() const { return images_; }

protected:
    // Everything that is still held back, written out.
    virtual void Close() = 0;
    // Bytes of the file, in order; false (the failure kept for Commit) when they cannot be
    // written or the file would outgrow its limit.
    bool Put(const void* data, std::size_t size);
    // Throws the failure kept, if any; what names the part being written.
    void Check(bool ok, const std::string& what);

    const std::string path_;
    const AnimationOptions options_;
    int images_ = 0;

private:
    FileReplacement out_;
    std::uint64_t written_ = 0;
    bool tooLarge_ = false;
};

// The whole picture as a viewer sees it after the frames so far, enlarged scale times, on a
// white field of at least its size: for the formats that store whole pictures.
class ScaledPicture {
public:
    void Begin(int width, int height, int scale, int fieldWidth, int fieldHeight);
    void Paint(const Frame& frame);
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0, scale_ = 1;
};

// The file for path's extension: .gif, .webp or .mp4 (any case); throws std::runtime_error for
// another extension or a path that cannot be written.
std::unique_ptr<AnimationFile> OpenAnimationFile(const std::string& path,
                                                 const AnimationOptions& options);

}  // namespace recorder
