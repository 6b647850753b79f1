// Renders the toolkit's sample pictures greek-font.png and glyphs.png into a folder.

// greek-font.png: both tables of the Greek bitmap font enlarged, with their key letters.
// glyphs.png: every glyph and figure in each orientation, and the last frame of each animation.
// Usage: drawing_samples <folder>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/animations.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing/greek_font.h"
#include "drawing/labels.h"
#include "platform/vcl.h"

namespace {

QImage ToQImage(TImage& image) {
    TBitmap* bm = image.Canvas->Target();
    QImage out(bm->Width(), bm->Height(), QImage::Format_RGB32);
    for (int y = 0; y < bm->Height(); ++y)
        for (int x = 0; x < bm->Width(); ++x)
            out.setPixel(x, y, bm->Bits()[y * bm->Stride() + x] | 0xFF000000u);
    return out;
}

std::unique_ptr<TImage> MakeImage(int width, int height) {
    auto image = std::make_unique<TImage>();
    image->Width = width;
    image->Height = height;
    image->Canvas->Target();
    return image;
}

// ---- The Greek font ----

const char* const kGreekNames[kGreekLetterCount] = {
    "α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ", "λ", "μ", "ν", "ξ", "π", "ρ",
    "σ", "τ", "υ", "φ", "χ", "ψ", "ω", "Γ", "Δ", "Θ", "Λ", "Ξ", "Σ", "Φ", "Ψ", "Ω"};

constexpr int kZoom = 8;

// One glyph as DrawGreekText paints it, enlarged with a grid, its key letters below.
void DrawGlyphCell(QPainter& p, int left, int top, const std::string& key, const char* greek,
                   int glyphSize) {
    const int cells = glyphSize == 1 ? 8 : 10;
    auto image = MakeImage(cells, cells);
    DrawGreekText(image.get(), key, glyphSize, -1, -1, 10, 0);
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const bool ink = image->Canvas->GetPixel(x, y) != clWhite;
            p.fillRect(left + x * kZoom, top + y * kZoom, kZoom, kZoom,
                       ink ? QColor(0, 0, 0) : QColor(255, 255, 255));
        }
    }
    p.setPen(QColor(200, 200, 200));
    for (int i = 0; i <= cells; ++i) {
        p.drawLine(left + i * kZoom, top, left + i * kZoom, top + cells * kZoom);
        p.drawLine(left, top + i * kZoom, left + cells * kZoom, top + i * kZoom);
    }
    p.setPen(QColor(0, 0, 0));
    p.setFont(QFont("Liberation Sans", 11, QFont::Bold));
    p.drawText(left, top + cells * kZoom + 4, cells * kZoom / 2, 20, Qt::AlignCenter,
               QString::fromStdString(key));
    p.setPen(QColor(90, 90, 90));
    p.setFont(QFont("Liberation Serif", 12));
    p.drawText(left + cells * kZoom / 2, top + cells * kZoom + 4, cells * kZoom / 2, 20,
               Qt::AlignCenter, QString::fromUtf8(greek));
}

QImage GreekFontSpecimen() {
    const int perRow = 12, pitch = 10 * kZoom + 16, rowPitch = 10 * kZoom + 40;
    const int smallRows = 2, largeRows = 3;
    QImage out(perRow * pitch + 16, 40 + smallRows * rowPitch + 40 + largeRows * rowPitch + 10,
               QImage::Format_RGB32);
    out.fill(QColor(255, 255, 255));
    QPainter p(&out);
    p.setFont(QFont("Liberation Sans", 12, QFont::Bold));
    p.drawText(16, 26, "Small table, 8 × 8 (glyphs 0 to 22; 23 to 31 are empty)");
    for (int i = 0; i < kGreekSmallLetterCount; ++i)
        DrawGlyphCell(p, 16 + (i % perRow) * pitch, 40 + (i / perRow) * rowPitch,
                      std::string(1, kGreekLetters[i]), kGreekNames[i], 1);
    const int largeTop = 40 + smallRows * rowPitch + 40;
    p.setPen(QColor(0, 0, 0));
    p.setFont(QFont("Liberation Sans", 12, QFont::Bold));
    p.drawText(16, largeTop - 14, "Large table, 10 × 10, and the special glyph of the capital A");
    for (int i = 0; i <= kGreekLetterCount; ++i) {
        const bool special = i == kGreekLetterCount;
        DrawGlyphCell(p, 16 + (i % perRow) * pitch, largeTop + (i / perRow) * rowPitch,
                      special ? "A" : std::string(1, kGreekLetters[i]),
                      special ? "(A)" : kGreekNames[i], 2);
    }
    return out;
}

// ---- Glyphs and figures ----

struct Sample {
    const char* caption;
    std::function<void(TImage*)> draw;
};

constexpr int kCellWidth = 150, kCellHeight = 110, kScale = 3;

std::vector<Sample> GlyphSamples() {
    const TColor black = clBlack, white = clWhite;
    std::vector<Sample> s;
    s.push_back({"DrawHinge", [=](TImage* im) { DrawHinge(im, 75, 55, black, white); }});
    s.push_back({"hinge over links: same colour, other colour", [=](TImage* im) {
                     TCanvas* c = im->Canvas;
                     c->Pen->Color = clBlack;
                     c->MoveTo(20, 25);
                     c->LineTo(70, 75);
                     DrawHinge(im, 45, 50, black, white);
                     c->Pen->Color = clRed;
                     c->MoveTo(80, 25);
                     c->LineTo(130, 75);
                     DrawHinge(im, 105, 50, black, white);
                 }});
    const std::pair<int, const char*> directions[] = {{1, "DrawGroundHinge 1 (below)"},
                                                      {-1, "DrawGroundHinge -1 (above)"},
                                                      {2, "DrawGroundHinge 2 (right)"},
                                                      {0, "DrawGroundHinge 0 (left, as -2)"}};
    for (auto [d, caption] : directions)
        s.push_back({caption, [=](TImage* im) { DrawGroundHinge(im, 75, 55, d, black, white); }});
    s.push_back({"DrawFrameRect, pen 1 and 3", [](TImage* im) {
                     DrawFrameRect(im, 20, 30, 65, 80, 4, 1);
                     DrawFrameRect(im, 85, 30, 130, 80, 9, 3);
                 }});
    struct V {
        const char* caption;
        int x1, y1, x2, y2;
    };
    for (V v : {V{"DrawVector horizontal, both ways", 0, 0, 0, 0},
                V{"DrawVector vertical, both ways", 0, 0, 0, 0},
                V{"DrawVector diagonal 45°", 30, 95, 110, 15},
                V{"DrawVector nearly horizontal (wide head)", 10, 60, 140, 59},
                V{"DrawVector 14 px (bare) and 15 px", 0, 0, 0, 0}}) {
        const std::string caption = v.caption;
        s.push_back({v.caption, [=](TImage* im) {
                         if (caption.find("horizontal, both") != std::string::npos) {
                             DrawVector(im, 15, 35, 135, 35, 12, 15);
                             DrawVector(im, 135, 75, 15, 75, 9, 15);
                         } else if (caption.find("vertical") != std::string::npos) {
                             DrawVector(im, 50, 10, 50, 100, 12, 15);
                             DrawVector(im, 100, 100, 100, 10, 9, 15);
                         } else if (caption.find("14 px") != std::string::npos) {
                             DrawVector(im, 40, 40, 54, 40, 0, 15);
                             DrawVector(im, 40, 70, 55, 70, 0, 15);
                             DrawVector(im, 90, 40, 100, 50, 0, 15);
                             DrawVector(im, 90, 70, 101, 81, 0, 15);
                         } else {
                             DrawVector(im, v.x1, v.y1, v.x2, v.y2, 0, 15);
                         }
                     }});
    }
    s.push_back({"DrawDyad without D", [](TImage* im) {
                     DrawDyad(im, 20, 85, 65, 20, 130, 75, 0, 0, 1, 0, 0, 12, 2, 3, 4);
                 }});
    s.push_back({"DrawDyad with D", [](TImage* im) {
                     DrawDyad(im, 20, 85, 55, 25, 125, 35, 110, 90, 2, 0, -1, 0, 2, 3, 4);
                 }});
    s.push_back({"DrawSliderLink orientation 1", [](TImage* im) {
                     DrawSliderLink(im, 25, 85, 100, 45, 18, 8, 1, 0, 1, 4, 2, 3, 4);
                 }});
    s.push_back({"DrawSliderLink orientation 3", [](TImage* im) {
                     DrawSliderLink(im, 25, 20, 100, 70, 18, 8, 0, 0, 3, 4, 2, 3, 4);
                 }});
    s.push_back({"DrawArcArrow sweep +2", [](TImage* im) {
                     DrawHinge(im, 75, 60, clBlack, clWhite);
                     DrawArcArrow(im, 75, 60, 40, -1.570796326794895, 2.0, 1.0, 9);
                 }});
    s.push_back({"DrawArcArrow sweep -2", [](TImage* im) {
                     DrawHinge(im, 75, 50, clBlack, clWhite);
                     DrawArcArrow(im, 75, 50, 40, 1.570796326794895, -2.0, 1.0, 12);
                 }});
    s.push_back({"DrawArcArrow sweep 0.1 (no head)", [](TImage* im) {
                     DrawHinge(im, 50, 55, clBlack, clWhite);
                     DrawArcArrow(im, 50, 55, 44, 0.3, 0.1, 1.0, 2);
                 }});
    s.push_back({"AnimateSegment, grey start", [](TImage* im) {
                     TCanvas* c = im->Canvas;
                     c->Pen->Color = clSilver;
                     c->MoveTo(15, 90);
                     c->LineTo(60, 60);
                     int x = 0, y = 0;
                     AnimateSegment(im, 0, 3, 12, 20, 15, 90, 60, 60, 80, 40, x, y);
                 }});
    s.push_back({"AnimateSegment with arrow", [](TImage* im) {
                     TCanvas* c = im->Canvas;
                     c->Pen->Color = clSilver;
                     c->MoveTo(15, 90);
                     c->LineTo(60, 60);
                     int x = 0, y = 0;
                     AnimateSegment(im, 1, 3, 9, 20, 15, 90, 60, 60, 80, 40, x, y);
                 }});
    s.push_back({"AnimateDyad: trail of glyphs", [](TImage* im) {
                     DrawDyad(im, 20, 55, 35, 95, 55, 30, 60, 80, 0, 0, -1, 0, 2, 2, 4);
                     int bx = 0, by = 0, cx = 0, cy = 0;
                     AnimateDyad(im, 0, 2, 2, 6, 20, 55, 35, 95, 55, 30, 60, 80, 80, 55, bx, by, cx,
                                 cy);
                 }});
    s.push_back({"AnimateDyad grounded start", [](TImage* im) {
                     DrawDyad(im, 20, 55, 35, 95, 55, 30, 60, 80, 1, 0, -1, 0, 2, 2, 4);
                     int bx = 0, by = 0, cx = 0, cy = 0;
                     AnimateDyad(im, 1, 2, 2, 3, 20, 55, 35, 95, 55, 30, 60, 80, 80, 40, bx, by, cx,
                                 cy);
                 }});
    return s;
}

QImage GlyphsSpecimen() {
    const std::vector<Sample> samples = GlyphSamples();
    const int perRow = 4, captionHeight = 22, gap = 10;
    const int pitchX = kCellWidth * kScale + gap,
              pitchY = kCellHeight * kScale + captionHeight + gap;
    const int rows = int(samples.size() + perRow - 1) / perRow;
    QImage out(perRow * pitchX + gap, rows * pitchY + gap, QImage::Format_RGB32);
    out.fill(QColor(235, 235, 235));
    QPainter p(&out);
    p.setFont(QFont("Liberation Sans", 10));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        auto image = MakeImage(kCellWidth, kCellHeight);
        samples[i].draw(image.get());
        const QImage big = ToQImage(*image).scaled(kCellWidth * kScale, kCellHeight * kScale,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const int left = gap + int(i % perRow) * pitchX, top = gap + int(i / perRow) * pitchY;
        p.drawImage(left, top, big);
        p.setPen(QColor(0, 0, 0));
        p.drawText(left, top + big.height(), big.width(), captionHeight, Qt::AlignCenter,
                   QString::fromUtf8(samples[i].caption));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    const bool ok = GreekFontSpecimen().save(QString::fromStdString(folder + "/greek-font.png")) &&
                    GlyphsSpecimen().save(QString::fromStdString(folder + "/glyphs.png"));
    if (!ok) std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
