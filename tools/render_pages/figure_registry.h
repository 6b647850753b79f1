// Figures that the program's own drawing routines add to a rendered page, by picture name.
#pragma once

#include <map>
#include <string>

#include "platform/controls.h"

// Draws onto image, which holds the rendered SVG page at its own size, with the drawing toolkit
// (DrawHinge, DrawDyad, DrawVector, labels...), at the pixel positions the lesson scripts use.
using FigureDrawer = void (*)(TImage* image);

// Picture file name ("StrAnn.bmp") to the routine that draws its figures.
const std::map<std::string, FigureDrawer>& FigureDrawers();

// The drawer registered for name, or nullptr.
FigureDrawer FindFigureDrawer(const std::string& name);
