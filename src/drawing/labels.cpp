// Labels of the figures: letters with scripts and bars, Greek letters, the acceleration line.
#include "drawing/labels.h"

#include <algorithm>
#include <cstring>

#include "drawing/colour_codes.h"
#include "drawing/greek_font.h"
#include "drawing/pixel_math.h"

namespace {

constexpr const char* kLabelFaces[6] = {"Arial",  "Courier New", "MS Sans Serif",
                                        "Symbol", "Tahoma",      "Times New Roman"};
constexpr int kSymbolFace = 3;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

TFontStyles LabelStyle(int style) {
    TFontStyles s;
    if (style == 1 || style == 3) s << fsBold;
    if (style >= 2) s << fsItalic;
    return s;
}

void PaintGlyph(TCanvas* canvas, long long cursor, int y, const std::uint16_t* columns,
                int columnCount, int rowCount, TColor colour) {
    for (int g = 1; g <= columnCount; ++g) {
        const long long px = cursor + g;
        if (px != ClampToInt(px)) continue;
        for (int k = 0; k < rowCount; ++k)
            if ((columns[g - 1] >> k) & 1u) canvas->Pixels[int(px)][AddPixels(y, 1LL + k)] = colour;
    }
}

}  // namespace

int CountCharacters(const String& text) {
    return int(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

void DrawLabel(TImage* image, const String& text, const String& subText, const String& supText,
               int x, int y, int fontSize, int fontIndex, int style, int subFontSize,
               int colourIndex, int charWidth, int overbar) {
    TCanvas* c = image->Canvas;
    const int face = std::clamp(fontIndex, 0, 5);
    c->Font->Name = kLabelFaces[face];
    c->Font->Size = fontSize;
    c->Font->Style = LabelStyle(style);
    SetFontColorIndex(image, colourIndex);
    c->TextOut(x, y, text);

    c->Font->Size = subFontSize;
    int drop = subFontSize < 10 ? 3 : 0;
    if (style >= 2) c->Font->Style = TFontStyles();
    if (face == kSymbolFace) drop += 3;

    // The scripts stand after charWidth pixels per character; the text itself is not measured.
    const int scriptX = AddPixels(x, static_cast<long long>(charWidth) * CountCharacters(text));
    if (!subText.empty()) c->TextOut(scriptX, AddPixels(y, drop + 5LL), subText);
    if (!supText.empty()) {
        if (supText == "т")
            DrawGreekText(image, "t", 1, AddPixels(scriptX, 1), SubPixels(y, 4), 8, colourIndex);
        else
            c->TextOut(AddPixels(scriptX, 1), SubPixels(y, 6), supText);
    }

    c->Pen->Width = 1;
    if (overbar > 0) {
        SetPenColorIndex(image, colourIndex);
        c->MoveTo(SubPixels(x, 1), AddPixels(y, 1));
        c->LineTo(AddPixels(x, charWidth - 1LL), AddPixels(y, 1));
    }
}

int DrawGreekText(TImage* image, const String& text, int glyphSize, int x, int y, int advance,
                  int colourIndex) {
    const bool small = glyphSize == 1;
    const int cells = small ? 8 : 10;
    const int searched = small ? kGreekSmallLetterCount : kGreekLetterCount;
    advance = std::max(advance, cells);
    SetPenColorIndex(image, colourIndex);
    const TColor colour = ColorOfIndex(colourIndex);

    long long cursor = x;
    int misses = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A character beyond ASCII (one code point of several bytes) is never a table letter.
        while (i + 1 < text.size() && IsContinuationByte(text[i + 1])) ++i;
        const char* hit = ch != '\0' && static_cast<unsigned char>(ch) < 0x80
                              ? static_cast<const char*>(std::memchr(kGreekLetters, ch, searched))
                              : nullptr;
        if (ch == 'A') {
            PaintGlyph(image->Canvas, cursor, y, SpecialGreekGlyph.data(), 10, 10, colour);
        } else if (hit) {
            const std::size_t p = std::size_t(hit - kGreekLetters);
            if (small)
                PaintGlyph(image->Canvas, cursor, y, SmallGreekGlyphs[p].data(), 8, 8, colour);
            else
                PaintGlyph(image->Canvas, cursor, y, LargeGreekGlyphs[p].data(), 10, 10, colour);
        } else {
            ++misses;
        }
        cursor += advance;
    }
    return misses;
}

int DrawGreekLabel(TImage* image, const String& text, int x, int y, int subNumber, int supNumber,
                   int colourIndex) {
    TCanvas* c = image->Canvas;
    c->Font->Size = 8;
    c->Font->Color = ColorOfIndex(colourIndex);
    const int sx = AddPixels(x, 12LL * CountCharacters(text));
    if (subNumber >= 0)
        c->TextOut(sx, AddPixels(y, 5), IntToStr(subNumber));
    else if (subNumber == -1)
        c->TextOut(sx, AddPixels(y, 5), "д");
    if (supNumber >= 0) c->TextOut(sx, SubPixels(y, 6), IntToStr(supNumber));
    return DrawGreekText(image, text, 2, x, y, 10, colourIndex);
}

void DrawNormalAccelLine(TImage* image, const String& pointName, int x, int y, int linkNumber,
                         int colourIndex) {
    TCanvas* c = image->Canvas;
    SetFontColorIndex(image, colourIndex);
    c->Font->Size = 13;
    c->Font->Name = "Times New Roman";
    c->Font->Style = TFontStyles() << fsBold;
    c->TextOut(x, y, "Вычисляем нормальную составляющую ускорения        =");
    DrawLabel(image, "a", pointName, "", AddPixels(x, 404), SubPixels(y, 1), 14, 5, 3, 8,
              colourIndex, 9, 0);
    c->Font->Size = 8;
    c->TextOut(AddPixels(x, 420), SubPixels(y, 6), "n");
    DrawGreekLabel(image, "u", AddPixels(x, 445), AddPixels(y, 5), linkNumber, 2, colourIndex);
    c->Font->Size = 12;
    c->Font->Style = TFontStyles() << fsBold << fsItalic;
    c->TextOut(AddPixels(x, 470), y, "l");
    c->Font->Size = 10;
    c->Font->Style = TFontStyles();
    c->TextOut(AddPixels(x, 477), AddPixels(y, 7), IntToStr(linkNumber));
}
