// Colour indices and pen mode indices, and the routines that apply them to an image's canvas.
#pragma once

#include "platform/vcl.h"

// Brings a colour index into 0..19: below 0 it goes up by steps of 19, above 19 down by 19.
int WrapColorIndex(int colourIndex);

// The colour value of a (wrapped) colour index.
TColor ColorOfIndex(int colourIndex);
void SetPenColorIndex(TImage* image, int colourIndex);
void SetFontColorIndex(TImage* image, int colourIndex);
// Pen modes 0..15 in the order of TPenMode; any other index leaves the pen mode as it is.
void SetPenModeIndex(TImage* image, int penModeIndex);
