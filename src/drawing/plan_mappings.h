// Mappings from mechanism metres and plan units to pixel positions, placed by the settings.
#pragma once

// Horizontal stretch of every offset of the drawings (also of the vector heads); 1.0 all the run.
extern double StretchX;

// Pixel position of a mechanism point (x, y in metres, y up) on an image of the given size.
void MechToScreen(double x, double y, int imageWidth, int imageHeight, int& px, int& py);
// Pixel position of a velocity-plan point (m/s) and of an acceleration-plan point (m/s²).
void VelPlanToScreen(double vx, double vy, int imageWidth, int imageHeight, int& px, int& py);
void AccPlanToScreen(double ax, double ay, int imageWidth, int imageHeight, int& px, int& py);
