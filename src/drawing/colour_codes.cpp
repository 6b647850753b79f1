// Colour indices and pen mode indices, and the routines that apply them to an image's canvas.
#include "drawing/colour_codes.h"

namespace {

constexpr TColor kIndexedColors[20] = {
    clBlack, clMaroon, clGreen, clOlive,   clNavy, clPurple, clTeal, clGray,  clSilver, clRed,
    clLime,  clYellow, clBlue,  clFuchsia, clAqua, clSilver, clGray, clWhite, clNone,   clDefault,
};

}  // namespace

int WrapColorIndex(int colourIndex) {
    // The same result as repeated steps of 19, without walking through a huge index.
    if (colourIndex < 0) return (colourIndex % 19 + 19) % 19;
    if (colourIndex > 19) return (colourIndex - 1) % 19 + 1;
    return colourIndex;
}

TColor ColorOfIndex(int colourIndex) {
    return kIndexedColors[WrapColorIndex(colourIndex)];
}

void SetPenColorIndex(TImage* image, int colourIndex) {
    image->Canvas->Pen->Color = ColorOfIndex(colourIndex);
}

void SetFontColorIndex(TImage* image, int colourIndex) {
    image->Canvas->Font->Color = ColorOfIndex(colourIndex);
}

void SetPenModeIndex(TImage* image, int penModeIndex) {
    if (penModeIndex >= 0 && penModeIndex <= 15)
        image->Canvas->Pen->Mode = static_cast<TPenMode>(penModeIndex);
}
