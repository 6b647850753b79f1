// The second sheet of the course project: the force analysis of one position and of the whole
// revolution, in the drawing standard's frame with its title block (the sheet's own name, sheet
// 2 of 2).
#pragma once

#include <QRectF>
#include <string>

#include "coursework/force_analysis.h"
#include "coursework/paper_painter.h"
#include "coursework/sheet_options.h"

namespace coursework {

// The name the title block gives the second sheet.
inline constexpr const char* kForcesSheetName = "Силовой анализ рычажного механизма";

// The plans of forces, the lever, the diagram of M_ур, the table and the figures of the chosen
// position painted into the content rectangle, every size in proportion to it; the rectangle
// keepFree (the title block) stays empty.
void PaintForcesContent(PaperPainter& pp, const Analysis& analysis, const ForceAnalysis& forces,
                        int planPosition, const QRectF& content, const QRectF& keepFree);

// The whole sheet of the options' format, position and title fields.
void PaintForcesSheet(PaperPainter& pp, const Analysis& analysis, const ForceAnalysis& forces,
                      const SheetOptions& options);

// The sheet's files.
std::string ForcesSheetPdf(const Analysis& analysis, const ForceAnalysis& forces,
                           const SheetOptions& options);
std::string ForcesSheetPng(const Analysis& analysis, const ForceAnalysis& forces,
                           const SheetOptions& options, double dpi);

}  // namespace coursework
