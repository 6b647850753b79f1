// Labels of the figures: letters with scripts and bars, Greek letters, the acceleration line.
#pragma once

#include "platform/vcl.h"

// Number of characters (code points) of a UTF-8 text.
int CountCharacters(const String& text);

// Writes text at (x, y) with its scripts placed from charWidth alone; fontIndex 0..5 names the
// face (clamped), style 0 regular, 1 bold, 2 italic, 3 bold italic (scripts regular from 2 on).
void DrawLabel(TImage* image, const String& text, const String& subText, const String& supText,
               int x, int y, int fontSize, int fontIndex, int style, int subFontSize,
               int colourIndex, int charWidth, int overbar);
// Paints the table letters of text from the Greek font, glyphSize 1 small and 2 large, one glyph
// per advance pixels; returns how many characters are not in the searched table.
int DrawGreekText(TImage* image, const String& text, int glyphSize, int x, int y, int advance,
                  int colourIndex);
// A large Greek letter with a numeric subscript (−1 writes "д") and superscript; returns what
// DrawGreekText returns.
int DrawGreekLabel(TImage* image, const String& text, int x, int y, int subNumber, int supNumber,
                   int colourIndex);
// The sentence of the acceleration-plan lesson with the formula aⁿ = ω²·l of the given point
// pair and link.
void DrawNormalAccelLine(TImage* image, const String& pointName, int x, int y, int linkNumber,
                         int colourIndex);
