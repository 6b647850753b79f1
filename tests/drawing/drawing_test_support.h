// Helpers of the drawing tests: white images, pixel pictures, comparisons, global reset.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/plan_mappings.h"
#include "platform/vcl.h"
#include "state/settings_record.h"

namespace drawing_test {

inline void ResetDrawingGlobals() {
    Settings = TSettings();
    StretchX = 1.0;
}

// Every drawing test starts and ends with the default settings and no stretch.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDrawingGlobals(); }
    void TearDown() override { ResetDrawingGlobals(); }
};

// A white image whose bitmap exists from the start.
class TestImage {
public:
    TestImage(int width, int height) {
        image_.Width = width;
        image_.Height = height;
        image_.Canvas->Target();
    }
    TImage* get() { return &image_; }
    TCanvas* canvas() { return image_.Canvas; }
    int width() const { return image_.Width; }
    int height() const { return image_.Height; }
    TColor At(int x, int y) { return image_.Canvas->GetPixel(x, y); }
    void Set(int x, int y, TColor c) { image_.Canvas->SetPixel(x, y, c); }
    void Fill(TColor c) {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) Set(x, y, c);
    }

    // Rows of the area from (left, top): each pixel as the character its colour has in the
    // legend, '?' for colours not in it.
    using Legend = std::vector<std::pair<TColor, char>>;
    std::string Picture(int left, int top, int columns, int rows,
                        const Legend& legend = {{clBlack, '#'}, {clWhite, '.'}}) {
        std::string s;
        for (int y = top; y < top + rows; ++y) {
            for (int x = left; x < left + columns; ++x) {
                char ch = '?';
                for (const auto& [colour, symbol] : legend)
                    if (At(x, y) == colour) ch = symbol;
                s += ch;
            }
            s += '\n';
        }
        return s;
    }

    // Pixels that differ from the background colour, row by row.
    std::vector<TPoint> PixelsNot(TColor background = clWhite) {
        std::vector<TPoint> found;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (At(x, y) != background) found.push_back({x, y});
        return found;
    }

    // Inclusive bounds of the pixels that differ from the background; left > right when none.
    struct Box {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        bool operator==(const Box&) const = default;
    };
    Box BoundsNot(TColor background = clWhite) {
        Box b;
        for (const TPoint& p : PixelsNot(background)) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y);
            b.bottom = std::max(b.bottom, p.y);
        }
        return b;
    }

    // How many pixels differ from those of another image of the same size.
    int DifferencesFrom(TestImage& other) {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += At(x, y) != other.At(x, y);
        return n;
    }

private:
    TImage image_;
};

inline std::ostream& operator<<(std::ostream& os, const TestImage::Box& b) {
    return os << "x " << b.left << ".." << b.right << ", y " << b.top << ".." << b.bottom;
}

}  // namespace drawing_test
