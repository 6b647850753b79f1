// GIF's LZW compression of palette indices, tuned for recorded pictures: long runs of one index
// (the unchanged pixels of a frame, a plain field) are taken in one step each, other strings are
// found in a small open-addressing table that is cheap to clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recorder {

// Appends to out the image data of a GIF image: the minimum code size (bits of the colour table,
// at least 2), the LZW codes of indices[0, n) in sub-blocks of at most 255 bytes, and the empty
// block that ends them. Every index must be below 1 << bits.
void AppendGifLzw(const std::uint8_t* indices, std::size_t n, int bits,
                  std::vector<std::uint8_t>& out);

}  // namespace recorder
