// An oracle for text the program writes: the same text written alone on a blank image.
#pragma once

#include <algorithm>
#include <climits>

#include "platform/vcl.h"

// True when the image shows text at (x, y) as TextOut writes it in "Times New Roman" of the
// given size, style and colour: the text cell's first `columns` columns (all of them when 0)
// agree pixel for pixel, in the rows above rowLimit (a later line's cell may cover the rest).
// cell, when given, receives the text cell's width and height.
inline bool TextCellAt(TImage* image, int x, int y, const String& text, int size, TFontStyles style,
                       TColor colour, int columns = 0, int rowLimit = INT_MAX,
                       TPoint* cell = nullptr) {
    TImage reference;
    reference.Width = image->Width;
    reference.Height = image->Height;
    TCanvas* c = reference.Canvas;
    c->Font->Name = "Times New Roman";
    c->Font->Size = size;
    c->Font->Style = style;
    c->Font->Color = colour;
    c->TextOut(x, y, text);
    if (cell) *cell = {c->TextWidth(text), c->TextHeight(text)};
    const int w = columns > 0 ? columns : c->TextWidth(text);
    for (int yy = y; yy < std::min(y + c->TextHeight(text), rowLimit); ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (image->Canvas->GetPixel(xx, yy) != c->GetPixel(xx, yy)) return false;
    return true;
}
