// Wide-pen figures as sets of pixels: band polygons and rectangles per segment, pen discs at the
// ends and joins, united row by row.
#include "platform/wide_pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace raster {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

i128 CeilDiv(i128 num, i128 den) {  // den > 0
    return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

// Rounds half away from zero, then truncates, as the band's half widths are rounded.
i64 RoundHalfAway(double f) {
    return i64(f > 0 ? f + 0.5 : f - 0.5);
}

// Widths up to this one get the traced disc; wider ones, which no picture uses, a computed one
// (tracing would walk every row of a disc far larger than the bitmap).
constexpr int kTracedDiscWidth = 4096;

struct DiscRow {
    int dy, x0, x1;  // pixels x0..x1 − 1 of row dy, relative to the centre
};

// The pen disc of a given width: the ellipse inscribed in the box from −⌊w/2⌋ to ⌊(w+1)/2⌋ + 1
// (right and bottom exclusive, and then one less), traced with the integer midpoint ellipse of
// its quadrant and mirrored to the upper half.
std::vector<DiscRow> MakeDisc(int penWidth) {
    const int left = -(penWidth / 2), top = left;
    const int right = (penWidth + 1) / 2, bottom = right;  // the box's edge, one less
    const int ew = right - left, eh = bottom - top;
    std::vector<DiscRow> rows;
    if (ew < 2 || eh < 2) {
        for (int y = top; y < bottom; ++y) rows.push_back({y, left, right});
        return rows;
    }
    std::vector<std::pair<int, int>> span(std::size_t(eh), {0, 0});
    const i64 a = ew - 1, b = eh - 1;
    const i64 asq = 8 * a * a, bsq = 8 * b * b;
    i64 dx = 4 * b * b * (1 - a);
    i64 dy = 4 * a * a * (1 + (b % 2));
    i64 err = dx + dy + a * a * (b % 2);
    int x = 0, y = eh / 2;
    span[std::size_t(y)] = {left, right};
    while (x <= ew / 2) {
        const i64 e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += bsq;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += asq;
            err += dy;
            if (y < eh) span[std::size_t(y)] = {left + x, right - x};
        }
    }
    for (int i = 0; i < eh / 2; ++i) span[std::size_t(i)] = span[std::size_t(b - i)];
    for (int i = 0; i < eh; ++i) rows.push_back({top + i, span[i].first, span[i].second});
    return rows;
}

// The band of one segment from a to b: a rectangle for horizontal and vertical ones, else the
// parallelogram whose sides are offset by the pen's half widths across the segment, the wider
// half (rounded from (w + 1) / 2) on one side and the narrower (from w / 2) on the other.
// False for a segment of no length.
bool AddSegment(PenRegion& region, WidePoint a, WidePoint b, int penWidth) {
    const i64 dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) return false;
    if (dy == 0) {
        const i64 top = a.y - penWidth / 2;
        region.AddRect(std::min(a.x, b.x), top, std::max(a.x, b.x), top + penWidth);
        return true;
    }
    if (dx == 0) {
        const i64 left = a.x - penWidth / 2;
        region.AddRect(left, std::min(a.y, b.y), left + penWidth, std::max(a.y, b.y));
        return true;
    }
    const double len = std::hypot(double(dx), double(dy));
    const double widthX = double(penWidth) * double(std::llabs(dy)) / len;
    const double widthY = double(penWidth) * double(std::llabs(dx)) / len;
    WidePoint narrow{RoundHalfAway(widthX / 2), RoundHalfAway(widthY / 2)};
    WidePoint wide{RoundHalfAway((widthX + 1) / 2), RoundHalfAway((widthY + 1) / 2)};
    if (dx < 0) {
        wide.y = -wide.y;
        narrow.y = -narrow.y;
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        wide.x = -wide.x;
        narrow.x = -narrow.x;
    }
    const WidePoint quad[4] = {{a.x - narrow.x, a.y + narrow.y},
                               {a.x + wide.x, a.y - wide.y},
                               {b.x + wide.x, b.y - wide.y},
                               {b.x - narrow.x, b.y + narrow.y}};
    region.AddQuad(quad);
    return true;
}

}  // namespace

void PenRegion::Add(i64 y, i64 x0, i64 x1) {
    if (y < 0 || y >= h_) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, w_ - 1);
    if (x0 <= x1) spans_.push_back({int(y), int(x0), int(x1)});
}

void PenRegion::AddRect(i64 left, i64 top, i64 right, i64 bottom) {
    if (left >= right) return;
    for (i64 y = std::max<i64>(top, 0); y < std::min<i64>(bottom, h_); ++y) Add(y, left, right - 1);
}

void PenRegion::AddDisc(i64 x, i64 y, int penWidth) {
    if (penWidth <= kTracedDiscWidth) {
        for (const DiscRow& r : MakeDisc(penWidth))
            if (r.x0 < r.x1) Add(y + r.dy, x + r.x0, x + r.x1 - 1);
        return;
    }
    // Pens far wider than any picture: the rows of the same box that lie in the bitmap, each
    // with the pixel centres inside the circle through the box's sides.
    const i64 lo = -(penWidth / 2), hi = (i64(penWidth) + 1) / 2;  // rows and columns lo..hi − 1
    const double centre = (double(lo) + double(hi - 1)) / 2, radius = double(hi - lo) / 2;
    for (i64 row = std::max<i64>(y + lo, 0); row < std::min<i64>(y + hi, h_); ++row) {
        const double d = double(row - y) - centre;
        if (d * d >= radius * radius) continue;
        const double half = std::sqrt(radius * radius - d * d);
        Add(row, x + i64(std::ceil(centre - half)), x + i64(std::floor(centre + half)));
    }
}

void PenRegion::AddQuad(const WidePoint (&p)[4]) {
    i64 yMin = p[0].y, yMax = p[0].y;
    for (const WidePoint& q : p) yMin = std::min(yMin, q.y), yMax = std::max(yMax, q.y);
    const i64 first = std::max<i64>(yMin, 0), last = std::min<i64>(yMax, h_) - 1;
    i64 xs[4];
    for (i64 y = first; y <= last; ++y) {
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            WidePoint top = p[(i + 3) % 4], bottom = p[i];
            if (top.y == bottom.y) continue;  // horizontal edges take no part
            if (top.y > bottom.y) std::swap(top, bottom);
            if (y < top.y || y >= bottom.y) continue;  // an edge covers rows top..bottom − 1
            // The edge's x on this row: the first pixel at or right of the ideal crossing.
            xs[n++] = top.x + i64(CeilDiv(i128(y - top.y) * (bottom.x - top.x), bottom.y - top.y));
        }
        for (int i = 1; i < n; ++i)  // at most four crossings: insertion sort
            for (int j = i; j > 0 && xs[j - 1] > xs[j]; --j) std::swap(xs[j - 1], xs[j]);
        for (int i = 0; i + 1 < n; i += 2)
            if (xs[i] < xs[i + 1]) Add(y, xs[i], xs[i + 1] - 1);
    }
}

std::vector<Span> PenRegion::Merged() const {
    if (spans_.empty()) return {};
    // Spans bucketed by row (a counting sort: rows are few, spans many), then each row's few
    // spans put in order of x and joined where they overlap or touch.
    int top = spans_.front().y, bottom = top;
    for (const Span& sp : spans_) top = std::min(top, sp.y), bottom = std::max(bottom, sp.y);
    std::vector<std::size_t> start(std::size_t(bottom - top) + 2, 0);
    for (const Span& sp : spans_) ++start[std::size_t(sp.y - top) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<Span> s(spans_.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const Span& sp : spans_) s[next[std::size_t(sp.y - top)]++] = sp;
    std::size_t out = 0;
    for (std::size_t row = 0; row + 1 < start.size(); ++row) {
        const std::size_t first = start[row], last = start[row + 1];
        for (std::size_t i = first + 1; i < last; ++i)  // insertion sort by x
            for (std::size_t j = i; j > first && s[j - 1].x0 > s[j].x0; --j)
                std::swap(s[j - 1], s[j]);
        const std::size_t rowOut = out;
        for (std::size_t i = first; i < last; ++i) {
            if (out > rowOut && s[i].x0 <= s[out - 1].x1 + 1)
                s[out - 1].x1 = std::max(s[out - 1].x1, s[i].x1);
            else
                s[out++] = s[i];
        }
    }
    s.resize(out);
    return s;
}

void AddWidePolyline(PenRegion& region, std::vector<WidePoint> pts, bool closed, int penWidth) {
    if (pts.size() < 2) return;
    // Repeated points at either end are dropped first.
    std::size_t begin = 0, end = pts.size();
    while (end - begin > 2 && pts[begin] == pts[begin + 1]) ++begin;
    while (end - begin > 2 && pts[end - 1] == pts[end - 2]) --end;
    pts = std::vector<WidePoint>(pts.begin() + std::ptrdiff_t(begin),
                                 pts.begin() + std::ptrdiff_t(end));
    const std::size_t n = pts.size();
    const std::size_t count = closed ? n : n - 1;  // segments
    auto at = [&](std::size_t i) { return pts[i % n]; };
    if (!closed) {
        region.AddDisc(pts.front().x, pts.front().y, penWidth);
        region.AddDisc(pts.back().x, pts.back().y, penWidth);
    }
    if (count == 1) {
        AddSegment(region, pts[0], pts[1], penWidth);
        return;
    }
    AddSegment(region, at(0), at(1), penWidth);
    for (std::size_t i = 1; i + 1 < count; ++i)
        if (AddSegment(region, at(i), at(i + 1), penWidth))
            region.AddDisc(at(i).x, at(i).y, penWidth);
    AddSegment(region, at(count - 1), at(count), penWidth);
    region.AddDisc(at(count - 1).x, at(count - 1).y, penWidth);
    if (closed) region.AddDisc(at(0).x, at(0).y, penWidth);
}

}  // namespace raster
