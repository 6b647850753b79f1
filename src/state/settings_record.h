// The twelve display settings, one global record read by the drawing code and the lessons.
#pragma once

struct TSettings {
    int Slowdown = 20;       // ms, the delay unit of every animation
    int LinkThickness = 5;   // pen width of the links, pixels
    double ScaleMech = 1000.0;  // pixels per metre
    double ScaleVel = 100.0;    // pixels per m/s
    double ScaleAcc = 100.0;    // pixels per m/s²
    double StretchCoef = 1.0;   // shown and stored only
    double CrankPosX = 0.25;    // origins as fractions of the image's width and height
    double CrankPosY = 0.25;
    double VelPoleX = 0.25;
    double VelPoleY = 0.5;
    double AccPoleX = 0.75;
    double AccPoleY = 0.5;
};

extern TSettings Settings;
