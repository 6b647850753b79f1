// The figure a wide pen (width 2 and more) paints, as the classic raster rules build it: a band
// polygon or rectangle per segment, a pen disc at each end and each join, all united into one set
// of pixels so that every pixel is painted once whatever the pen mode.
#pragma once

#include <cstdint>
#include <vector>

namespace raster {

struct WidePoint {
    std::int64_t x, y;
    bool operator==(const WidePoint&) const = default;
};

// Pixels x0..x1 (inclusive) of row y.
struct Span {
    int y, x0, x1;
};

// A set of pixels inside a width × height bitmap, gathered as spans and read back merged.
class PenRegion {
public:
    PenRegion(int width, int height) : w_(width), h_(height) {}

    // [left, right) × [top, bottom).
    void AddRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The pen's disc centred on (x, y).
    void AddDisc(std::int64_t x, std::int64_t y, int penWidth);
    // A convex quadrilateral, scan converted with the even-odd rule: on each row the pixels from
    // the first one inside the left edge up to, not including, the first one inside the right.
    void AddQuad(const WidePoint (&p)[4]);

    // The union, row by row from the top, each row's spans left to right, none touching.
    std::vector<Span> Merged() const;

private:
    void Add(std::int64_t y, std::int64_t x0, std::int64_t x1);  // inclusive, clipped here
    int w_, h_;
    std::vector<Span> spans_;
};

// Adds a wide polyline through points (an open one gets a disc at each end; a closed one joins its
// last point back to the first); every inner vertex gets a round join.
void AddWidePolyline(PenRegion& region, std::vector<WidePoint> points, bool closed, int penWidth);

}  // namespace raster
