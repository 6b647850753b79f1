// The companion's four pictures, each once: the window's tab, the paper size of its export and
// the painting itself, which the view and the export both use.
#pragma once

#include <QSizeF>
#include <vector>

#include "coursework/sheet.h"

namespace coursework {

enum class Picture { Positions, Velocities, Accelerations, Diagrams };

struct PictureKind {
    Picture picture;
    const char* tab;  // the window's tab, e.g. "План положений"
    QSizeF exportMm;  // the paper of its SVG and PNG
};

// In the order of the window's tabs.
const std::vector<PictureKind>& PictureKinds();
const PictureKind& PictureKindOf(Picture picture);

// The painting of a picture of the analysis with the plans of position planPosition; it refers
// to analysis and revolution, which must outlive it.
Painting PaintingOf(Picture picture, const Analysis& analysis,
                    const std::vector<PositionState>& revolution, int planPosition);

}  // namespace coursework
