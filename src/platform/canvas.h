// The drawing surface: a bitmap of 32-bit pixels with a pen, a brush and a font, rasterised by
// our own code so that every pixel the program relies on is exact.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl_types.h"

enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TBrushStyle { bsSolid, bsClear };

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, written as TFontStyles() << fsBold << fsItalic.
class TFontStyles {
public:
    TFontStyles() = default;
    TFontStyles& operator<<(TFontStyle s) {
        bits_ |= 1u << s;
        return *this;
    }
    TFontStyles& operator>>(TFontStyle s) {
        bits_ &= ~(1u << s);
        return *this;
    }
    bool Contains(TFontStyle s) const { return (bits_ >> s) & 1u; }
    bool operator==(const TFontStyles&) const = default;

private:
    unsigned bits_ = 0;
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
};

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Size is in points at 96 pixels per inch; Height is the same as a negative em height in pixels.
class TFont {
public:
    String Name = "MS Sans Serif";
    int Size = 8;
    TFontStyles Style;
    TColor Color = clBlack;
    int Height() const;          // −round(Size × 96 / 72)
    void SetHeight(int height);  // negative: em height in pixels; positive: cell height
};

// Pixels in the classic colour form; the buffer itself is 0xFFRRGGBB per pixel, row by row, so
// that the display can show it without conversion.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TColor fill = clWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // New size, every pixel set to fill.
    void SetSize(int width, int height, TColor fill = clWhite);

    TColor GetPixel(int x, int y) const;    // clNone outside the bitmap
    void SetPixel(int x, int y, TColor c);  // ignored outside the bitmap and for special values

    std::uint32_t* Bits() { return pixels_.data(); }
    const std::uint32_t* Bits() const { return pixels_.data(); }
    int Stride() const { return width_; }  // pixels per row

    // Changed area since the display last looked, and a counter of every change.
    void MarkDirty(const TRect& r);
    TRect TakeDirty();
    std::uint64_t Version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    TRect dirty_{};
    std::uint64_t version_ = 0;
};

class TCanvas;

// Canvas->Pixels[x][y] reads and writes one pixel.
class TPixelRef {
public:
    TPixelRef(TCanvas* c, int x, int y) : canvas_(c), x_(x), y_(y) {}
    operator TColor() const;
    TPixelRef& operator=(TColor c);
    TPixelRef& operator=(const TPixelRef& other) { return *this = TColor(other); }

private:
    TCanvas* canvas_;
    int x_, y_;
};

class TPixelColumn {
public:
    TPixelColumn(TCanvas* c, int x) : canvas_(c), x_(x) {}
    TPixelRef operator[](int y) const { return TPixelRef(canvas_, x_, y); }

private:
    TCanvas* canvas_;
    int x_;
};

class TPixelGrid {
public:
    explicit TPixelGrid(TCanvas* c) : canvas_(c) {}
    TPixelColumn operator[](int x) const { return TPixelColumn(canvas_, x); }

private:
    TCanvas* canvas_;
};

class TCanvas {
    TPen penState_;
    TBrush brushState_;
    TFont fontState_;

public:
    // The canvas draws into target; prepare, when set, runs before each drawing operation (an
    // image uses it to create its bitmap on first use).
    explicit TCanvas(TBitmap* target = nullptr);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetTarget(TBitmap* target) { target_ = target; }
    TBitmap* Target();
    std::function<void()> prepare;

    TPen* const Pen = &penState_;
    TBrush* const Brush = &brushState_;
    TFont* const Font = &fontState_;
    TPixelGrid Pixels{this};

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    // Line from the pen position to (x, y), end pixel excluded; the pen position moves there.
    void LineTo(int x, int y);
    // Outline with the pen, inside with the brush; right and bottom edges excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // The brush only, no pen mode.
    void FillRect(const TRect& r);
    // Copies source's srcRect onto destRect of this canvas (equal sizes); overlap on the same
    // canvas is safe, and pixels whose source lies outside the source bitmap stay untouched.
    void CopyRect(const TRect& destRect, TCanvas* source, const TRect& srcRect);
    // Text with its cell's top-left at (x, y); the pen position moves to the cell's top-right.
    void TextOut(int x, int y, const String& text);
    int TextWidth(const String& text);
    int TextHeight(const String& text);

    TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, TColor c);

private:
    TBitmap* target_;
    TPoint penPos_{};
};
