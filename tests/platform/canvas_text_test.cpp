// Tests of the canvas' text: the text cell and its brush box, the pen position, faces, styles,
// colours and the Symbol face's Greek letters.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "canvas_test_images.h"
#include "platform/canvas.h"
#include "platform/qt_start.h"

namespace {

struct BoxCase {
    const char* face;
    bool solidBrush;
};

class TextBox : public testing::TestWithParam<BoxCase> {};

// With a solid brush the cell [x, x + width) × [y, y + height) is filled and nothing outside it
// changes; with a clear brush only glyph pixels inside the cell change. The pen ends at the
// cell's top-right.
TEST_P(TextBox, CellIsFilledWithBrushAndPenMovesToTopRight) {
    const BoxCase& k = GetParam();
    TBitmap bm(90, 40);
    TCanvas c(&bm);
    c.Font->Name = k.face;
    c.Font->Size = 12;
    c.Brush->Color = clYellow;
    c.Brush->Style = k.solidBrush ? bsSolid : bsClear;
    const std::string text = "Hxy Жи";
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    ASSERT_GT(w, 20);
    EXPECT_EQ(h, c.TextHeight("x"));
    c.MoveTo(1, 1);
    c.TextOut(7, 5, text);
    EXPECT_EQ(c.PenPos().x, 7 + w);
    EXPECT_EQ(c.PenPos().y, 5);
    int changedInside = 0, yellow = 0;
    for (int y = 0; y < bm.Height(); ++y) {
        for (int x = 0; x < bm.Width(); ++x) {
            const TColor p = bm.GetPixel(x, y);
            const bool inside = x >= 7 && x < 7 + w && y >= 5 && y < 5 + h;
            if (!inside) {
                ASSERT_EQ(p, clWhite) << "outside the cell at " << x << "," << y;
            } else if (k.solidBrush) {
                ASSERT_NE(p, clWhite) << "unfilled at " << x << "," << y;
            }
            changedInside += inside && p != clWhite;
            yellow += p == clYellow;
        }
    }
    EXPECT_GT(changedInside, 30);
    EXPECT_EQ(yellow > 0, k.solidBrush);
}

INSTANTIATE_TEST_SUITE_P(Faces, TextBox,
                         testing::Values(BoxCase{"Arial", true}, BoxCase{"Arial", false},
                                         BoxCase{"Times New Roman", true},
                                         BoxCase{"Times New Roman", false},
                                         BoxCase{"Courier New", true}, BoxCase{"Symbol", true}));

TEST(TextFaces, FacesMapToTheirLiberationFontsWithoutKerning) {
    TCanvas c;
    auto width = [&](const char* face, const std::string& text, TFontStyles style = {}) {
        c.Font->Name = face;
        c.Font->Size = 14;
        c.Font->Style = style;
        return c.TextWidth(text);
    };
    // Courier New is monospaced; Arial and Times New Roman are not, and differ from each other.
    EXPECT_EQ(width("Courier New", "iiiiiiiiii"), width("Courier New", "WWWWWWWWWW"));
    EXPECT_NE(width("Arial", "iiiii"), width("Arial", "WWWWW"));
    EXPECT_NE(width("Arial", "Hello, world"), width("Times New Roman", "Hello, world"));
    // Integer advances add up: no kerning between "A" and "V" or "T" and "o".
    for (const char* face : {"Arial", "Times New Roman"}) {
        EXPECT_EQ(width(face, "AV"), width(face, "A") + width(face, "V")) << face;
        EXPECT_EQ(width(face, "To"), width(face, "T") + width(face, "o")) << face;
    }
    EXPECT_GT(width("Arial", "Hello", TFontStyles() << fsBold), width("Arial", "Hello"));

    // The faces that map to Liberation Sans draw the same pixels as Arial.
    auto pixels = [](const char* face) {
        TBitmap bm(80, 24);
        TCanvas t(&bm);
        t.Font->Name = face;
        t.Font->Size = 10;
        t.TextOut(1, 1, "Sans Жж 09");
        return std::vector<std::uint32_t>(bm.Bits(), bm.Bits() + 80 * 24);
    };
    const auto arial = pixels("Arial");
    for (const char* face : {"MS Sans Serif", "Tahoma", "No Such Face", "arial"})
        EXPECT_EQ(pixels(face), arial) << face;
    EXPECT_NE(pixels("Times New Roman"), arial);
}

TEST(TextColours, FontColourIsDrawnAndSpecialValuesAreBlack) {
    for (TColor colour : {clRed, clNone, clDefault}) {
        TBitmap bm(60, 30);
        TCanvas c(&bm);
        c.Font->Name = "Arial";
        c.Font->Size = 14;
        c.Font->Style = TFontStyles() << fsBold;
        c.Font->Color = colour;
        c.TextOut(2, 2, "HIL");
        int full = 0;
        for (int i = 0; i < 60 * 30; ++i) {
            const TColor p = bm.GetPixel(i % 60, i / 60);
            if (colour == clRed) {
                // Blends of red over white keep full red and equal green and blue.
                ASSERT_EQ(GetRValue(p), 255);
                ASSERT_EQ(GetGValue(p), GetBValue(p));
            }
            full += p == (colour == clRed ? clRed : clBlack);
        }
        EXPECT_GT(full, 20) << std::hex << colour;
    }
}

// The Symbol face against our own rendering of the Greek text in Liberation Serif.
QImage GreekReference(const QString& greek, int pixelSize) {
    StartQt(QtWindows::None);
    static const QString family =
        QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/liberation2/"
                                              "LiberationSerif-Regular.ttf"))
            .value(0);
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    QImage img(70, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPoint(3, 2 + QFontMetrics(f).ascent()), greek);
    return img;
}

TEST(SymbolFace, LatinLettersShowAsGreek) {
    const std::pair<const char*, const char*> table[] = {
        {"j", "φ"},   {"f", "φ"},     {"abgd", "αβγδ"}, {"wqpl", "ωθπλ"},
        {"vV", "ϖς"}, {"JWD", "ϑΩΔ"}, {"2j+1", "2φ+1"}, {"ж.", "ж."}};
    for (auto [latin, greek] : table) {
        TBitmap bm(70, 30);
        TCanvas c(&bm);
        c.Font->Name = "Symbol";
        c.Font->Size = 14;
        c.Brush->Style = bsClear;
        c.TextOut(3, 2, latin);
        EXPECT_EQ(canvas_test::ToImage(bm), GreekReference(QString::fromUtf8(greek), 19))
            << latin << " should look like " << greek;
    }
    // "j" is the open-loop φ, not the stroked ϕ.
    TBitmap bm(70, 30);
    TCanvas c(&bm);
    c.Font->Name = "Symbol";
    c.Font->Size = 14;
    c.TextOut(3, 2, "j");
    EXPECT_NE(canvas_test::ToImage(bm), GreekReference(QString::fromUtf8("ϕ"), 19));
}

// What the antialiased pixels of the specimen depend on: the rasteriser (Qt's text drawing and
// the FreeType it uses) and the font files the faces map to, each named by the start of its
// SHA-256 digest.
std::string TextRenderingDependencies() {
    std::ostringstream s;
    s << "Qt " << qVersion() << "\n";
    FT_Library library;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
        s << "FreeType " << major << "." << minor << "." << patch << "\n";
    }
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf",
                             "LiberationSerif-Bold.ttf", "LiberationMono-Italic.ttf"}) {
        QFile font(QString("/usr/share/fonts/truetype/liberation2/") + file);
        QByteArray digest;
        if (font.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(font.readAll(), QCryptographicHash::Sha256);
        s << file << " " << digest.toHex().left(16).toStdString() << "\n";
    }
    return s.str();
}

// The specimen is compared pixel for pixel with a picture made on one machine; it holds for the
// rasteriser and fonts written beside it in text_sample.versions (MEKVIN_ACCEPT=1 writes both).
// Where they differ, the test says so first: the pixels may then differ for that reason alone.
TEST(TextSpecimen, FacesStylesAndCyrillicLookRight) {
    const std::string versionsFile =
        canvas_test::SourceDir() + "/tests/platform/expected/text_sample.versions";
    const std::string dependencies = TextRenderingDependencies();
    if (const char* accept = std::getenv("MEKVIN_ACCEPT"); accept && std::string(accept) == "1") {
        std::ofstream(versionsFile) << dependencies;
    } else {
        std::ifstream in(versionsFile);
        const std::string madeWith((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(madeWith, dependencies)
            << "text_sample.png was made with other text rendering than this machine's";
    }
    TBitmap bm(100, 100);
    TCanvas c(&bm);
    struct Line {
        const char* face;
        int size;
        TFontStyles style;
        TColor colour;
        const char* text;
    };
    const Line lines[] = {
        {"Arial", 8, {}, clBlack, "Arial 8 Жж"},
        {"Times New Roman", 14, {}, clBlack, "Times Пр"},
        {"Times New Roman", 13, TFontStyles() << fsBold, clMaroon, "Bold Щ"},
        {"Courier New", 10, TFontStyles() << fsItalic, clNavy, "Mono it"},
        {"MS Sans Serif", 9, TFontStyles() << fsUnderline << fsStrikeOut, clGreen, "Under Str"},
        {"Symbol", 14, {}, clRed, "jwab=2"},
    };
    int y = 1;
    for (const Line& l : lines) {
        c.Font->Name = l.face;
        c.Font->Size = l.size;
        c.Font->Style = l.style;
        c.Font->Color = l.colour;
        c.Brush->Color = y % 2 ? clWhite : RGBColor(230, 240, 255);
        c.TextOut(2, y, l.text);
        y += c.TextHeight(l.text);
    }
    canvas_test::ExpectPicture(bm, "text_sample");

    // The same lines worked out with FreeType from the font files the faces stand for: the cell
    // of each line is its design advances rounded at the em size (96 dpi) wide and the face's
    // ascent and descent high, filled with the line's brush; where FreeType covers a pixel
    // fully the text colour shows, and a pixel of the cell that no glyph comes near (nor the
    // underline and strike-out rows) keeps the brush.
    struct Oracle {
        const char* file;
        const char16_t* text;  // the Symbol face's Latin letters as the Greek ones they show
        bool lines;            // underline and strike-out
    };
    const Oracle oracles[] = {
        {"LiberationSans-Regular", u"Arial 8 Жж", false},
        {"LiberationSerif-Regular", u"Times Пр", false},
        {"LiberationSerif-Bold", u"Bold Щ", false},
        {"LiberationMono-Italic", u"Mono it", false},
        {"LiberationSans-Regular", u"Under Str", true},
        {"LiberationSerif-Regular", u"φωαβ=2", false},
    };
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    int top = 1;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE(l.text);
        FT_Face face;
        const std::string file =
            std::string("/usr/share/fonts/truetype/liberation2/") + oracles[i].file + ".ttf";
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << file;
        const int em = int(std::lround(l.size * 96.0 / 72.0));
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)), 0);
        const int ascent = int(std::lround(face->ascender * double(em) / face->units_per_EM));
        const int descent = int(std::lround(-face->descender * double(em) / face->units_per_EM));
        // Coverage of the line's glyphs, placed at their rounded design advances.
        std::vector<int> cover(100 * 100, 0);
        int x = 2;
        for (const char16_t* ch = oracles[i].text; *ch; ++ch) {
            const FT_UInt glyph = FT_Get_Char_Index(face, *ch);
            ASSERT_NE(glyph, 0u) << "no glyph for U+" << std::hex << int(*ch);
            FT_Fixed design = 0;
            ASSERT_EQ(FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &design), 0);
            ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL), 0);
            const FT_Bitmap& g = face->glyph->bitmap;
            for (unsigned r = 0; r < g.rows; ++r)
                for (unsigned k = 0; k < g.width; ++k) {
                    const int px = x + face->glyph->bitmap_left + int(k);
                    const int py = top + ascent - face->glyph->bitmap_top + int(r);
                    if (px >= 0 && px < 100 && py >= 0 && py < 100)
                        cover[py * 100 + px] = std::max<int>(cover[py * 100 + px],
                                                             g.buffer[r * unsigned(g.pitch) + k]);
                }
            x += int(std::floor(double(design) * em / face->units_per_EM + 0.5));
        }
        const int right = x, bottom = top + ascent + descent;
        const TColor brush = top % 2 ? clWhite : RGBColor(230, 240, 255);
        const auto near = [&](int px, int py) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (px + dx >= 0 && px + dx < 100 && py + dy >= 0 && py + dy < 100 &&
                        cover[(py + dy) * 100 + px + dx] > 0)
                        return true;
            return false;
        };
        int inked = 0, wrongInk = 0, wrongBrush = 0, ruleRows = 0;
        std::vector<bool> rules(100, false);
        for (int py = top; py < std::min(bottom, 100); ++py) {
            int inColour = 0;
            for (int px = 2; px < right; ++px) inColour += bm.GetPixel(px, py) == l.colour;
            const bool rule = inColour == right - 2;  // a row all in the text colour
            ruleRows += rule;
            rules[std::size_t(py)] = rule;
            for (int px = 2; px < right; ++px) {
                const TColor got = bm.GetPixel(px, py);
                const int covered = cover[py * 100 + px];
                if (covered == 255) wrongInk += got != l.colour;
                if (covered >= 128) {
                    ++inked;
                    wrongInk += got == brush;
                } else if (!near(px, py) && !rule) {
                    wrongBrush += got != brush;
                }
            }
        }
        EXPECT_GT(inked, 10);
        EXPECT_EQ(wrongInk, 0)
            << "pixels FreeType covers (fully) that are the brush (not the text)";
        EXPECT_EQ(wrongBrush, 0) << "pixels far from every glyph that are not the brush";
        EXPECT_EQ(ruleRows, oracles[i].lines ? 2 : 0) << "rows all in the text colour";
        // The brush reaches the cell's edges and not one pixel past them.
        for (int py = top; py < std::min(bottom, 100); ++py) {
            if (rules[std::size_t(py)]) continue;
            if (!near(2, py)) {
                EXPECT_EQ(bm.GetPixel(2, py), brush) << "left edge, row " << py;
            }
            if (!near(right - 1, py)) {
                EXPECT_EQ(bm.GetPixel(right - 1, py), brush) << "right edge, row " << py;
            }
            if (!near(right, py) && right < 100) {
                EXPECT_EQ(bm.GetPixel(right, py), clWhite) << "past the right edge, row " << py;
            }
        }
        FT_Done_Face(face);
        top = bottom;
    }
    FT_Done_FreeType(library);
}

}  // namespace
