// Figures of the structural lessons' pictures, drawn with the program's glyphs where the lessons
// erase, move and draw: the analysis linkage (twice) and the synthesis input mechanism and group.
#include "platform/vcl.h"

#include "drawing/glyphs.h"

void DrawStructuralAnalysisFigures(TImage* image);
void DrawAnalysisExampleFigures(TImage* image);
void DrawStructuralSynthesisFigures(TImage* image);

namespace {

constexpr int kBlack = 0, kCopy = 4, kGroupPen = 4;

struct Pt {
    int x, y;
};

Pt Shift(Pt p, Pt by) {
    return {p.x + by.x, p.y + by.y};
}

void Link(TImage* image, Pt from, Pt to) {
    TCanvas* c = image->Canvas;
    c->Pen->Color = clBlack;
    c->Pen->Width = kGroupPen;
    c->Pen->Mode = pmCopy;
    c->MoveTo(from.x, from.y);
    c->LineTo(to.x, to.y);
}

// Hatching of a fixed part: pixels on the diagonals x + y ≡ 0 (mod 3) of the rectangle.
void Hatch(TImage* image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((x + y) % 3 == 0) image->Canvas->Pixels[x][y] = clBlack;
}

// A vertical guide just right of a slider block centred on x: a line two pixels wide, hatched
// on its far side (five columns in all, from x + 11).
void VerticalGuide(TImage* image, int x, int top, int bottom) {
    image->Canvas->Brush->Color = clBlack;
    image->Canvas->FillRect(Rect(x + 11, top, x + 13, bottom));
    image->Canvas->Brush->Color = clWhite;
    Hatch(image, x + 13, top, x + 16, bottom);
}

// The guide of the six-link's slider: a line two pixels wide against the block's right side
// (the block, centred on x, is 16 pixels wide with its outline) and hatching on its far side,
// short diagonal strokes every five pixels, as the program draws the ground under a support.
void SliderGuide(TImage* image, int x, int top, int bottom) {
    image->Canvas->Brush->Color = clBlack;
    image->Canvas->FillRect(Rect(x + 9, top, x + 11, bottom));
    image->Canvas->Brush->Color = clWhite;
    image->Canvas->Pen->Color = clBlack;
    image->Canvas->Pen->Width = 1;
    for (int y = top + 5; y < bottom; y += 5) {
        image->Canvas->MoveTo(x + 11, y);
        image->Canvas->LineTo(x + 16, y - 5);
    }
}

// The ceiling above a support: its ground line and hatching carried on to the left over
// `columns` pixels, in the rows and with the diagonals of the support's own pattern.
void CeilingToTheLeft(TImage* image, Pt hinge, int columns) {
    for (int col = -columns; col < 0; ++col) {
        const int x = hinge.x - 8 + col;
        const int phase = ((col % 3) + 3) % 3;
        image->Canvas->Pixels[x][hinge.y - 8] = clBlack;  // rows 5 and 6: the ground line
        image->Canvas->Pixels[x][hinge.y - 9] = clBlack;
        if (phase == 0) image->Canvas->Pixels[x][hinge.y - 10] = clBlack;
        if (phase == 2) image->Canvas->Pixels[x][hinge.y - 11] = clBlack;
        if (phase == 1) image->Canvas->Pixels[x][hinge.y - 12] = clBlack;
    }
}

// The linkage of the analysis at its place on the lesson's picture: crank 1 about O, the
// three-hinge group 2–3 (A, B, C on a support above, D a point of link 3), and the rod 4 from D
// to the slider 5 on a vertical guide. `by` moves it elsewhere on another page.
void DrawSixLink(TImage* image, Pt by) {
    const Pt a = Shift({187, 88}, by), b = Shift({56, 151}, by), c = Shift({68, 25}, by),
             d = Shift({23, 140}, by), o = Shift({150, 55}, by), e = Shift({68, 301}, by);
    Link(image, o, a);
    DrawGroundHinge(image, o.x, o.y, -1, clBlack, clWhite);
    DrawDyad(image, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, 0, kBlack, -1, kBlack, kBlack,
             kGroupPen, kCopy);
    CeilingToTheLeft(image, c, 10);
    DrawSliderLink(image, d.x, d.y, e.x, e.y, 18, 8, 0, kBlack, 3, kBlack, kBlack, kGroupPen,
                   kCopy);
    SliderGuide(image, e.x, e.y - 40, e.y + 40);
}

}  // namespace

void DrawStructuralAnalysisFigures(TImage* image) {
    DrawSixLink(image, {0, 0});
}

void DrawAnalysisExampleFigures(TImage* image) {
    DrawSixLink(image, {700, 70});
}

void DrawStructuralSynthesisFigures(TImage* image) {
    // The input mechanism: crank 1 about O, its free joint A where the group will be attached.
    const Pt o{268, 112}, a{229, 85};
    Link(image, o, a);
    DrawGroundHinge(image, o.x, o.y, 1, clBlack, clWhite);
    DrawHinge(image, a.x, a.y, clBlack, clWhite);
    // The group 2–3 where it waits, with its outer pairs A and C on supports.
    DrawDyad(image, 184, 238, 53, 300, 65, 176, 21, 290, 1, kBlack, -1, kBlack, kBlack, kGroupPen,
             kCopy);
    // The hatching of the slider's guide, beyond the visible width: step B copies it beside the
    // block.
    VerticalGuide(image, 1031 - 11, 276, 314);
}
