// What a topic tells the student before it starts when it cannot: a data file is missing, or the
// selected mechanism type has no kinematics.
#pragma once

#include "platform/vcl_types.h"

// 0 when the file can be opened for reading; otherwise tells the student which file is missing
// and returns 1.
int FileMissing(const String& fileName);
// Tells the student that the selected type has no kinematics and returns 1, for types above 2.
int KinematicsNotImplemented();
