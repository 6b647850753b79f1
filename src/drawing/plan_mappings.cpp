// Mappings from mechanism metres and plan units to pixel positions, placed by the settings.
#include "drawing/plan_mappings.h"

#include "drawing/pixel_math.h"
#include "state/settings_record.h"

double StretchX = 1.0;

namespace {

// Origin and offset are truncated separately, each from its full-precision product.
void MapToScreen(double x, double y, double scale, double fx, double fy, int imageWidth,
                 int imageHeight, int& px, int& py) {
    const long long originX = TruncToInt(imageWidth * fx);
    const long long originY = TruncToInt(imageHeight * fy);
    px = ClampToInt(originX + TruncToInt(x * scale * StretchX));
    py = ClampToInt(originY - TruncToInt(y * scale));
}

}  // namespace

void MechToScreen(double x, double y, int imageWidth, int imageHeight, int& px, int& py) {
    MapToScreen(x, y, Settings.ScaleMech, Settings.CrankPosX, Settings.CrankPosY, imageWidth,
                imageHeight, px, py);
}

void VelPlanToScreen(double vx, double vy, int imageWidth, int imageHeight, int& px, int& py) {
    MapToScreen(vx, vy, Settings.ScaleVel, Settings.VelPoleX, Settings.VelPoleY, imageWidth,
                imageHeight, px, py);
}

void AccPlanToScreen(double ax, double ay, int imageWidth, int imageHeight, int& px, int& py) {
    MapToScreen(ax, ay, Settings.ScaleAcc, Settings.AccPoleX, Settings.AccPoleY, imageWidth,
                imageHeight, px, py);
}
