// The one-page A3 sheet (plan of positions, plans of the chosen position, diagrams, summary) and
// the files of any picture: PDF, SVG and PNG, each from the same painting.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "coursework/linkage_analysis.h"
#include "coursework/paper_painter.h"

namespace coursework {

// A picture painted into an area of paper (millimetres).
using Painting = std::function<void(PaperPainter&, const QRectF& area)>;

// A3 landscape.
inline constexpr QSizeF kSheetMm{420, 297};

// The summary figures as lines of text: dimensions, motion, extremes, H or swing, theta, K,
// the worst force angle, the chosen position's values.
QStringList SummaryLines(const Analysis& analysis, int planPosition);

// Paints the whole sheet into an area of kSheetMm.
void PaintSheet(PaperPainter& pp, const Analysis& analysis, int planPosition, const QRectF& area);

// File bytes of a painting of the given size; PNG at pngDpi.
std::string PdfOf(const Painting& painting, QSizeF sizeMm);
std::string SvgOf(const Painting& painting, QSizeF sizeMm, const QString& title);
std::string PngOf(const Painting& painting, QSizeF sizeMm, double pngDpi = 150);

// The sheet's files, for the command line.
std::string SheetPdf(const Analysis& analysis, int planPosition);
std::string SheetSvg(const Analysis& analysis, int planPosition);
std::string SheetPng(const Analysis& analysis, int planPosition);

}  // namespace coursework
