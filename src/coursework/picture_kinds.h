// The companion's four pictures, each once: the window's tab, the paper size of its export and
// the painting itself, which the view and the export both use.
#pragma once

#include <QSizeF>
#include <vector>

#include "coursework/sheet.h"

namespace coursework {

enum class Picture {
    Positions,
    Velocities,
    Accelerations,
    Diagrams,
    VelocityPlans,
    AccelerationPlans,
    Sheet
};

struct PictureKind {
    Picture picture;
    const char* tab;  // the window's tab, e.g. "План положений"
    QSizeF exportMm;  // the paper of its SVG and PNG (the sheet: its format's)
};

// In the order of the window's tabs.
const std::vector<PictureKind>& PictureKinds();
const PictureKind& PictureKindOf(Picture picture);

// The paper of a picture's export.
QSizeF ExportSizeOf(Picture picture, const SheetOptions& options);

// The painting of a picture of the analysis with the options' plans (the single plans of their
// planPosition); it refers to analysis and revolution, which must outlive it. The sheet is
// painted whole, scaled to the area.
Painting PaintingOf(Picture picture, const Analysis& analysis,
                    const std::vector<PositionState>& revolution, const SheetOptions& options);

}  // namespace coursework
