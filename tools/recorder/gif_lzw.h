// GIF's LZW compression of palette indices, tuned for recorded pictures: long runs of one index
// (the unchanged pixels of a frame, a plain field) are taken in one step each, other strings are
// found in a small open-addressing table that is cheap to clear. The indices come as stretches
// among zeros, so that the transparent rest of a frame's rectangle costs nothing to hold or to
// step over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace recorder {

// The palette indices of an image, row by row, as stretches at increasing positions with their
// indices; every index outside them is 0.
class SparseIndices {
public:
    struct Stretch {
        std::size_t at = 0, count = 0;
    };
    // size indices, all 0.
    void Clear(std::size_t size) {
        size_ = size;
        stretches_.clear();
        bytes_.clear();
    }
    // count indices from position at on, after every one set so far, to be written through the
    // pointer returned.
    std::uint8_t* Add(std::size_t at, std::size_t count) {
        if (stretches_.empty() || stretches_.back().at + stretches_.back().count != at)
            stretches_.push_back({at, 0});
        stretches_.back().count += count;
        bytes_.resize(bytes_.size() + count);
        return bytes_.data() + bytes_.size() - count;
    }
    // The index at position at, after every one set so far (a 0 need not be set).
    void Set(std::size_t at, std::uint8_t index) {
        if (stretches_.empty() || stretches_.back().at + stretches_.back().count != at)
            stretches_.push_back({at, 0});
        ++stretches_.back().count;
        bytes_.push_back(index);
    }
    std::size_t Size() const { return size_; }
    const std::vector<Stretch>& Stretches() const { return stretches_; }
    const std::uint8_t* Bytes() const { return bytes_.data(); }

private:
    std::size_t size_ = 0;
    std::vector<Stretch> stretches_;
    std::vector<std::uint8_t> bytes_;  // the stretches' indices, one after another
};

// The encoder, which keeps its tables from one image to the next.
class GifLzw {
public:
    GifLzw();
    ~GifLzw();
    GifLzw(const GifLzw&) = delete;
    GifLzw& operator=(const GifLzw&) = delete;

    // Appends to out the image data of a GIF image: the minimum code size (bits of the colour
    // table, at least 2), the LZW codes of the indices in sub-blocks of at most 255 bytes, and
    // the empty block that ends them. Every index must be below 1 << bits.
    void Append(const SparseIndices& indices, int bits, std::vector<std::uint8_t>& out);

    struct Tables;

private:
    std::unique_ptr<Tables> tables_;
};

}  // namespace recorder
