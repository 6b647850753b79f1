// The mechanism chooser: the names of the types and the picture the student selects one on.
#pragma once

#include "platform/vcl.h"

extern const char* const MechTypeNames[7];

// The type 1 to 6 of the chooser cell that holds (x, y) strictly inside its bounds, else 0; 0 for
// an image that is not visible.
int HitTestMechanismChooser(TImage* image, int x, int y);
