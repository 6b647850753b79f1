// One position of the four-bar or the slider-crank drawn with its velocity and acceleration
// plans and the angle readouts.
#pragma once

#include "platform/vcl.h"

// Draws the mechanism at the crank angle (degrees) with ω and ε, and each plan whose flag is
// above 0. Returns 0, or the model's non-zero code, in which case nothing is drawn (the model
// has shown its message). The image is not cleared here.
int DrawFourBarState(TImage* image, int velocityPlan, int accelerationPlan, int variant, int colour,
                     double crankAngle, double omega, double epsilon);
// The same for the slider-crank; variant is not used.
int DrawSliderCrankState(TImage* image, int velocityPlan, int accelerationPlan, int variant,
                         int colour, double crankAngle, double omega, double epsilon);
