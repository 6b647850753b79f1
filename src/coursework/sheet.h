// The course project's first sheet, A1 or A3 in the standard's frame with its title block (plan
// of positions, velocity plans of every position, the chosen acceleration plans, the diagrams,
// the summary and the table of positions), and the files of any picture: PDF, SVG and PNG,
// each from the same painting.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "coursework/linkage_analysis.h"
#include "coursework/paper_painter.h"
#include "coursework/sheet_options.h"

namespace coursework {

// A picture painted into an area of paper (millimetres).
using Painting = std::function<void(PaperPainter&, const QRectF& area)>;

// The summary figures as lines of text: dimensions, motion, extremes, H or swing, the working
// and return strokes, theta, K, the worst force angle, the chosen position's values.
QStringList SummaryLines(const Analysis& analysis, int planPosition);

// The areas of the sheet's parts, mm from the paper's corner, in the order of SheetPart.
enum class SheetPart {
    Positions,
    VelocityPlans,
    AccelerationPlans,
    Diagrams,
    Summary,
    Table,
    TitleBlock
};
std::vector<QRectF> SheetLayout(SheetFormat format);

// The mechanism's scale on the sheet: the option's place in the standard's series, or the least
// that fits the plan of positions.
std::string SheetScaleText(const Analysis& analysis, const SheetOptions& options);

// Paints the whole sheet with its top left corner at the painter's (0, 0) mm.
void PaintSheet(PaperPainter& pp, const Analysis& analysis, const SheetOptions& options);

// The table of positions painted into the area, numbers of 4 significant digits; every
// position while the rows stay legible, else every m-th (said in its caption).
void PaintPositionTable(PaperPainter& pp, const Analysis& analysis, const QRectF& area);

// File bytes of a painting of the given size; PNG at pngDpi.
std::string PdfOf(const Painting& painting, QSizeF sizeMm);
std::string SvgOf(const Painting& painting, QSizeF sizeMm, const QString& title);
std::string PngOf(const Painting& painting, QSizeF sizeMm, double pngDpi = 150);

// The sheet as a painting of its size, and its files.
Painting SheetPainting(const Analysis& analysis, const SheetOptions& options);
std::string SheetPdf(const Analysis& analysis, const SheetOptions& options);
std::string SheetSvg(const Analysis& analysis, const SheetOptions& options);
std::string SheetPng(const Analysis& analysis, const SheetOptions& options);

}  // namespace coursework
