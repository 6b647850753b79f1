// The GIF file: colour tables and the split by colour, our LZW encoding of each image on a
// thread of its own, and the images' delays.
#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

#include "gif_lzw.h"

namespace recorder {

namespace {

// Every image is shown at least this long, since browsers stretch shorter delays to 100 ms.
// What the images of a split frame take beyond the frame's own time is lent, and taken back
// from the next frames that last longer.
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

// Squared distance of two colours (0xRRGGBB).
int Distance(std::uint32_t a, std::uint32_t b) {
    const int r = int(a >> 16 & 255) - int(b >> 16 & 255);
    const int g = int(a >> 8 & 255) - int(b >> 8 & 255);
    const int bl = int(a & 255) - int(b & 255);
    return r * r + g * g + bl * bl;
}

// One image of the animation: a rectangle of palette indices with its own colour table.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    std::vector<std::uint8_t> indices;   // width × height, row by row
    int transparent = -1;                // index that keeps the pixel below, or -1
};

// Builds the images of one frame. A GIF image holds at most 256 colours; a frame with more is
// split by colour: the first image takes the 255 commonest colours, the next the following 255
// and so on. Image g stores the pixels of its own colours exactly, leaves the pixels of the
// images before it (and the unchanged ones) transparent, and paints the pixels of the images
// after it in its colour nearest to theirs where that is nearer than what they show: whatever
// image a viewer sees last, the picture is whole, its rare shades no further off than the
// nearest of the commonest colours. Only the changed pixels are looked at.
class FrameEncoder {
public:
    // The images of frame, placed in the picture; they stay valid until the next call.
    std::span<const GifImage> Make(const Frame& frame) {
        frame_ = &frame;
        table_ = ColourTable();
        used_ = 0;
        // Each changed pixel's colour number (from 1, in the order colours come) and the
        // pixels per colour.
        Number();
        const std::size_t n = counts_.size() - 1;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> colours;  // (count, colour)
        colours.reserve(n);
        table_.ForEach([&](std::uint32_t c, std::uint32_t i) { colours.push_back({counts_[i], c}); });
        std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::vector<std::uint32_t> rank(n + 1);  // of each colour number
        for (std::size_t i = 0; i < n; ++i) rank[table_[colours[i].second]] = std::uint32_t(i);
        // Each image's index of each colour number.
        std::vector<std::uint8_t> map(n + 1, 0);
        // One image: the colours, and a transparent index first where there is a picture below.
        const int first = frame_->first ? 0 : 1;
        if (int(n) + first <= 256) {
            GifImage& image = Start(frame_->box, first);
            for (std::size_t i = 0; i < n; ++i) image.palette.push_back(colours[i].second & 0xFFFFFFu);
            for (std::size_t k = 1; k <= n; ++k) map[k] = std::uint8_t(first + rank[k]);
            Fill(image, map);
            return {images_.data(), used_};
        }
        // Several images of 255 colours each, index 0 transparent in all of them.
        const int groups = int((n + 254) / 255);
        // The rectangle of the pixels of each group, then of that group and all after it.
        // The first group's pixels are all changed ones; the later groups' are rare.
        std::vector<Box> boxes(std::size_t(groups), Box{frame_->box.x1 + 1, frame_->box.y1 + 1, -1, -1});
        boxes[0] = changed_;
        std::vector<std::uint16_t> group(n + 1, 0);  // of each colour number, 0 for the first
        for (std::size_t k = 1; k <= n; ++k) group[k] = std::uint16_t(rank[k] / 255);
        const std::uint32_t* number = numbers_.data();
        for (const Run& run : frame_->runs) {
            for (int x = run.x; x < run.x + run.n; ++x, ++number) {
                if (const int g = group[*number]) {
                    Box& b = boxes[std::size_t(g)];
                    b = {std::min(b.x0, x), std::min(b.y0, run.y), std::max(b.x1, x),
                         std::max(b.y1, run.y)};
                }
            }
        }
        for (int g = groups - 2; g >= 0; --g)
            boxes[std::size_t(g)] = boxes[std::size_t(g)].Union(boxes[std::size_t(g) + 1]);
        std::vector<std::uint8_t> index(n);          // each rank's index in the image being made
        std::vector<int> shownDistance(n, 1 << 30);  // of what a colour's pixels show so far
        for (int g = 0; g < groups; ++g) {
            const std::size_t from = std::size_t(g) * 255, to = std::min(n, from + 255);
            // Without a picture below, the first image's rectangle is the whole one.
            GifImage& image = Start(boxes[std::size_t(g)], 1);
            for (std::size_t i = from; i < to; ++i) {
                image.palette.push_back(colours[i].second & 0xFFFFFFu);
                index[i] = std::uint8_t(1 + i - from);
            }
            // A colour still to come takes this image's nearest colour where that is nearer
            // than what its pixels show already; else they stay (index 0).
            for (std::size_t i = to; i < n; ++i) {
                std::size_t best = from;
                int bestDistance = Distance(colours[i].second, colours[from].second);
                for (std::size_t j = from + 1; j < to; ++j) {
                    const int d = Distance(colours[i].second, colours[j].second);
                    if (d < bestDistance) {
                        best = j;
                        bestDistance = d;
                    }
                }
                index[i] = bestDistance < shownDistance[i] ? std::uint8_t(1 + best - from) : 0;
                shownDistance[i] = std::min(shownDistance[i], bestDistance);
            }
            for (std::size_t k = 1; k <= n; ++k) map[k] = rank[k] < from ? 0 : index[rank[k]];
            Fill(image, map);
        }
        return {images_.data(), used_};
    }

private:
    void Number() {
        numbers_.resize(frame_->pixels.size());
        counts_.assign(1, 0);
        changed_ = Box{frame_->box.x1 + 1, frame_->box.y1 + 1, -1, -1};
        const std::uint32_t* pixel = frame_->pixels.data();
        std::uint32_t* out = numbers_.data();
        for (const Run& run : frame_->runs) {
            changed_ = changed_.Union({run.x, run.y, run.x + run.n - 1, run.y});
            for (int i = 0; i < run.n; ++i) {
                std::uint32_t& number = table_[*pixel++];
                if (number == 0) {
                    number = std::uint32_t(counts_.size());
                    counts_.push_back(0);
                }
                ++counts_[number];
                *out++ = number;
            }
        }
    }
    // The next image, its buffers kept from earlier frames.
    GifImage& Start(const Box& box, int transparentSlots) {
        if (used_ == images_.size()) images_.emplace_back();
        GifImage& image = images_[used_++];
        image.left = box.x0;
        image.top = box.y0;
        image.width = box.Width();
        image.height = box.Height();
        image.palette.clear();
        image.transparent = -1;
        if (transparentSlots) {
            image.transparent = 0;
            image.palette.push_back(0);
        }
        return image;
    }
    // Indices of the image's rectangle: each changed pixel's from its colour number, the rest
    // transparent (0).
    void Fill(GifImage& image, const std::vector<std::uint8_t>& map) {
        image.indices.assign(std::size_t(image.width) * image.height, 0);
        const int right = image.left + image.width, bottom = image.top + image.height;
        const std::uint8_t* index = map.data();
        const std::uint32_t* number = numbers_.data();
        for (const Run& run : frame_->runs) {
            const std::uint32_t* numbers = number;
            number += run.n;
            if (run.y < image.top || run.y >= bottom) continue;
            const int x0 = std::max(run.x, image.left), x1 = std::min(run.x + run.n, right);
            std::uint8_t* out = image.indices.data() +
                                std::size_t(run.y - image.top) * image.width + (x0 - image.left);
            for (int x = x0; x < x1; ++x) *out++ = index[numbers[x - run.x]];
        }
    }

    const Frame* frame_ = nullptr;
    ColourTable table_;
    std::vector<std::uint32_t> counts_;   // pixels of each colour number (none of 0)
    std::vector<std::uint32_t> numbers_;  // each changed pixel's colour number, run by run
    Box changed_;                         // around the changed pixels
    std::vector<GifImage> images_;        // the images made, used_ of them this frame
    std::size_t used_ = 0;
};

const char* Reason(int error) {
    const char* text = GifErrorString(error);
    return text ? text : "unknown error";
}

void PutShort(std::vector<std::uint8_t>& out, int v) {
    out.push_back(std::uint8_t(v & 255));
    out.push_back(std::uint8_t(v >> 8 & 255));
}

// The image block of image (descriptor, colour table and compressed pixels), enlarged scale
// times (nearest neighbour), into out; scaled holds the enlarged indices.
void Encode(const GifImage& image, int scale, std::vector<std::uint8_t>& out,
            std::vector<std::uint8_t>& scaled) {
    out.clear();
    // The colour table has a power of two entries, at least two.
    int bits = 1;
    while ((1 << bits) < int(image.palette.size())) ++bits;
    const int w = image.width * scale, h = image.height * scale;
    out.push_back(0x2C);
    PutShort(out, image.left * scale);
    PutShort(out, image.top * scale);
    PutShort(out, w);
    PutShort(out, h);
    out.push_back(std::uint8_t(0x80 | (bits - 1)));  // a local colour table, not interlaced
    for (int i = 0; i < (1 << bits); ++i) {
        const std::uint32_t c = std::size_t(i) < image.palette.size() ? image.palette[std::size_t(i)] : 0;
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
    }
    if (scale == 1) {
        AppendGifLzw(image.indices.data(), image.indices.size(), bits, out);
        return;
    }
    scaled.resize(std::size_t(w) * h);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.indices.data() + std::size_t(y) * image.width;
        std::uint8_t* line = scaled.data() + std::size_t(y) * scale * w;
        for (int x = 0; x < image.width; ++x)
            std::memset(line + std::size_t(x) * scale, row[x], std::size_t(scale));
        for (int k = 1; k < scale; ++k) std::memcpy(line + std::size_t(k) * w, line, std::size_t(w));
    }
    AppendGifLzw(scaled.data(), scaled.size(), bits, out);
}

class GifFile final : public AnimationFile {
public:
    GifFile(const std::string& path, const AnimationOptions& options)
        : AnimationFile(path, options) {}
    ~GifFile() override {
        int error = 0;
        if (gif_) EGifCloseFile(gif_, &error);
    }

    void Begin(int width, int height) override {
        width_ = width * options_.scale;
        height_ = height * options_.scale;
        int error = 0;
        gif_ = EGifOpen(this, ToFile, &error);
        if (!gif_) throw std::runtime_error(std::string("cannot start the GIF: ") + Reason(error));
        EGifSetGifVersion(gif_, true);
        Giflib(EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr), "the screen");
        if (options_.loop) {
            // The application block that browsers read as "repeat forever" (count 0).
            static const GifByteType netscape[] = "NETSCAPE2.0";
            static const GifByteType count[] = {1, 0, 0};
            Giflib(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "the loop");
            Giflib(EGifPutExtensionBlock(gif_, 11, netscape), "the loop");
            Giflib(EGifPutExtensionBlock(gif_, 3, count), "the loop");
            Giflib(EGifPutExtensionTrailer(gif_), "the loop");
        }
    }

    void Add(Frame frame) override {
        const std::span<const GifImage> images = encoder_.Make(frame);
        // Times add up in milliseconds; each frame gets what its end rounds to, less what the
        // frames before it got, so rounding never piles up.
        totalMs_ += frame.ms;
        const std::uint64_t endCs = (totalMs_ + 5) / 10;
        int delay = int(endCs - totalCs_);
        totalCs_ = endCs;
        // Time lent to the images of an earlier frame comes back from frames that can spare it.
        const int pay = std::min(debtCs_, std::max(0, delay - kImageDelayCs));
        delay -= pay;
        debtCs_ -= pay;
        const int n = int(images.size());
        for (int i = 0; i < n; ++i) {
            // Every image but the last is shown kImageDelayCs, the last what is left, at least
            // kImageDelayCs; what that adds is lent.
            const int rest = delay - kImageDelayCs * i;
            const int d = i + 1 < n ? kImageDelayCs : std::max(rest, kImageDelayCs);
            if (d > rest) debtCs_ += d - std::max(rest, 0);
            AddImage(images[std::size_t(i)], d);
        }
    }

protected:
    void Close() override {
        int error = 0;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        const int result = EGifCloseFile(gif, &error);
        Check(result == GIF_OK, Reason(error));
    }

private:
    static int ToFile(GifFileType* gif, const GifByteType* bytes, int n) {
        return static_cast<GifFile*>(gif->UserData)->Put(bytes, std::size_t(n)) ? n : 0;
    }
    void Giflib(int giflibResult, const char* what) {
        Check(giflibResult == GIF_OK, std::string(what) + ": " + Reason(gif_->Error));
    }

    void AddImage(const GifImage& image, int delayCs) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = std::min(delayCs, 65535);
        gcb.TransparentColor = image.transparent < 0 ? NO_TRANSPARENT_COLOR : image.transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        Giflib(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension), "the timing");
        // The image block, through the same output.
        Encode(image, options_.scale, block_, scaled_);
        Check(Put(block_.data(), block_.size()), "the pixels");
        ++images_;
    }

    GifFileType* gif_ = nullptr;
    int width_ = 0, height_ = 0;
    FrameEncoder encoder_;
    std::vector<std::uint8_t> block_, scaled_;
    std::uint64_t totalMs_ = 0, totalCs_ = 0;
    int debtCs_ = 0;  // hundredths shown beyond the frames' own times, to be taken back
};

}  // namespace

std::unique_ptr<AnimationFile> OpenGifFile(const std::string& path,
                                           const AnimationOptions& options) {
    return std::make_unique<GifFile>(path, options);
}

}  // namespace recorder
