// The canvas' own rasteriser: bitmap storage, clipped Bresenham lines, pen styles and modes, wide
// pens (through wide_pen.cpp), rectangles, fills, copies and pixel access.
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/raster_ops.h"
#include "platform/wide_pen.h"

using raster::RopMasks;

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// ---------------------------------------------------------------------------------------------
// Painting into a bitmap while remembering the bounding box of what was touched.

class Painter {
public:
    explicit Painter(TBitmap& bm) : bm_(bm), bits_(bm.Bits()), w_(bm.Width()), h_(bm.Height()) {}
    ~Painter() {
        if (minX_ <= maxX_) bm_.MarkDirty({minX_, minY_, maxX_ + 1, maxY_ + 1});
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int Width() const { return w_; }
    int Height() const { return h_; }

    // Pixel inside the bitmap (the caller has clipped).
    void Pixel(int x, int y, const RopMasks& m) {
        m.Apply(bits_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]);
        Touch(x, x, y);
    }
    // Pixels x0..x1 (inclusive) of row y, already clipped.
    void Span(int y, int x0, int x1, const RopMasks& m) {
        if (x0 > x1) return;
        std::uint32_t* row = bits_ + std::size_t(y) * std::size_t(w_);
        for (int x = x0; x <= x1; ++x) m.Apply(row[x]);
        Touch(x0, x1, y);
    }
    // Clips the span to the bitmap first.
    void ClippedSpan(i64 y, i64 x0, i64 x1, const RopMasks& m) {
        if (y < 0 || y >= h_) return;
        x0 = std::max<i64>(x0, 0);
        x1 = std::min<i64>(x1, w_ - 1);
        if (x0 <= x1) Span(int(y), int(x0), int(x1), m);
    }

    // Records pixels x0..x1 of row y as changed by the caller's own loop.
    void Touch(int x0, int x1, int y) {
        minX_ = std::min(minX_, x0);
        maxX_ = std::max(maxX_, x1);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }

private:
    TBitmap& bm_;
    std::uint32_t* bits_;
    int w_, h_;
    int minX_ = 1 << 30, minY_ = 1 << 30, maxX_ = -1, maxY_ = -1;
};

// ---------------------------------------------------------------------------------------------
// Pen styles at width 1: on/off runs along the major axis, restarting with every line.

struct DashPattern {
    int runs[6];
    int count;
    int period;
};

const DashPattern* PatternOf(TPenStyle style) {
    static const DashPattern dash{{18, 6}, 2, 24};
    static const DashPattern dot{{3, 3}, 2, 6};
    static const DashPattern dashDot{{9, 6, 3, 6}, 4, 24};
    static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
    switch (style) {
        case psDash:
            return &dash;
        case psDot:
            return &dot;
        case psDashDot:
            return &dashDot;
        case psDashDotDot:
            return &dashDotDot;
        default:
            return nullptr;
    }
}

bool PatternOn(const DashPattern& p, i64 index) {
    int pos = int(index % p.period);
    for (int i = 0; i < p.count; ++i) {
        if (pos < p.runs[i]) return i % 2 == 0;
        pos -= p.runs[i];
    }
    return false;
}

// What a 1-pixel pen paints: the pen masks on "on" pixels, and on gap pixels the brush colour
// through the same mode when the brush is solid.
struct ThinPen {
    RopMasks on;
    RopMasks gap;
    const DashPattern* pattern = nullptr;  // null: solid
    bool fillGaps = false;

    void Paint(Painter& p, int x, int y, i64 index) const {
        if (!pattern || PatternOn(*pattern, index))
            p.Pixel(x, y, on);
        else if (fillGaps)
            p.Pixel(x, y, gap);
    }
};

i128 CeilDiv(i128 num, i128 den) {  // den > 0
    return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

// Smallest m in [lo, hi] for which pred holds (pred false then true along m), or hi + 1.
template <class Pred>
i64 FirstTrue(i64 lo, i64 hi, Pred pred) {
    i64 a = lo, b = hi + 1;
    while (a < b) {
        const i64 mid = a + (b - a) / 2;
        if (pred(mid))
            b = mid;
        else
            a = mid + 1;
    }
    return a;
}

// Walks the 1-pixel line (x0, y0)→(x1, y1), end pixel excluded, clipped to the bitmap before the
// walk. The minor coordinate of the pixel at major coordinate m is the ideal line's value rounded
// to nearest with ties to the smaller value, computed from the line's smaller-m end, so that both
// directions cover the same pixels. visit(x, y, index) gets the distance from the start.
template <class Visit>
void WalkLine(i64 x0, i64 y0, i64 x1, i64 y1, int width, int height, Visit&& visit) {
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
    if (m0 == m1) return;
    const i64 mLimit = xMajor ? width : height, nLimit = xMajor ? height : width;

    const i64 ma = std::min(m0, m1), na = m0 < m1 ? n0 : n1;
    const i64 dm = std::llabs(m1 - m0), dn = (m0 < m1 ? n1 : n0) - na;
    const i64 den = 2 * dm;
    // minor(m) = ceil(N(m) / den) with N(m) = 2 (m − ma) dn + (2 na − 1) dm.
    auto numer = [&](i64 m) { return i128(2) * (m - ma) * dn + (i128(2) * na - 1) * dm; };
    auto minor = [&](i64 m) { return CeilDiv(numer(m), den); };

    const i64 step = m1 > m0 ? 1 : -1;
    i64 lo = step > 0 ? m0 : m1 + 1, hi = step > 0 ? m1 - 1 : m0;
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, mLimit - 1);
    if (lo > hi) return;
    // minor(m) is monotone: keep the m range where it lies inside the bitmap.
    i64 first, last;
    if (dn >= 0) {
        first = FirstTrue(lo, hi, [&](i64 m) { return minor(m) >= 0; });
        last = FirstTrue(lo, hi, [&](i64 m) { return minor(m) > nLimit - 1; }) - 1;
    } else {
        first = FirstTrue(lo, hi, [&](i64 m) { return minor(m) <= nLimit - 1; });
        last = FirstTrue(lo, hi, [&](i64 m) { return minor(m) < 0; }) - 1;
    }
    if (first > last) return;

    i64 m = step > 0 ? first : last;
    i64 n = i64(minor(m));
    i64 rem = i64(i128(n) * den - numer(m));  // 0 <= rem < den
    const i64 dRem = 2 * dn * step;
    i64 index = std::llabs(m - m0);
    for (i64 count = last - first + 1; count > 0; --count) {
        if (xMajor)
            visit(int(m), int(n), index);
        else
            visit(int(n), int(m), index);
        m += step;
        ++index;
        rem -= dRem;
        if (rem < 0) {
            ++n;
            rem += den;
        } else if (rem >= den) {
            --n;
            rem -= den;
        }
    }
}

// Paints a wide-pen region with the pen's masks, each pixel once.
void PaintRegion(Painter& p, const raster::PenRegion& region, const RopMasks& masks) {
    for (const raster::Span& s : region.Merged()) p.Span(s.y, s.x0, s.x1, masks);
}

// ---------------------------------------------------------------------------------------------

// n pixels set to one value: by memset when its four bytes are equal (white), else 16 bytes a
// store.
void FillPixels(std::uint32_t* to, std::size_t n, std::uint32_t pixel) {
    if ((pixel & 0xFFu) * 0x01010101u == pixel) {
        std::memset(to, int(pixel & 0xFFu), n * sizeof pixel);
        return;
    }
    typedef std::uint32_t Quad __attribute__((vector_size(16)));
    const Quad q = {pixel, pixel, pixel, pixel};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(to + i, &q, sizeof q);
    for (; i < n; ++i) to[i] = pixel;
}

bool Drawable(TBitmap* bm) {
    return bm && !bm->Empty();
}

RopMasks PenMasks(const TPen& pen) {
    return raster::MasksFor(pen.Mode, raster::ToBufferPixel(raster::DrawingColor(pen.Color)));
}

bool BrushPaints(const TBrush& brush) {
    return brush.Style == bsSolid && !raster::IsSpecialColor(brush.Color);
}

RopMasks BrushMasksInPenMode(const TPen& pen, const TBrush& brush) {
    return raster::MasksFor(pen.Mode, raster::ToBufferPixel(brush.Color));
}

ThinPen MakeThinPen(const TPen& pen, const TBrush& brush) {
    ThinPen t;
    t.on = PenMasks(pen);
    t.pattern = PatternOf(pen.Style);
    t.fillGaps = t.pattern && BrushPaints(brush);
    if (t.fillGaps) t.gap = BrushMasksInPenMode(pen, brush);
    return t;
}

}  // namespace

// =============================================================================================
// TBitmap

TBitmap::TBitmap(int width, int height, TColor fill) {
    SetSize(width, height, fill);
}

void TBitmap::SetSize(int width, int height, TColor fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    const std::uint32_t pixel =
        raster::ToBufferPixel(raster::IsSpecialColor(fill) ? clWhite : fill);
    pixels_.assign(std::size_t(width_) * std::size_t(height_), pixel);
    dirty_ = {0, 0, width_, height_};
    ++version_;
}

TColor TBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
    return raster::FromBufferPixel(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || raster::IsSpecialColor(c)) return;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = raster::ToBufferPixel(c);
    MarkDirty({x, y, x + 1, y + 1});
}

void TBitmap::MarkDirty(const TRect& r) {
    const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width_),
                  std::min(r.Bottom, height_)};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return;
    if (dirty_.Left >= dirty_.Right || dirty_.Top >= dirty_.Bottom) {
        dirty_ = c;
    } else {
        dirty_ = {std::min(dirty_.Left, c.Left), std::min(dirty_.Top, c.Top),
                  std::max(dirty_.Right, c.Right), std::max(dirty_.Bottom, c.Bottom)};
    }
    ++version_;
}

TRect TBitmap::TakeDirty() {
    const TRect r = dirty_;
    dirty_ = {};
    return r;
}

// =============================================================================================
// TCanvas

TPixelRef::operator TColor() const {
    return canvas_->GetPixel(x_, y_);
}

TPixelRef& TPixelRef::operator=(TColor c) {
    canvas_->SetPixel(x_, y_, c);
    return *this;
}

TCanvas::TCanvas(TBitmap* target) : target_(target) {}

TBitmap* TCanvas::Target() {
    if (prepare) prepare();
    return target_;
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    penPos_ = {x, y};
    TBitmap* bm = Target();
    if (!Drawable(bm) || Pen->Style == psClear) return;
    Painter p(*bm);
    if (Pen->Width <= 1) {
        const ThinPen pen = MakeThinPen(*Pen, *Brush);
        WalkLine(from.x, from.y, x, y, p.Width(), p.Height(),
                 [&](int px, int py, i64 index) { pen.Paint(p, px, py, index); });
        return;
    }
    // A wide LineTo of no length still paints the pen's disc.
    raster::PenRegion region(p.Width(), p.Height());
    raster::AddWidePolyline(region, {{from.x, from.y}, {x, y}}, false, Pen->Width);
    PaintRegion(p, region, PenMasks(*Pen));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    TBitmap* bm = Target();
    if (!Drawable(bm) || x1 == x2 || y1 == y2) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Painter p(*bm);
    const i64 left = x1, top = y1, right = i64(x2) - 1, bottom = i64(y2) - 1;  // inclusive
    const bool fill = BrushPaints(*Brush);
    const RopMasks brush = BrushMasksInPenMode(*Pen, *Brush);

    if (Pen->Style == psClear) {
        // No outline: the brush covers [x1, x2 − 1) × [y1, y2 − 1).
        if (!fill) return;
        for (i64 row = std::max<i64>(top, 0); row < std::min<i64>(bottom, p.Height()); ++row)
            p.ClippedSpan(row, left, right - 1, brush);
        return;
    }

    if (Pen->Width <= 1) {
        const ThinPen pen = MakeThinPen(*Pen, *Brush);
        const i64 w = right - left, h = bottom - top;
        // Outline pixels in clockwise order from the top-left corner, each corner once.
        auto outline = [&](i64 x, i64 y) {
            if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) return;
            i64 index;
            if (y == top)
                index = x - left;
            else if (x == right)
                index = w + (y - top);
            else if (y == bottom)
                index = w + h + (right - x);
            else
                index = 2 * w + h + (bottom - y);
            pen.Paint(p, int(x), int(y), index);
        };
        const i64 xFrom = std::max<i64>(left, 0), xTo = std::min<i64>(right, p.Width() - 1);
        for (i64 row = std::max<i64>(top, 0); row <= std::min<i64>(bottom, p.Height() - 1); ++row) {
            if (row == top || row == bottom) {
                for (i64 x = xFrom; x <= xTo; ++x) outline(x, row);
                continue;
            }
            outline(left, row);
            if (fill) p.ClippedSpan(row, left + 1, right - 1, brush);
            if (right != left) outline(right, row);
        }
        return;
    }

    // Wide pen: the closed outline through the corner pixels, clockwise from the bottom-right
    // one, with round joins; the brush fills what the outline leaves of [x1, x2 − 1) × [y1, y2 − 1)
    // (for the inside-frame style, of the box shrunk so that the outline stays inside it).
    i64 l = left, t = top, r = right, b = bottom;
    if (Pen->Style == psInsideFrame) {
        l += Pen->Width / 2, t += Pen->Width / 2;
        r -= (Pen->Width - 1) / 2, b -= (Pen->Width - 1) / 2;
    }
    raster::PenRegion region(p.Width(), p.Height());
    raster::AddWidePolyline(region, {{r, b}, {l, b}, {l, t}, {r, t}}, true, Pen->Width);
    const std::vector<raster::Span> outline = region.Merged();
    if (fill) {
        std::size_t k = 0;
        const i64 inLeft = std::max<i64>(l, 0), inRight = std::min<i64>(r - 1, p.Width() - 1);
        for (i64 row = std::max<i64>(t, 0); row < std::min<i64>(b, p.Height()); ++row) {
            while (k < outline.size() && outline[k].y < row) ++k;
            i64 x = inLeft;
            for (std::size_t j = k; j < outline.size() && outline[j].y == row; ++j) {
                if (outline[j].x0 > x)
                    p.ClippedSpan(row, x, std::min<i64>(outline[j].x0 - 1, inRight), brush);
                x = std::max<i64>(x, outline[j].x1 + 1);
            }
            if (x <= inRight) p.ClippedSpan(row, x, inRight, brush);
        }
    }
    const RopMasks pen = PenMasks(*Pen);
    for (const raster::Span& s : outline) p.Span(s.y, s.x0, s.x1, pen);
}

void TCanvas::FillRect(const TRect& r) {
    TBitmap* bm = Target();
    if (!Drawable(bm) || !BrushPaints(*Brush)) return;
    // A plain fill of the rectangle clipped to the bitmap: no pen mode, one fill per row.
    const int left = std::max(r.Left, 0), right = std::min(r.Right, bm->Width());
    const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, bm->Height());
    if (left >= right || top >= bottom) return;
    const std::uint32_t pixel = raster::ToBufferPixel(Brush->Color);
    std::uint32_t* bits = bm->Bits();
    const std::size_t stride = std::size_t(bm->Stride());
    if (left == 0 && right == bm->Width()) {
        FillPixels(bits + std::size_t(top) * stride, std::size_t(bottom - top) * stride, pixel);
    } else {
        for (int row = top; row < bottom; ++row)
            FillPixels(bits + std::size_t(row) * stride + std::size_t(left),
                       std::size_t(right - left), pixel);
    }
    bm->MarkDirty({left, top, right, bottom});
}

void TCanvas::CopyRect(const TRect& destRect, TCanvas* source, const TRect& srcRect) {
    TBitmap* dst = Target();
    TBitmap* src = source ? source->Target() : nullptr;
    if (!Drawable(dst) || !Drawable(src)) return;
    const i64 dw = i64(destRect.Right) - destRect.Left, dh = i64(destRect.Bottom) - destRect.Top;
    const i64 sw = i64(srcRect.Right) - srcRect.Left, sh = i64(srcRect.Bottom) - srcRect.Top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;

    // Source coordinate of each destination column and row (a stretch when the sizes differ).
    auto sourceOf = [](i64 d, i64 dStart, i64 dLen, i64 sStart, i64 sLen) {
        return sLen == dLen ? sStart + (d - dStart) : i64(sStart + i128(d - dStart) * sLen / dLen);
    };
    const i64 x0 = std::max<i64>(destRect.Left, 0),
              x1 = std::min<i64>(destRect.Right, dst->Width());
    const i64 y0 = std::max<i64>(destRect.Top, 0),
              y1 = std::min<i64>(destRect.Bottom, dst->Height());
    if (x0 >= x1 || y0 >= y1) return;

    // Snapshot of the clipped source, so that overlap on the same bitmap reads untouched pixels.
    const int sx0 = int(std::max<i64>(srcRect.Left, 0)),
              sx1 = int(std::min<i64>(srcRect.Right, src->Width()));
    const int sy0 = int(std::max<i64>(srcRect.Top, 0)),
              sy1 = int(std::min<i64>(srcRect.Bottom, src->Height()));
    if (sx0 >= sx1 || sy0 >= sy1) return;
    const int snapW = sx1 - sx0;
    std::vector<std::uint32_t> snap(std::size_t(snapW) * std::size_t(sy1 - sy0));
    for (int y = sy0; y < sy1; ++y)
        std::copy_n(src->Bits() + std::size_t(y) * std::size_t(src->Width()) + sx0, snapW,
                    snap.begin() + std::ptrdiff_t(y - sy0) * snapW);

    std::vector<int> columns;  // destination x and snapshot column, for columns with a source
    for (i64 x = x0; x < x1; ++x) {
        const i64 sx = sourceOf(x, destRect.Left, dw, srcRect.Left, sw);
        if (sx >= sx0 && sx < sx1) {
            columns.push_back(int(x));
            columns.push_back(int(sx - sx0));
        }
    }
    if (columns.empty()) return;
    Painter p(*dst);
    std::uint32_t* bits = dst->Bits();
    for (i64 y = y0; y < y1; ++y) {
        const i64 sy = sourceOf(y, destRect.Top, dh, srcRect.Top, sh);
        if (sy < sy0 || sy >= sy1) continue;
        const std::uint32_t* from = snap.data() + std::size_t(sy - sy0) * std::size_t(snapW);
        std::uint32_t* to = bits + std::size_t(y) * std::size_t(dst->Width());
        for (std::size_t i = 0; i < columns.size(); i += 2) to[columns[i]] = from[columns[i + 1]];
        p.Touch(columns.front(), columns[columns.size() - 2], int(y));
    }
}

TColor TCanvas::GetPixel(int x, int y) {
    TBitmap* bm = Target();
    return bm ? bm->GetPixel(x, y) : clNone;
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (TBitmap* bm = Target()) bm->SetPixel(x, y, c);
}
