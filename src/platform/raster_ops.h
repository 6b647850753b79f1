// Pixel helpers shared by the canvas files: colour conversion to the buffer form and pen modes.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace raster {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

constexpr bool IsSpecialColor(TColor c) {
    return c == clNone || c == clDefault;
}

// 0x00BBGGRR to the buffer's 0xFFRRGGBB.
constexpr std::uint32_t ToBufferPixel(TColor c) {
    return kOpaque | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor FromBufferPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// Pens and fonts draw the special values as black.
constexpr TColor DrawingColor(TColor c) {
    return IsSpecialColor(c) ? clBlack : c;
}

// A raster operation as D = (D & and) ^ xor on the buffer pixel; the alpha byte stays opaque.
struct RopMasks {
    std::uint32_t andMask = kOpaque | kRgbMask;
    std::uint32_t xorMask = 0;
    void Apply(std::uint32_t& d) const { d = (d & andMask) ^ xorMask; }
};

// Masks of one of the sixteen pen modes for a pen of the given buffer colour.
constexpr RopMasks MasksFor(TPenMode mode, std::uint32_t penPixel) {
    const std::uint32_t all = kRgbMask;
    const std::uint32_t p = penPixel & all;
    const std::uint32_t np = ~penPixel & all;
    std::uint32_t a = 0;
    std::uint32_t x = p;
    switch (mode) {
        case pmBlack:
            a = 0, x = 0;
            break;
        case pmWhite:
            a = 0, x = all;
            break;
        case pmNop:
            a = all, x = 0;
            break;
        case pmNot:
            a = all, x = all;
            break;
        case pmCopy:
            a = 0, x = p;
            break;
        case pmNotCopy:
            a = 0, x = np;
            break;
        case pmMergePenNot:
            a = np, x = all;
            break;
        case pmMaskPenNot:
            a = p, x = p;
            break;
        case pmMergeNotPen:
            a = p, x = np;
            break;
        case pmMaskNotPen:
            a = np, x = 0;
            break;
        case pmMerge:
            a = np, x = p;
            break;
        case pmNotMerge:
            a = np, x = np;
            break;
        case pmMask:
            a = p, x = 0;
            break;
        case pmNotMask:
            a = p, x = all;
            break;
        case pmXor:
            a = all, x = p;
            break;
        case pmNotXor:
            a = all, x = np;
            break;
    }
    return {kOpaque | a, x};
}

}  // namespace raster
