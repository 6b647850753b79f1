// The LZW encoder of GIF images. Codes and their widths follow the decoders' rules: a clear
// code first, the width grows once the next free code reaches it, and a clear code and a fresh
// dictionary when the last 12-bit code is taken.
#include "gif_lzw.h"

#include <array>
#include <cstring>

namespace recorder {

// The dictionary: kept from one image to the next, so that its lists of runs keep their room.
struct GifLzw::Tables {
    static constexpr int kSlotBits = 13;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    std::array<std::uint32_t, kSlots> table;            // (prefix << 8 | byte) << 12 | code
    std::array<std::vector<std::uint16_t>, 256> runs;   // codes of c, cc, ccc, ... per index c
    std::array<std::uint16_t, 4096> runOf{};      // c + 1 for a code that is a run of c, else 0
    std::array<std::uint16_t, 4096> runLength{};  // and the run's length
};

namespace {

constexpr int kMaxCode = 4095;  // the dictionary is full when the next code would be this

// How many of in[0, n) equal c, from the start.
std::size_t SameBytes(const std::uint8_t* in, std::size_t n, std::uint8_t c) {
    const std::uint64_t all = 0x0101010101010101ull * c;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (const std::uint64_t diff = word ^ all) return i + std::size_t(__builtin_ctzll(diff) / 8);
    }
    while (i < n && in[i] == c) ++i;
    return i;
}

// Reads sparse indices front to back: the index at a position, and how many equal one from
// there on. Positions asked for never go back.
class Reader {
public:
    explicit Reader(const SparseIndices& in)
        : stretches_(in.Stretches()), bytes_(in.Bytes()), size_(in.Size()) {}

    std::uint8_t At(std::size_t i) {
        if (i >= end_) Advance(i);
        return i >= at_ ? bytes_[offset_ + (i - at_)] : 0;
    }

    // How many indices from i on equal c (the one at i).
    std::size_t RunLength(std::size_t i, std::uint8_t c) const {
        std::size_t s = s_, offset = offset_, j = i;
        while (j < size_) {
            while (s < stretches_.size() && stretches_[s].at + stretches_[s].count <= j)
                offset += stretches_[s++].count;
            if (s < stretches_.size() && stretches_[s].at <= j) {
                const std::size_t k = j - stretches_[s].at, left = stretches_[s].count - k;
                const std::size_t same = SameBytes(bytes_ + offset + k, left, c);
                j += same;
                if (same < left) break;
            } else {
                // Zeros up to the next stretch.
                if (c != 0) break;
                j = s < stretches_.size() ? stretches_[s].at : size_;
            }
        }
        return j - i;
    }

private:
    void Advance(std::size_t i) {
        while (s_ < stretches_.size() && stretches_[s_].at + stretches_[s_].count <= i)
            offset_ += stretches_[s_++].count;
        if (s_ < stretches_.size()) {
            at_ = stretches_[s_].at;
            end_ = at_ + stretches_[s_].count;
        } else {
            at_ = end_ = ~std::size_t(0);
        }
    }

    const std::vector<SparseIndices::Stretch>& stretches_;
    const std::uint8_t* bytes_;
    const std::size_t size_;
    std::size_t s_ = 0, offset_ = 0;  // the first stretch not wholly before the last position
    std::size_t at_ = 0, end_ = 0;    // where it starts and ends
};

class LzwEncoder {
public:
    LzwEncoder(GifLzw::Tables& tables, int minBits, std::vector<std::uint8_t>& out)
        : t_(tables), minBits_(minBits), clear_(1 << minBits), out_(out) {
        Reset();
        Output(clear_);
    }

    void Encode(const SparseIndices& indices) {
        const std::size_t n = indices.Size();
        if (n == 0) {
            Finish(-1);
            return;
        }
        Reader in(indices);
        int code = in.At(0);
        std::size_t i = 1, runEnd = 0;  // the end of the run last measured
        while (i < n) {
            const int c = in.At(i);
            if (t_.runOf[std::size_t(code)] == c + 1) {
                // code is a run of c and c follows: its longest run in the dictionary that the
                // input holds, all at once (every shorter run of c is in it too).
                // A run longer than the dictionary's is taken in several codes: it is
                // measured once.
                if (i >= runEnd) runEnd = i + in.RunLength(i, std::uint8_t(c));
                const std::size_t r = runEnd - i;
                std::vector<std::uint16_t>& runs = t_.runs[std::size_t(c)];
                const std::size_t k = t_.runLength[std::size_t(code)];
                if (k + r <= runs.size()) {
                    code = runs[k + r - 1];
                    i += r;
                    continue;
                }
                i += runs.size() - k;
                code = Add(runs.back(), c, true);
                ++i;
                continue;
            }
            const std::uint32_t key = std::uint32_t(code) << 8 | std::uint32_t(c);
            std::size_t slot = Slot(key);
            while (t_.table[slot] != kEmpty) {
                if (t_.table[slot] >> 12 == key) break;
                slot = (slot + 1) & (kSlots - 1);
            }
            if (t_.table[slot] != kEmpty) {
                code = int(t_.table[slot] & 0xFFFu);
            } else {
                const int next = next_;
                code = Add(code, c, false);
                if (next_ > next) t_.table[slot] = key << 12 | std::uint32_t(next);
            }
            ++i;
        }
        Finish(code);
    }

private:
    static constexpr std::size_t kSlots = GifLzw::Tables::kSlots;
    static constexpr int kSlotBits = GifLzw::Tables::kSlotBits;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // code 4095 of prefix 4095: never used

    static std::size_t Slot(std::uint32_t key) {
        return std::uint32_t(key * 2654435761u) >> (32 - kSlotBits);
    }

    // Writes prefix, whose string the input held, followed by c: the string prefix + c becomes
    // the next code (a run of c when run), or a full dictionary starts afresh. Returns the code
    // that c begins.
    int Add(int prefix, int c, bool run) {
        Output(prefix);
        if (next_ >= kMaxCode) {
            Output(clear_);
            Reset();
            return c;
        }
        const int code = next_++;
        if (run) {
            t_.runOf[std::size_t(code)] = std::uint16_t(c + 1);
            t_.runLength[std::size_t(code)] = std::uint16_t(t_.runs[std::size_t(c)].size() + 1);
            t_.runs[std::size_t(c)].push_back(std::uint16_t(code));
        } else {
            t_.runOf[std::size_t(code)] = 0;
        }
        return c;
    }

    void Reset() {
        std::memset(t_.table.data(), 0xFF, sizeof(t_.table));
        for (int c = 0; c < clear_; ++c) {
            t_.runs[std::size_t(c)].assign(1, std::uint16_t(c));
            t_.runOf[std::size_t(c)] = std::uint16_t(c + 1);
            t_.runLength[std::size_t(c)] = 1;
        }
        t_.runOf[std::size_t(clear_)] = t_.runOf[std::size_t(clear_) + 1] = 0;
        next_ = clear_ + 2;
        bits_ = minBits_ + 1;
    }

    // The code, least significant bits first; the width grows after a code once the next free
    // code no longer fits it.
    void Output(int code) {
        bitBuffer_ |= std::uint64_t(code) << bitCount_;
        bitCount_ += bits_;
        while (bitCount_ >= 8) {
            Byte(std::uint8_t(bitBuffer_));
            bitBuffer_ >>= 8;
            bitCount_ -= 8;
        }
        if (next_ >= (1 << bits_) && bits_ < 12) ++bits_;
    }

    void Finish(int code) {
        if (code >= 0) Output(code);
        Output(clear_ + 1);
        if (bitCount_ > 0) Byte(std::uint8_t(bitBuffer_));
        if (blockStart_ != kNoBlock) out_[blockStart_] = std::uint8_t(out_.size() - blockStart_ - 1);
        out_.push_back(0);
    }

    // A byte of the codes, in sub-blocks of 255 bytes at most, each led by its length.
    void Byte(std::uint8_t b) {
        if (blockStart_ == kNoBlock || out_.size() - blockStart_ == 256) {
            if (blockStart_ != kNoBlock) out_[blockStart_] = 255;
            blockStart_ = out_.size();
            out_.push_back(0);
        }
        out_.push_back(b);
    }

    static constexpr std::size_t kNoBlock = ~std::size_t(0);
    GifLzw::Tables& t_;
    const int minBits_, clear_;
    std::vector<std::uint8_t>& out_;
    int next_ = 0, bits_ = 0;
    std::uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::size_t blockStart_ = kNoBlock;
};

}  // namespace

GifLzw::GifLzw() : tables_(std::make_unique<Tables>()) {}

GifLzw::~GifLzw() = default;

void GifLzw::Append(const SparseIndices& indices, int bits, std::vector<std::uint8_t>& out) {
    const int minBits = bits < 2 ? 2 : bits;
    out.push_back(std::uint8_t(minBits));
    LzwEncoder(*tables_, minBits, out).Encode(indices);
}

}  // namespace recorder
