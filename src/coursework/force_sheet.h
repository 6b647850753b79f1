// The second sheet of the course project: the force analysis of one position and of the whole
// revolution, painted into a content rectangle so that a frame can go around it.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <string>

#include "coursework/force_analysis.h"
#include "coursework/paper_painter.h"

namespace coursework {

inline constexpr QSizeF kForcesA1Mm{841, 594};
inline constexpr QSizeF kForcesA3Mm{420, 297};

// The plans of forces, the lever, the diagram of M_ур, the table and the figures of the chosen
// position; every size in proportion to the content's.
void PaintForcesContent(PaperPainter& pp, const Analysis& analysis, const ForceAnalysis& forces,
                        int planPosition, const QRectF& content);

// The whole sheet of the given paper size: white, a border 20 mm from the left edge and 5 mm
// from the others, the content inside it.
void PaintForcesSheet(PaperPainter& pp, const Analysis& analysis, const ForceAnalysis& forces,
                      int planPosition, const QRectF& sheet);

// The sheet's PDF, A1 or A3 landscape.
std::string ForcesSheetPdf(const Analysis& analysis, const ForceAnalysis& forces, int planPosition,
                           bool a1);
std::string ForcesSheetPng(const Analysis& analysis, const ForceAnalysis& forces, int planPosition,
                           bool a1, double dpi);

}  // namespace coursework
