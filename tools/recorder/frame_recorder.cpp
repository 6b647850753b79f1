// The frame recorder: change detection against the last frame, exact colour tables (split by
// colour over several images where a frame has more than 256), and frame times carried over in
// the format's hundredths of a second.
#include "frame_recorder.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {

// A frame that needs several images shows each for at least this long, since browsers stretch
// shorter delays to 100 ms; what that adds to the frame is taken back from the next frames
// that last longer.
constexpr int kImageDelayCs = 2;

// Colours (24 bits) to numbers: open addressing, growing as colours come.
class ColourTable {
public:
    ColourTable() : keys_(kFirstSlots, kEmpty), values_(kFirstSlots) {}
    // The number kept for colour c, 0 for a colour new to the table.
    std::uint32_t& operator[](std::uint32_t c) {
        c &= 0xFFFFFFu;
        if (c == lastKey_) return *last_;
        std::size_t slot = Slot(c);
        if (keys_[slot] == kEmpty) {
            if (2 * (size_ + 1) > keys_.size()) {
                Grow();
                slot = Slot(c);
            }
            keys_[slot] = c;
            values_[slot] = 0;
            ++size_;
        }
        lastKey_ = c;
        last_ = &values_[slot];
        return *last_;
    }
    std::size_t Size() const { return size_; }
    template <class F>
    void ForEach(F f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != kEmpty) f(keys_[i], values_[i]);
    }

private:
    static constexpr int kFirstBits = 10;
    static constexpr std::size_t kFirstSlots = std::size_t(1) << kFirstBits;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // The high bits of a multiplicative hash: colours often differ in one channel only.
    std::size_t Slot(std::uint32_t c) const {
        std::size_t slot = std::uint32_t(c * 2654435761u) >> (32 - bits_);
        while (keys_[slot] != kEmpty && keys_[slot] != c) slot = (slot + 1) & (keys_.size() - 1);
        return slot;
    }
    void Grow() {
        std::vector<std::uint32_t> keys(keys_.size() * 2, kEmpty), values(keys_.size() * 2);
        ++bits_;
        std::swap(keys, keys_);
        std::swap(values, values_);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty) {
                const std::size_t slot = Slot(keys[i]);
                keys_[slot] = keys[i];
                values_[slot] = values[i];
            }
        lastKey_ = kEmpty;
    }
    std::vector<std::uint32_t> keys_, values_;
    int bits_ = kFirstBits;
    std::size_t size_ = 0;
    std::uint32_t lastKey_ = kEmpty;
    std::uint32_t* last_ = nullptr;
};

// Builds the images of one frame. A GIF image holds at most 256 colours; a frame with more is
// split by colour: the first image takes the 255 commonest colours, the next the following 255
// and so on, each leaving the others' pixels transparent, so the picture is exact once all are
// shown and nearly so (only rare shades missing) in between.
class FrameEncoder {
public:
    FrameEncoder(const PixelView& view, const std::uint32_t* below, int belowStride, Box rect)
        : view_(view), below_(below), belowStride_(belowStride), rect_(rect) {}

    std::vector<GifImage> Make() {
        // Pixels per colour, of the pixels that differ from below.
        ForChanged([&](int, int, std::uint32_t p) { ++table_[p]; });
        std::vector<std::pair<std::uint32_t, std::uint32_t>> colours;  // (count, colour)
        colours.reserve(table_.Size());
        table_.ForEach([&](std::uint32_t c, std::uint32_t n) { colours.push_back({n, c}); });
        std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        // One image: the colours, and a transparent index first where there is a picture below.
        const int first = below_ ? 1 : 0;
        if (int(colours.size()) + first <= 256) {
            GifImage image = Start(rect_, first);
            for (std::size_t i = 0; i < colours.size(); ++i) {
                image.palette.push_back(colours[i].second);
                table_[colours[i].second] = std::uint32_t(first + i);
            }
            Fill(image, [&](std::uint32_t p) { return int(table_[p]); });
            return {std::move(image)};
        }
        // Several images of 255 colours each, index 0 transparent in all of them.
        const int groups = int((colours.size() + 254) / 255);
        std::vector<Box> boxes(std::size_t(groups), Box{rect_.x1 + 1, rect_.y1 + 1, -1, -1});
        for (std::size_t i = 0; i < colours.size(); ++i)
            table_[colours[i].second] = std::uint32_t((i / 255) << 8 | (1 + i % 255));
        ForChanged([&](int x, int y, std::uint32_t p) {
            Box& b = boxes[table_[p] >> 8];
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        });
        std::vector<GifImage> images;
        for (int g = 0; g < groups; ++g) {
            // With nothing below, the first image covers everything: pixels of other groups
            // take its commonest colour until their own image comes.
            const bool cover = g == 0 && !below_;
            GifImage image = Start(cover ? rect_ : boxes[std::size_t(g)], 1);
            for (std::size_t i = std::size_t(g) * 255; i < colours.size() && i < (g + 1) * 255u;
                 ++i)
                image.palette.push_back(colours[i].second);
            const int other = cover ? 1 : 0;
            Fill(image, [&](std::uint32_t p) {
                const std::uint32_t code = table_[p];
                return int(code >> 8) == g ? int(code & 255) : other;
            });
            images.push_back(std::move(image));
        }
        return images;
    }

private:
    bool Unchanged(int x, int y) const {
        return below_ && view_.pixels[std::size_t(y) * view_.stride + x] ==
                             below_[std::size_t(y) * belowStride_ + x];
    }
    template <class F>
    void ForChanged(F f) {
        for (int y = rect_.y0; y <= rect_.y1; ++y) {
            const std::uint32_t* row = view_.pixels + std::size_t(y) * view_.stride;
            const std::uint32_t* under = below_ ? below_ + std::size_t(y) * belowStride_ : nullptr;
            for (int x = rect_.x0; x <= rect_.x1; ++x)
                if (!under || row[x] != under[x]) f(x, y, row[x]);
        }
    }
    GifImage Start(const Box& box, int transparentSlots) {
        GifImage image;
        image.left = box.x0;
        image.top = box.y0;
        image.width = box.x1 - box.x0 + 1;
        image.height = box.y1 - box.y0 + 1;
        if (transparentSlots) {
            image.transparent = 0;
            image.palette.push_back(0);
        }
        return image;
    }
    // Indices of the image's rectangle: index(p) for changed pixels, 0 (transparent) for the
    // unchanged ones.
    template <class F>
    void Fill(GifImage& image, F index) {
        image.indices.resize(std::size_t(image.width) * image.height);
        std::uint8_t* out = image.indices.data();
        for (int y = image.top; y < image.top + image.height; ++y) {
            const std::uint32_t* row = view_.pixels + std::size_t(y) * view_.stride;
            for (int x = image.left; x < image.left + image.width; ++x)
                *out++ = Unchanged(x, y) ? 0 : std::uint8_t(index(row[x]));
        }
    }

    const PixelView& view_;
    const std::uint32_t* below_;
    int belowStride_;
    Box rect_;
    ColourTable table_;
};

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

std::vector<GifImage> FrameRecorder::Encode(const PixelView& view, const std::uint32_t* below,
                                            int x, int y, int w, int h) {
    return FrameEncoder(view, below, view.width, Box{x, y, x + w - 1, y + h - 1}).Make();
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
        dirty_ = {0, 0, width_ - 1, height_ - 1};
        changes_ = 1;
        pendingMs_ = 0;
        return;
    }
    if (unchanged) return;
    const PixelView& view = Fit(*seen);
    Box box{0, 0, width_ - 1, height_ - 1};
    if (!Differs(view.pixels, view.stride, shown_.data(), width_, box)) return;
    // A picture shown for no time at all is no frame: the next one replaces it.
    if (pendingMs_ > 0) Write();
    for (int y = box.y0; y <= box.y1; ++y)
        std::memcpy(shown_.data() + std::size_t(y) * width_ + box.x0,
                    view.pixels + std::size_t(y) * view.stride + box.x0,
                    std::size_t(box.x1 - box.x0 + 1) * 4);
    dirty_ = dirty_.Empty() ? box : dirty_.Union(box);
    ++changes_;
    pendingMs_ = 0;
}

void FrameRecorder::Hold(std::uint32_t ms) {
    if (lastShown_) pendingMs_ += ms;
}

void FrameRecorder::Write() {
    // The part that takes the decoder from what it shows to the picture shown now: the whole
    // picture first, later the rectangle that differs, with the pixels below it.
    Box box{0, 0, width_ - 1, height_ - 1};
    const bool first = base_.empty();
    if (first) {
        base_ = shown_;
    } else {
        // One change since the last frame is its own tight box; after several, parts may
        // have gone back to what the decoder shows.
        box = dirty_;
        if (changes_ > 1 && !Differs(shown_.data(), width_, base_.data(), width_, box))
            box = {0, 0, 0, 0};
    }
    const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
    std::vector<std::uint32_t> now, below;
    now.reserve(std::size_t(w) * h);
    if (!first) below.reserve(now.capacity());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* shown = shown_.data() + std::size_t(box.y0 + y) * width_ + box.x0;
        now.insert(now.end(), shown, shown + w);
        if (!first) {
            std::uint32_t* base = base_.data() + std::size_t(box.y0 + y) * width_ + box.x0;
            below.insert(below.end(), base, base + w);
            std::memcpy(base, shown, std::size_t(w) * 4);
        }
    }
    dirty_ = Box{};
    changes_ = 0;

    // Encoded on another thread; the file takes the frames in order, a few behind.
    const int scale = scale_, screenW = width_ * scale_, screenH = height_ * scale_;
    auto encode = [now = std::move(now), below = std::move(below), box, w, h, scale, screenW,
                   screenH] {
        const PixelView view{now.data(), w, h, w};
        std::vector<GifImage> images =
            Encode(view, below.empty() ? nullptr : below.data(), 0, 0, w, h);
        std::vector<EncodedImage> encoded;
        for (GifImage& image : images) {
            image.left += box.x0;
            image.top += box.y0;
            encoded.push_back(GifFile::Encode(image, scale, screenW, screenH));
        }
        return encoded;
    };
    queue_.push_back({std::async(std::launch::async, std::move(encode)), pendingMs_});
    while (int(queue_.size()) > kFramesInFlight) Drain();
}

void FrameRecorder::Drain() {
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    const std::vector<EncodedImage> images = next.images.get();
    // Times add up in milliseconds; each frame gets what its end rounds to, less what the
    // frames before it got, so rounding never piles up.
    totalMs_ += next.ms;
    const std::uint64_t endCs = (totalMs_ + 5) / 10;
    int delay = int(endCs - totalCs_);
    totalCs_ = endCs;
    // Time lent to the images of an earlier frame comes back from frames that can spare it.
    const int pay = std::min(debtCs_, std::max(0, delay - kImageDelayCs));
    delay -= pay;
    debtCs_ -= pay;
    const int n = int(images.size());
    for (int i = 0; i < n; ++i) {
        int d = delay;
        if (n > 1) {
            // Every image of a frame in several images is shown at least kImageDelayCs (when the
            // frame lasts that long at all), the last one what is left.
            const int rest = delay - kImageDelayCs * i;
            d = i + 1 < n ? kImageDelayCs : std::max(rest, std::min(delay, kImageDelayCs));
            if (d > rest) debtCs_ += d - std::max(rest, 0);
        }
        out_.Add(images[std::size_t(i)], d);
        ++images_;
    }
    ++frames_;
}

bool FrameRecorder::Finish(std::uint32_t clock) {
    if (lastShown_) pendingMs_ += std::uint32_t(clock - lastClock_);
    lastShown_ = false;
    if (!started_) return false;
    Write();
    while (!queue_.empty()) Drain();
    return true;
}

}  // namespace recorder
