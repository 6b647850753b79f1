// The frame recorder: change detection against the last frame, exact colour tables in bands of
// at most 256 colours, and frame times carried over in the format's hundredths of a second.
#include "frame_recorder.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {

constexpr int kMaxColours = 256;
// A frame that needs several images shows each for at least this long, since browsers stretch
// shorter delays to 100 ms; what that adds to the frame is taken back from the next frames
// that last longer.
constexpr int kBandDelayCs = 2;

// Colour to palette index for one image: open addressing over 24-bit colours.
class ColourIndex {
public:
    ColourIndex() : keys_(kSlots, kEmpty), values_(kSlots) {}
    void Clear() {
        std::fill(keys_.begin(), keys_.end(), kEmpty);
        lastKey_ = kEmpty;
    }
    // The index of c in palette, adding it when there is room; -1 when the palette is full.
    int Find(std::uint32_t c, std::vector<std::uint32_t>& palette) {
        c &= 0xFFFFFFu;
        if (c == lastKey_) return lastValue_;
        std::size_t slot = (c * 2654435761u) >> (32 - kBits);
        while (keys_[slot] != kEmpty && keys_[slot] != c) slot = (slot + 1) & (kSlots - 1);
        if (keys_[slot] == kEmpty) {
            if (int(palette.size()) >= kMaxColours) return -1;
            keys_[slot] = c;
            values_[slot] = std::uint8_t(palette.size());
            palette.push_back(c);
        }
        lastKey_ = c;
        lastValue_ = values_[slot];
        return lastValue_;
    }

private:
    static constexpr int kBits = 10;
    static constexpr std::size_t kSlots = std::size_t(1) << kBits;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint8_t> values_;
    std::uint32_t lastKey_ = kEmpty;
    int lastValue_ = 0;
};

// Builds the images of one frame band by band.
class BandMaker {
public:
    BandMaker(const PixelView& view, const std::uint32_t* below, int belowStride)
        : view_(view), below_(below), belowStride_(belowStride) {}

    std::vector<GifImage> Make(int x, int y, int w, int h) {
        Start(x, y, w);
        for (int row = y; row < y + h; ++row) {
            const std::size_t colours = band_.palette.size(), used = band_.indices.size();
            if (AddRun(row, x, w)) {
                ++band_.height;
                continue;
            }
            // Too many colours: the band ends above this row, which starts the next one.
            band_.palette.resize(colours);
            band_.indices.resize(used);
            if (band_.height > 0) {
                Close();
                Start(x, row, w);
                if (AddRun(row, x, w)) {
                    band_.height = 1;
                    continue;
                }
            }
            SplitRow(row, x, w);
            Start(x, row + 1, w);
        }
        if (band_.height > 0) Close();
        return std::move(images_);
    }

private:
    void Start(int x, int y, int w) {
        band_ = GifImage{};
        band_.left = x;
        band_.top = y;
        band_.width = w;
        band_.height = 0;
        if (below_) {
            band_.transparent = 0;
            band_.palette.push_back(0);
        }
        map_.Clear();
    }
    void Close() { images_.push_back(std::move(band_)); }

    int IndexAt(int x, int y) {
        const std::uint32_t p = view_.pixels[std::size_t(y) * view_.stride + x];
        if (below_ && p == below_[std::size_t(y) * belowStride_ + x]) return 0;
        return map_.Find(p, band_.palette);
    }
    // Appends the pixels x .. x + w − 1 of row; false when they overflow the colour table.
    bool AddRun(int row, int x, int w) {
        for (int i = x; i < x + w; ++i) {
            const int index = IndexAt(i, row);
            if (index < 0) return false;
            band_.indices.push_back(std::uint8_t(index));
        }
        return true;
    }
    // A row with more colours than one table holds: pieces of it, one image each.
    void SplitRow(int row, int x, int w) {
        int from = x;
        Start(from, row, 0);
        band_.height = 1;
        for (int i = x; i < x + w; ++i) {
            int index = IndexAt(i, row);
            if (index < 0) {
                Close();
                Start(i, row, 0);
                band_.height = 1;
                index = IndexAt(i, row);
            }
            band_.indices.push_back(std::uint8_t(index));
            ++band_.width;
        }
        Close();
    }

    const PixelView& view_;
    const std::uint32_t* below_;
    int belowStride_;
    ColourIndex map_;
    GifImage band_;
    std::vector<GifImage> images_;
};

// The bounding box of the pixels where view and shown differ; false when none do.
bool Changed(const PixelView& v, const std::uint32_t* shown, int& x0, int& y0, int& x1, int& y1) {
    x0 = v.width, y0 = v.height, x1 = -1, y1 = -1;
    for (int y = 0; y < v.height; ++y) {
        const std::uint32_t* a = v.pixels + std::size_t(y) * v.stride;
        const std::uint32_t* b = shown + std::size_t(y) * v.width;
        if (std::memcmp(a, b, std::size_t(v.width) * 4) == 0) continue;
        if (y0 > y) y0 = y;
        y1 = y;
        int left = 0, right = v.width - 1;
        while (a[left] == b[left]) ++left;
        while (a[right] == b[right]) --right;
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
    }
    return y1 >= 0;
}

}  // namespace

std::vector<GifImage> FrameRecorder::Encode(const PixelView& view, const std::uint32_t* below,
                                            int x, int y, int w, int h) {
    return BandMaker(view, below, view.width).Make(x, y, w, h);
}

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
        out_.Begin(width_ * scale_, height_ * scale_, loop_);
        pending_ = Encode(*seen, nullptr, 0, 0, width_, height_);
        pendingMs_ = 0;
        return;
    }
    if (unchanged) return;
    const PixelView& view = Fit(*seen);
    int x0, y0, x1, y1;
    if (!Changed(view, shown_.data(), x0, y0, x1, y1)) return;
    Write();
    // The new frame is stored against the last one, which the decoder keeps below it.
    pending_ = BandMaker(view, shown_.data(), width_).Make(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        std::memcpy(shown_.data() + std::size_t(y) * width_ + x0,
                    view.pixels + std::size_t(y) * view.stride + x0, std::size_t(x1 - x0 + 1) * 4);
    pendingMs_ = 0;
}

void FrameRecorder::Hold(std::uint32_t ms) {
    if (lastShown_) pendingMs_ += ms;
}

void FrameRecorder::Write() {
    // Times add up in milliseconds; each frame gets what its end rounds to, less what the
    // frames before it got, so rounding never piles up.
    totalMs_ += pendingMs_;
    const std::uint64_t endCs = (totalMs_ + 5) / 10;
    int delay = int(endCs - totalCs_);
    totalCs_ = endCs;
    // Time lent to the images of an earlier frame comes back from frames that can spare it.
    const int pay = std::min(debtCs_, std::max(0, delay - kBandDelayCs));
    delay -= pay;
    debtCs_ -= pay;
    const int n = int(pending_.size());
    for (int i = 0; i < n; ++i) {
        int d = delay;
        if (n > 1) {
            // Every image of a frame in several images is shown at least kBandDelayCs (when the
            // frame lasts that long at all), the last one what is left.
            const int rest = delay - kBandDelayCs * i;
            d = i + 1 < n ? kBandDelayCs : std::max(rest, std::min(delay, kBandDelayCs));
            if (d > rest) debtCs_ += d - std::max(rest, 0);
        }
        out_.Add(pending_[std::size_t(i)], d, scale_);
        ++images_;
    }
    ++frames_;
    pending_.clear();
}

bool FrameRecorder::Finish(std::uint32_t clock) {
    if (lastShown_) pendingMs_ += std::uint32_t(clock - lastClock_);
    lastShown_ = false;
    if (!started_) return false;
    Write();
    return true;
}

}  // namespace recorder
