// The six mechanisms of the chooser picture, one per cell, drawn with the program's own glyphs.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/vcl.h"

#include "drawing/glyphs.h"

void DrawMechanismChooserFigures(TImage* image);

namespace {

constexpr double kPi = 3.14159265358979;

double Degrees(double d) {
    return d * kPi / 180;
}

struct P {
    double x, y;
};

int Px(double v) {
    return int(std::lround(v));
}

P Polar(P from, double length, double angle) {
    return {from.x + length * std::cos(angle), from.y - length * std::sin(angle)};
}

void Line(TImage* image, P a, P b, int width) {
    TCanvas* c = image->Canvas;
    c->Pen->Color = clBlack;
    c->Pen->Width = width;
    c->Pen->Mode = pmCopy;
    c->MoveTo(Px(a.x), Px(a.y));
    c->LineTo(Px(b.x), Px(b.y));
}

void Link(TImage* image, P a, P b) {
    Line(image, a, b, 3);
}

void Hinge(TImage* image, P p) {
    DrawHinge(image, Px(p.x), Px(p.y), clBlack, clWhite);
}

void Fixed(TImage* image, P p, int direction) {
    DrawGroundHinge(image, Px(p.x), Px(p.y), direction, clBlack, clWhite);
}

// A straight guide from a to b, hatched on the side that lies to the right of a → b (screen
// coordinates), with strokes of 5 pixels every 6 pixels.
void Guide(TImage* image, P a, P b) {
    Line(image, a, b, 2);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const double nx = -uy, ny = ux;  // right of the direction of travel, y down
    for (double s = 3; s < len - 2; s += 6) {
        const P from{a.x + ux * s + nx * 2, a.y + uy * s + ny * 2};
        const P to{from.x + (nx - ux) * 3.5, from.y + (ny - uy) * 3.5};
        Line(image, from, to, 1);
    }
}

// A slider block centred on c, its long side along the angle (radians, y up): white inside,
// black outline two pixels wide.
void Block(TImage* image, P c, double angle, double halfAlong, double halfAcross) {
    const double ux = std::cos(angle), uy = -std::sin(angle);
    const double vx = -uy, vy = ux;
    const int reach = Px(halfAlong + halfAcross) + 2;
    for (int y = Px(c.y) - reach; y <= Px(c.y) + reach; ++y)
        for (int x = Px(c.x) - reach; x <= Px(c.x) + reach; ++x) {
            const double along = (x - c.x) * ux + (y - c.y) * uy;
            const double across = (x - c.x) * vx + (y - c.y) * vy;
            if (std::fabs(along) <= halfAlong && std::fabs(across) <= halfAcross)
                image->Canvas->Pixels[x][y] = clWhite;
        }
    P corner[4];
    const double sa[4] = {1, 1, -1, -1}, sc[4] = {1, -1, -1, 1};
    for (int k = 0; k < 4; ++k)
        corner[k] = {c.x + sa[k] * halfAlong * ux + sc[k] * halfAcross * vx,
                     c.y + sa[k] * halfAlong * uy + sc[k] * halfAcross * vy};
    for (int k = 0; k < 4; ++k) Line(image, corner[k], corner[(k + 1) % 4], 2);
}

// A block with a hinge at its centre c: the block first, then the bars that end in the hinge
// or pass through the block, then the hinge, so that each bar reaches the hinge it belongs to.
void BlockJoint(TImage* image, P c, double angle, double halfAlong, double halfAcross,
                std::initializer_list<std::pair<P, P>> bars) {
    Block(image, c, angle, halfAlong, halfAcross);
    for (const auto& [from, to] : bars) Link(image, from, to);
    Hinge(image, c);
}

// The point where the circles about p (radius r) and q (radius s) meet, on the left of p → q.
P CircleMeet(P p, double r, P q, double s) {
    const double d = std::hypot(q.x - p.x, q.y - p.y);
    const double along = (r * r - s * s + d * d) / (2 * d);
    const double h = std::sqrt(r * r - along * along);
    const double ux = (q.x - p.x) / d, uy = (q.y - p.y) / d;
    return {p.x + along * ux + h * uy, p.y + along * uy - h * ux};
}

// Type 1: crank 0.1, coupler 0.4, rocker 0.3, frame 0.5 (m), 260 pixels per metre.
void FourBar(TImage* image) {
    const double k = 260;
    const P o{28, 112}, c{28 + 0.5 * k, 112};
    const P a = Polar(o, 0.1 * k, Degrees(75));
    const P b = CircleMeet(a, 0.4 * k, c, 0.3 * k);
    Link(image, o, a);
    Link(image, a, b);
    Link(image, b, c);
    Hinge(image, a);
    Hinge(image, b);
    Fixed(image, o, 1);
    Fixed(image, c, 1);
}

// Type 2: crank 0.1, rod 0.4, offset 0.02 (m), 340 pixels per metre; the guide runs below the
// block.
void SliderCrank(TImage* image) {
    const double k = 340;
    const P o{222, 96};
    const P a = Polar(o, 0.1 * k, Degrees(40));
    const double by = o.y + 0.02 * k;
    const P b{a.x + std::sqrt(0.4 * k * 0.4 * k - (by - a.y) * (by - a.y)), by};
    Guide(image, {300, by + 9}, {415, by + 9});
    Link(image, o, a);
    BlockJoint(image, b, 0, 14, 8, {{a, b}});
    Hinge(image, a);
    Fixed(image, o, 1);
}

// Types 3 and 4: the block at the crank pin A slides along a guide bar turning about O2 below
// the crank's pivot O1; the bar reaches beyond A, and for the rotating guide also behind O2.
void GuideBar(TImage* image, P o1, double crank, double degrees, double below, double beyond,
              double behind) {
    const P o2{o1.x, o1.y + below};
    const P a = Polar(o1, crank, Degrees(degrees));
    const double angle = std::atan2(o2.y - a.y, a.x - o2.x);
    const P end = Polar(a, beyond, angle), back = Polar(o2, -behind, angle);
    BlockJoint(image, a, angle, 10, 6, {{back, end}, {o1, a}});
    Fixed(image, o1, -1);
    Fixed(image, o2, 1);
}

// Type 5: the ellipsograph, link AB with its ends on two slider blocks, on a horizontal and a
// vertical guide.
void Ellipsograph(TImage* image) {
    const P corner{250, 280};
    const double length = 112;
    const P a{corner.x + length * std::cos(Degrees(40)), corner.y};
    const P b{corner.x, corner.y - length * std::sin(Degrees(40))};
    Guide(image, {corner.x - 12, corner.y + 8}, {400, corner.y + 8});
    Guide(image, {corner.x - 9, corner.y + 6}, {corner.x - 9, 172});
    Block(image, a, 0, 13, 7);
    BlockJoint(image, b, kPi / 2, 13, 7, {{a, b}});
    Hinge(image, a);
}

// Type 6: the sine mechanism, the crank's block sliding in the vertical slot of a yoke that
// itself slides on a horizontal guide.
void SineMechanism(TImage* image) {
    const P o{468, 236};
    const P a = Polar(o, 30, Degrees(40));
    const double slotTop = 180, slotBottom = 266;
    Guide(image, {436, 285}, {578, 285});
    Line(image, {a.x - 5, slotTop}, {a.x - 5, slotBottom}, 2);
    Line(image, {a.x + 5, slotTop}, {a.x + 5, slotBottom}, 2);
    Line(image, {a.x - 5, slotTop}, {a.x + 5, slotTop}, 2);
    Link(image, {a.x, slotBottom}, {a.x, 270});
    Block(image, {a.x, 276}, 0, 16, 7);
    BlockJoint(image, a, kPi / 2, 8, 4, {{o, a}});
    Fixed(image, o, 1);
}

}  // namespace

void DrawMechanismChooserFigures(TImage* image) {
    FourBar(image);
    SliderCrank(image);
    GuideBar(image, {505, 50}, 32, 25, 70, 20, 0);
    GuideBar(image, {90, 230}, 44, 10, 22, 22, 34);
    Ellipsograph(image);
    SineMechanism(image);
}
