// Glyphs of the linkage drawings: hinges, supports, blocks, vectors, dyads and arc arrows.
#pragma once

// Coordinates are image pixels; angles are radians counter-clockwise with y up.

#include "platform/vcl.h"

// A ring of 7 × 7 pixels centred on (x, y), written pixel by pixel (the pen is not used).
void DrawHinge(TImage* image, int x, int y, TColor hingeColor, TColor fillColor);
// A hinge on a fixed support: direction 1 below it, −1 above, 2 or more to its right, 0 or −2
// or less to its left.
void DrawGroundHinge(TImage* image, int x, int y, int direction, TColor hingeColor,
                     TColor fillColor);
// A rectangle outline through the two corners; leaves the pen colour and width it set.
void DrawFrameRect(TImage* image, int x1, int y1, int x2, int y2, int colourIndex, int penWidth);
// A line from tail to tip with an arrow head unless it is shorter than headLength; sets only
// the pen colour.
void DrawVector(TImage* image, int x1, int y1, int x2, int y2, int colourIndex, int headLength);
// Links A–B–C (and C–D–B when D is not (0, 0)) with the glyphs of A, B and C; a ground value
// of 0 gives a plain hinge, any other one a support in that direction.
void DrawDyad(TImage* image, int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy,
              int groundA, int colourA, int groundC, int colourC, int colourIndex, int penWidth,
              int penModeIndex);
// A link from A to a slider block centred on B; orientation 1 or less for a horizontal guide.
void DrawSliderLink(TImage* image, int ax, int ay, int bx, int by, int halfAlong, int halfAcross,
                    int groundA, int colourA, int orientation, int blockColour, int colourIndex,
                    int penWidth, int penModeIndex);
// A circular arrow of the signed sweep from startAngle, with its head at the end.
void DrawArcArrow(TImage* image, int cx, int cy, int radius, double startAngle, double sweep,
                  double stretch, int colourIndex);
