// The GIF file: colour tables and the split by colour, our LZW encoding of each image as its
// frame comes, and the images' delays.
#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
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

// Up to 255 colours with their channels apart, so that the distances to all of them are
// computed side by side.
class Palette {
public:
    Palette(const std::pair<std::uint32_t, std::uint32_t>* colours, std::size_t n) {
        // The places beyond n are so far that they are never nearest.
        r_.fill(1 << 12);
        g_.fill(1 << 12);
        b_.fill(1 << 12);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t c = colours[i].second;
            r_[i] = int(c >> 16 & 255);
            g_[i] = int(c >> 8 & 255);
            b_[i] = int(c & 255);
        }
    }
    // The place of the colour nearest to c (0xRRGGBB; squared distance, the first of equals),
    // and that distance.
    std::size_t Nearest(std::uint32_t c, int& distance) const {
        const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
        std::array<int, kSize> d;
        int least = 1 << 30;
        for (std::size_t i = 0; i < kSize; ++i) {
            const int dr = r_[i] - r, dg = g_[i] - g, db = b_[i] - b;
            d[i] = dr * dr + dg * dg + db * db;
            least = std::min(least, d[i]);
        }
        distance = least;
        return std::size_t(std::find(d.begin(), d.end(), least) - d.begin());
    }

private:
    static constexpr std::size_t kSize = 256;
    std::array<int, kSize> r_, g_, b_;
};

// One image of the animation: a rectangle of palette indices with its own colour table.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    SparseIndices indices;               // width × height, row by row, enlarged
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
    std::span<const GifImage> Make(const Frame& frame, int scale) {
        frame_ = &frame;
        scale_ = scale;
        table_ = ColourTable();
        used_ = 0;
        // The changed pixels as stretches of one colour with its number (from 1, in the order
        // colours come), and the pixels per colour.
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
            Fill(image, map, false);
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
        rare_.clear();
        const Stretch* stretch = stretches_.data();
        for (const Run& run : frame_->runs) {
            for (int x = run.x; x < run.x + run.n; x += int(stretch->n), ++stretch) {
                if (const int g = group[stretch->number]) {
                    Box& b = boxes[std::size_t(g)];
                    b = {std::min(b.x0, x), std::min(b.y0, run.y),
                         std::max(b.x1, x + int(stretch->n) - 1), std::max(b.y1, run.y)};
                    rare_.push_back({x, run.y, int(stretch->n), stretch->number});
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
            Palette palette(colours.data() + from, to - from);
            for (std::size_t i = to; i < n; ++i) {
                int bestDistance = 0;
                const std::size_t best = from + palette.Nearest(colours[i].second, bestDistance);
                index[i] = bestDistance < shownDistance[i] ? std::uint8_t(1 + best - from) : 0;
                shownDistance[i] = std::min(shownDistance[i], bestDistance);
            }
            for (std::size_t k = 1; k <= n; ++k) map[k] = rank[k] < from ? 0 : index[rank[k]];
            Fill(image, map, g > 0);
        }
        return {images_.data(), used_};
    }

private:
    void Number() {
        stretches_.clear();
        counts_.assign(1, 0);
        changed_ = Box{frame_->box.x1 + 1, frame_->box.y1 + 1, -1, -1};
        const std::uint32_t* pixel = frame_->pixels.data();
        for (const Run& run : frame_->runs) {
            changed_ = changed_.Union({run.x, run.y, run.x + run.n - 1, run.y});
            // A stretch of one colour at a time: looked up and counted once.
            const std::uint32_t* end = pixel + run.n;
            while (pixel < end) {
                const std::uint32_t* same = pixel + 1;
                while (same < end && *same == *pixel) ++same;
                std::uint32_t& number = table_[*pixel];
                if (number == 0) {
                    number = std::uint32_t(counts_.size());
                    counts_.push_back(0);
                }
                counts_[number] += std::uint32_t(same - pixel);
                stretches_.push_back({number, std::uint32_t(same - pixel)});
                pixel = same;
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
    // Indices of the image's rectangle, enlarged scale times: each changed pixel's from its
    // colour number, the rest transparent (0). rareOnly: only the pixels of colours beyond the
    // first image's can have an index other than 0.
    void Fill(GifImage& image, const std::vector<std::uint8_t>& map, bool rareOnly) {
        const std::size_t width = std::size_t(image.width) * scale_;
        image.indices.Clear(width * image.height * scale_);
        if (rareOnly)
            FillRare(image, map, width);
        else
            FillAll(image, map, width);
    }
    // Every changed pixel's index; the image's rectangle holds them all.
    void FillAll(GifImage& image, const std::vector<std::uint8_t>& map, std::size_t width) {
        const int scale = scale_;
        const std::vector<Run>& runs = frame_->runs;
        // Runs of one row at a time, since each row is written scale times.
        const Stretch* rowStart = stretches_.data();
        for (std::size_t first = 0; first < runs.size();) {
            const int y = runs[first].y;
            std::size_t last = first;
            while (last < runs.size() && runs[last].y == y) ++last;
            const Stretch* stretch = rowStart;
            for (int k = 0; k < scale; ++k) {
                const std::size_t row = (std::size_t(y - image.top) * scale + k) * width;
                stretch = rowStart;
                for (std::size_t r = first; r < last; ++r) {
                    const Run& run = runs[r];
                    std::uint8_t* out = image.indices.Add(
                        row + std::size_t(run.x - image.left) * scale, std::size_t(run.n) * scale);
                    for (int left = run.n; left > 0; left -= int(stretch->n), ++stretch) {
                        const std::size_t n = std::size_t(stretch->n) * scale;
                        const std::uint8_t index = map[stretch->number];
                        // Most stretches are a pixel or two: too short for a call of memset.
                        if (n > 16) {
                            std::memset(out, index, n);
                        } else {
                            for (std::size_t i = 0; i < n; ++i) out[i] = index;
                        }
                        out += n;
                    }
                }
            }
            rowStart = stretch;
            first = last;
        }
    }
    void FillRare(GifImage& image, const std::vector<std::uint8_t>& map, std::size_t width) {
        const int scale = scale_;
        for (std::size_t first = 0; first < rare_.size();) {
            const int y = rare_[first].y;
            std::size_t last = first;
            while (last < rare_.size() && rare_[last].y == y) ++last;
            if (y >= image.top && y < image.top + image.height) {
                for (int k = 0; k < scale; ++k) {
                    const std::size_t row = (std::size_t(y - image.top) * scale + k) * width;
                    for (std::size_t r = first; r < last; ++r) {
                        const std::uint8_t index = map[rare_[r].number];
                        if (!index) continue;
                        const std::size_t at = row + std::size_t(rare_[r].x - image.left) * scale;
                        for (std::size_t i = 0; i < std::size_t(rare_[r].n) * scale; ++i)
                            image.indices.Set(at + i, index);
                    }
                }
            }
            first = last;
        }
    }

    // Changed pixels of one colour side by side in a run, by its colour number.
    struct Stretch {
        std::uint32_t number, n;
    };
    // A stretch of a colour beyond the first image's, where it is.
    struct Rare {
        int x, y, n;
        std::uint32_t number;
    };
    std::vector<Rare> rare_;  // row by row
    const Frame* frame_ = nullptr;
    int scale_ = 1;
    ColourTable table_;
    std::vector<std::uint32_t> counts_;   // pixels of each colour number (none of 0)
    std::vector<Stretch> stretches_;      // the changed pixels, run by run
    Box changed_;                         // around the changed pixels
    std::vector<GifImage> images_;        // the images made, used_ of them this frame
    std::size_t used_ = 0;
};

// GifErrorString returns null for a code it does not know, and a null pointer must not be joined
// to a std::string.
const char* Reason(int error) {
    const char* text = GifErrorString(error);
    return text ? text : "unknown error";
}

void PutShort(std::vector<std::uint8_t>& out, int v) {
    out.push_back(std::uint8_t(v & 255));
    out.push_back(std::uint8_t(v >> 8 & 255));
}

// The image block of image (descriptor, colour table and compressed pixels), enlarged scale
// times, into out.
void Encode(const GifImage& image, int scale, GifLzw& lzw, std::vector<std::uint8_t>& out) {
    out.clear();
    // The colour table has a power of two entries, at least two.
    int bits = 1;
    while ((1 << bits) < int(image.palette.size())) ++bits;
    out.push_back(0x2C);
    PutShort(out, image.left * scale);
    PutShort(out, image.top * scale);
    PutShort(out, image.width * scale);
    PutShort(out, image.height * scale);
    out.push_back(std::uint8_t(0x80 | (bits - 1)));  // a local colour table, not interlaced
    for (int i = 0; i < (1 << bits); ++i) {
        const std::uint32_t c = std::size_t(i) < image.palette.size() ? image.palette[std::size_t(i)] : 0;
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
    }
    lzw.Append(image.indices, bits, out);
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
        const std::span<const GifImage> images = encoder_.Make(frame, options_.scale);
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
        Encode(image, options_.scale, lzw_, block_);
        Check(Put(block_.data(), block_.size()), "the pixels");
        ++images_;
    }

    GifFileType* gif_ = nullptr;
    int width_ = 0, height_ = 0;
    FrameEncoder encoder_;
    GifLzw lzw_;
    std::vector<std::uint8_t> block_;
    std::uint64_t totalMs_ = 0, totalCs_ = 0;
    int debtCs_ = 0;  // hundredths shown beyond the frames' own times, to be taken back
};

}  // namespace

std::unique_ptr<AnimationFile> OpenGifFile(const std::string& path,
                                           const AnimationOptions& options) {
    return std::make_unique<GifFile>(path, options);
}

}  // namespace recorder
