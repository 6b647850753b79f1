// The selected mechanism type and the chooser picture through which the student changes it.
#pragma once

#include "platform/vcl.h"

extern const char* const MechTypeNames[7];

// The type 1 to 6 of the chooser cell that holds (x, y) strictly inside its bounds, else 0; 0 for
// an image that is not visible.
int HitTestMechanismChooser(TImage* image, int x, int y);
// Tells the student that the selected type has no kinematics and returns 1, for types above 2.
int KinematicsNotImplemented();
