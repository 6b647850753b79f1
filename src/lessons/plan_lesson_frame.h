// The frame of the velocity and acceleration plan lessons (refusal, start, waits, repetition from
// the first picture, end) and the drawing steps their scripts are written in.
#pragma once

#include "lessons/lessons.h"

// One run of a lesson script from its step 1: true when its last wait got a command other than
// Stop (the lesson starts over), false when a wait got Stop or a picture could not be shown.
using PlanLessonScript = bool (*)(LessonWindow* f);

// Refuses types 3 and above with the message refusal; otherwise runs the script of the four-bar
// (type 1) or of the slider-crank (type 2) on ImgWork until the student stops it.
void RunPlanLesson(LessonWindow* f, const char* refusal, PlanLessonScript fourBar,
                   PlanLessonScript sliderCrank);

// Loads a picture of the data folder into ImgWork, replacing everything drawn; false when it is
// missing (the student has been told) or cannot be read (the error has been reported).
bool ShowLessonPicture(LessonWindow* f, const char* file);
// The wait that ends every step: false for Stop, true for any other command.
bool NextStep();

// A sentence in Times New Roman 13 bold, on the canvas' white box, in a colour index.
void WriteSentence(TImage* image, int x, int y, int colourIndex, const String& text);
// A vector label: letter ("v" or "a") in Times New Roman 14 with a bar, scripts in size 8.
void DrawVectorLabel(TImage* image, const char* letter, const char* subText, const char* supText,
                     int x, int y, int style, int colourIndex, int charWidth = 9);
// Carries the segment (x1, y1)–(x2, y2) in 40 frames so that its first point ends at (toX, toY);
// returns where its second point ended.
TPoint CarrySegment(TImage* image, int withArrow, int penWidth, int colourIndex, int x1, int y1,
                    int x2, int y2, int toX, int toY);
// A plain line in copy mode from `from` to `to` (end pixel excluded) in a colour and pen width.
void DrawPlainLine(TImage* image, int colourIndex, int penWidth, TPoint from, TPoint to);
// A vector with the 15-pixel head in the pen width given.
void DrawPlanVector(TImage* image, int penWidth, TPoint tail, TPoint tip, int colourIndex);
