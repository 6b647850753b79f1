// Frame-by-frame animations of a segment or vector and of a whole dyad.
#pragma once

// Figures move parallel to themselves in not-xor mode, are left drawn at their destination in
// copy mode, and pump messages once per frame.

#include "platform/vcl.h"

// Moves the segment (x1, y1)–(x2, y2) so that its first point ends at (toX, toY), in frames + 1
// frames; withArrow non-zero draws it as a vector with a head of 15 pixels. Reports where its
// second point really ended.
void AnimateSegment(TImage* image, int withArrow, int penWidth, int colourIndex, int frames, int x1,
                    int y1, int x2, int y2, int toX, int toY, int& outX2, int& outY2);
// Erases the dyad A–B–C(–D) in white, moves it so that A ends at (toX, toY), and leaves it drawn
// there; the hinge glyphs of every frame stay along the path. Reports the final B and C.
void AnimateDyad(TImage* image, int groundedStart, int penWidth, int colourIndex, int frames,
                 int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, int toX, int toY,
                 int& outBx, int& outBy, int& outCx, int& outCy);
