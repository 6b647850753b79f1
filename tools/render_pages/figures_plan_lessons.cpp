// The figures of the plan construction lessons' pictures, drawn with the program's own drawing
// routines: the mechanisms, and the vectors and lines of action that the lessons carry from them.
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "platform/vcl.h"

// The mechanism points come from data/tools/plan_lesson_pictures/lesson_mechanisms.py
// (pictures.py checks that they agree); the vectors and lines are those the lesson scripts carry.
namespace {

constexpr TPoint V4h_O{123, 223}, V4h_A{182, 164}, V4h_B{291, 127}, V4h_C{270, 249},
    V4h_S{223, 150};
constexpr TPoint W4h_O{71, 164}, W4h_A{130, 105}, W4h_B{239, 69}, W4h_C{218, 191};
constexpr TPoint VShPl_O{145, 201}, VShPl_A{182, 164}, VShPl_B{293, 211}, VShPl_S{227, 182};
constexpr TPoint WShPl_O{93, 142}, WShPl_A{130, 105}, WShPl_B{241, 153}, WShPl_S{175, 125};

constexpr int kBlack = 0, kGreen = 2, kNavy = 4, kRed = 9;

void Line(TImage* image, TPoint from, TPoint to, int colourIndex, int penWidth) {
    SetPenColorIndex(image, colourIndex);
    image->Canvas->Pen->Width = penWidth;
    image->Canvas->Pen->Mode = pmCopy;
    image->Canvas->MoveTo(from.x, from.y);
    image->Canvas->LineTo(to.x, to.y);
}

// A vector as the lessons draw and carry it: head 15, pen width 2, copy mode.
void Vector(TImage* image, TPoint tail, TPoint tip, int colourIndex) {
    image->Canvas->Pen->Width = 2;
    image->Canvas->Pen->Mode = pmCopy;
    DrawVector(image, tail.x, tail.y, tip.x, tip.y, colourIndex, 15);
}

// A point of a link that is not a joint: a small black disc.
void Mark(TImage* image, TPoint p) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx * dx + dy * dy <= 5) image->Canvas->Pixels[p.x + dx][p.y + dy] = clBlack;
}

// The crank's angular velocity: an arc arrow turning counter-clockwise around O.
void CrankTurn(TImage* image, TPoint O, double sweep) {
    image->Canvas->Pen->Width = 1;
    DrawArcArrow(image, O.x, O.y, 30, 1.25, sweep, 1.0, kBlack);
}

void FourBar(TImage* image, TPoint O, TPoint A, TPoint B, TPoint C) {
    SetPenColorIndex(image, kBlack);
    image->Canvas->Pen->Width = 3;
    image->Canvas->Pen->Mode = pmCopy;
    image->Canvas->MoveTo(O.x, O.y);
    image->Canvas->LineTo(A.x, A.y);
    image->Canvas->LineTo(B.x, B.y);
    image->Canvas->LineTo(C.x, C.y);
    DrawGroundHinge(image, O.x, O.y, 1, clBlack, clWhite);
    DrawHinge(image, A.x, A.y, clBlack, clWhite);
    DrawHinge(image, B.x, B.y, clBlack, clWhite);
    DrawGroundHinge(image, C.x, C.y, 1, clBlack, clWhite);
}

// The crank, the connecting rod and the slider block on its guide, hatched below on the block's
// side away from the crank.
void SliderCrank(TImage* image, TPoint O, TPoint A, TPoint B) {
    Line(image, O, A, kBlack, 3);
    DrawSliderLink(image, A.x, A.y, B.x, B.y, 14, 8, 0, kBlack, 1, kBlack, kBlack, 3, 4);
    DrawGroundHinge(image, O.x, O.y, 0, clBlack, clWhite);
    const int guide = B.y + 11;
    Line(image, {B.x - 25, guide}, {B.x + 70, guide}, kBlack, 2);
    for (int x = B.x - 19; x <= B.x + 70; x += 8)
        Line(image, {x, guide + 1}, {x - 6, guide + 7}, kBlack, 1);
}

void DrawV4h(TImage* image, bool working) {
    FourBar(image, V4h_O, V4h_A, V4h_B, V4h_C);
    Mark(image, V4h_S);
    CrankTurn(image, V4h_O, 1.6);
    Vector(image, V4h_A, {80, 62}, kRed);
    if (!working) return;
    Line(image, {269, 56}, {325, 226}, kGreen, 1);
    Line(image, {392, 237}, {203, 206}, kNavy, 1);
}

void DrawVShPl(TImage* image, bool working) {
    SliderCrank(image, VShPl_O, VShPl_A, VShPl_B);
    Mark(image, VShPl_S);
    CrankTurn(image, VShPl_O, 1.6);
    Vector(image, VShPl_A, {80, 62}, kRed);
    if (working) Line(image, {207, 100}, {155, 226}, kGreen, 1);
}

// ā_A runs from A back along the crank through O: the hinges O and A are drawn again over it,
// as the lesson carries its copy away and leaves this one in place.
void HingesOverAcceleration(TImage* image, TPoint O, TPoint A, int groundSide) {
    DrawGroundHinge(image, O.x, O.y, groundSide, clBlack, clWhite);
    DrawHinge(image, A.x, A.y, clBlack, clWhite);
}

void DrawW4h(TImage* image, bool working) {
    FourBar(image, W4h_O, W4h_A, W4h_B, W4h_C);
    CrankTurn(image, W4h_O, 1.6);
    Vector(image, W4h_A, {26, 208}, kRed);
    HingesOverAcceleration(image, W4h_O, W4h_A, 1);
    if (!working) return;
    Line(image, {274, 172}, {218, 2}, kGreen, 1);
    Line(image, {334, 177}, {139, 146}, kNavy, 1);
}

void DrawWShPl(TImage* image, bool working) {
    SliderCrank(image, WShPl_O, WShPl_A, WShPl_B);
    Mark(image, WShPl_S);
    CrankTurn(image, WShPl_O, 1.0);
    Vector(image, WShPl_A, {26, 208}, kRed);
    HingesOverAcceleration(image, WShPl_O, WShPl_A, 0);
    if (working) Line(image, {172, 215}, {225, 86}, kGreen, 1);
}

}  // namespace

void DrawPlanVelocityFourBarTask(TImage* image) {
    DrawV4h(image, false);
}
void DrawPlanVelocityFourBarFigures(TImage* image) {
    DrawV4h(image, true);
}
void DrawPlanVelocitySliderCrankTask(TImage* image) {
    DrawVShPl(image, false);
}
void DrawPlanVelocitySliderCrankFigures(TImage* image) {
    DrawVShPl(image, true);
}
void DrawPlanAccelerationFourBarTask(TImage* image) {
    DrawW4h(image, false);
}
void DrawPlanAccelerationFourBarFigures(TImage* image) {
    DrawW4h(image, true);
}
void DrawPlanAccelerationSliderCrankTask(TImage* image) {
    DrawWShPl(image, false);
}
void DrawPlanAccelerationSliderCrankFigures(TImage* image) {
    DrawWShPl(image, true);
}
