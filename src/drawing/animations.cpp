// Frame-by-frame animations of a segment or vector and of a whole dyad.
#include "drawing/animations.h"

#include <cstdint>
#include <vector>

#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing/pixel_math.h"
#include "state/settings_record.h"

namespace {

// One frame on screen: messages are handled, then the frame stays up for Slowdown ticks.
void ShowFrame() {
    Application->ProcessMessages();
    const std::uint32_t t0 = GetTickCount();
    WaitTickInterval(t0, static_cast<std::uint32_t>(Settings.Slowdown));
}

// The pixels under a frame's glyphs, kept before the frame is drawn and put back after the
// frame's second drawing, so that no glyph of a passing frame stays on the image.
class GlyphPixels {
public:
    explicit GlyphPixels(TImage* image) : image_(image) {}
    // The box a plain hinge or a support above it (ground −1) covers around (x, y).
    void Keep(int x, int y, bool supportAbove) {
        boxes_.push_back(supportAbove ? Rect(x - 8, y - 12, x + 9, y + 4)
                                      : Rect(x - 3, y - 3, x + 4, y + 4));
    }
    void Save() {
        saved_.resize(boxes_.size());
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const TRect& r = boxes_[i];
            saved_[i].SetSize(r.Right - r.Left, r.Bottom - r.Top);
            TCanvas copy(&saved_[i]);
            copy.CopyRect(Rect(0, 0, r.Right - r.Left, r.Bottom - r.Top), image_->Canvas, r);
        }
    }
    void Restore() {
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const TRect& r = boxes_[i];
            TCanvas copy(&saved_[i]);
            image_->Canvas->CopyRect(r, &copy, Rect(0, 0, r.Right - r.Left, r.Bottom - r.Top));
        }
        boxes_.clear();
    }

private:
    TImage* image_;
    std::vector<TRect> boxes_;
    std::vector<TBitmap> saved_;
};

// A coordinate of frame i: start + i·step, truncated toward zero.
int Shifted(int start, int i, double step) {
    return TruncToInt(start + i * step);
}

}  // namespace

void AnimateSegment(TImage* image, int withArrow, int penWidth, int colourIndex, int frames, int x1,
                    int y1, int x2, int y2, int toX, int toY, int& outX2, int& outY2) {
    if (frames < 1) frames = 1;  // no caller passes fewer; one step then moves the whole way
    TCanvas* c = image->Canvas;
    const double stepX = (double(toX) - x1) / frames;
    const double stepY = (double(toY) - y1) / frames;
    const auto draw = [&](int i) {
        const int fx1 = Shifted(x1, i, stepX), fy1 = Shifted(y1, i, stepY);
        const int fx2 = Shifted(x2, i, stepX), fy2 = Shifted(y2, i, stepY);
        if (withArrow != 0) {
            DrawVector(image, fx1, fy1, fx2, fy2, colourIndex, 15);
        } else {
            c->MoveTo(fx1, fy1);
            c->LineTo(fx2, fy2);
        }
    };

    SetPenColorIndex(image, colourIndex);
    c->Pen->Mode = pmNotXor;
    for (int i = 0; i <= frames; ++i) {
        c->Pen->Width = penWidth;
        draw(i);
        ShowFrame();
        draw(i);
    }
    c->Pen->Mode = pmCopy;
    draw(frames);
    outX2 = Shifted(x2, frames, stepX);
    outY2 = Shifted(y2, frames, stepY);
    Application->ProcessMessages();
}

void AnimateDyad(TImage* image, int groundedStart, int penWidth, int colourIndex, int frames,
                 int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, int toX, int toY,
                 int& outBx, int& outBy, int& outCx, int& outCy) {
    if (frames < 1) frames = 1;
    constexpr int kWhite = 17, kSilver = 15, kBlack = 0, kCopy = 4, kNotXor = 15;
    SetPenColorIndex(image, kWhite);
    DrawDyad(image, ax, ay, bx, by, cx, cy, dx, dy, groundedStart != 0 ? 1 : 0, kWhite, -1, kWhite,
             kWhite, penWidth, kCopy);

    const double stepX = (double(toX) - ax) / frames;
    const double stepY = (double(toY) - ay) / frames;
    // D moves with the other points, as a point of the figure.
    const auto draw = [&](int i, int groundA, int colourA, int penModeIndex) {
        DrawDyad(image, Shifted(ax, i, stepX), Shifted(ay, i, stepY), Shifted(bx, i, stepX),
                 Shifted(by, i, stepY), Shifted(cx, i, stepX), Shifted(cy, i, stepY),
                 Shifted(dx, i, stepX), Shifted(dy, i, stepY), groundA, colourA, -1, kBlack,
                 colourIndex, penWidth, penModeIndex);
    };

    // The second not-xor drawing removes a frame's links; its glyphs, painted directly, are
    // removed by putting back the pixels they covered.
    image->Canvas->Pen->Mode = pmNotXor;
    GlyphPixels under(image);
    for (int i = 0; i <= frames; ++i) {
        under.Keep(Shifted(ax, i, stepX), Shifted(ay, i, stepY), false);
        under.Keep(Shifted(bx, i, stepX), Shifted(by, i, stepY), false);
        under.Keep(Shifted(cx, i, stepX), Shifted(cy, i, stepY), true);
        under.Save();
        draw(i, 0, kSilver, kNotXor);
        ShowFrame();
        draw(i, 0, kSilver, kNotXor);
        under.Restore();
    }
    if (groundedStart == 0)
        draw(frames, 2, kSilver, kCopy);
    else
        draw(frames, 0, kBlack, kCopy);

    outBx = Shifted(bx, frames, stepX);
    outBy = Shifted(by, frames, stepY);
    outCx = Shifted(cx, frames, stepX);
    outCy = Shifted(cy, frames, stepY);
    Application->ProcessMessages();
}
