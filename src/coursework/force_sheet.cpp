// The second sheet's layout: plans of forces and the lever at the top, the diagram and the table
// below, the chosen position's figures under the crank's plan, the title block in its corner.
#include "coursework/force_sheet.h"

#include "coursework/force_pictures.h"
#include "coursework/plan_pictures.h"
#include "coursework/sheet.h"
#include "coursework/sheet_frame.h"

namespace coursework {

void PaintForcesContent(PaperPainter& pp, const Analysis& an, const ForceAnalysis& fa, int k,
                        const QRectF& content, const QRectF& keepFree) {
    const double w = content.width(), h = content.height();
    auto R = [&](double x0, double y0, double x1, double y1) {
        return QRectF(content.topLeft() + QPointF(x0 * w, y0 * h),
                      content.topLeft() + QPointF(x1 * w, y1 * h));
    };
    const ForceState& f = fa.positions[k];
    PaintGroupForcePlan(pp, an, f, R(0.005, 0.01, 0.36, 0.5));
    PaintCrankForcePlan(pp, f, R(0.36, 0.01, 0.5, 0.25));
    PaintLever(pp, an, f, R(0.5, 0.01, 0.995, 0.5));
    const QRectF box = R(0.36, 0.26, 0.5, 0.5);
    pp.Rectangle(box, 0.35, ink::kLink);
    const double textMm = std::min(2.1, box.width() / 31);
    double y = 2 + textMm * 1.5;
    for (const QString& line : BalanceLines(an, f)) {
        pp.Text(box.topLeft() + QPointF(1.5, y), line, textMm, ink::kLink);
        y += textMm * 2;
    }
    const std::vector<PositionState> rev = Revolution(an);
    PaintBalancingDiagram(pp, an, fa.input, rev, R(0.005, 0.52, 0.42, 0.99));
    // The table above the title block.
    QRectF table = R(0.43, 0.52, 0.995, 0.99);
    if (table.intersects(keepFree)) table.setBottom(keepFree.top() - 3);
    PaintForceTable(pp, an, fa, table);
}

void PaintForcesSheet(PaperPainter& pp, const Analysis& an, const ForceAnalysis& fa,
                      const SheetOptions& options) {
    const QSizeF size = SheetSizeMm(options.format);
    pp.Painter().fillRect(QRectF(QPointF(0, 0), size * pp.PixelsPerMm()), Qt::white);
    TitleBlock block;
    block.fields = options.title;
    block.fields.sheetName = kForcesSheetName;
    block.sheet = 2;
    block.sheets = 2;
    const QRectF content = PaintSheetFrame(pp, options.format, block);
    PaintForcesContent(pp, an, fa, options.planPosition, content.adjusted(2, 2, -2, -2),
                       TitleBlockRect(options.format));
}

namespace {

Painting ForcesPainting(const Analysis& an, const ForceAnalysis& fa, const SheetOptions& options) {
    return [&an, &fa, &options](PaperPainter& pp, const QRectF&) {
        PaintForcesSheet(pp, an, fa, options);
    };
}

}  // namespace

std::string ForcesSheetPdf(const Analysis& an, const ForceAnalysis& fa,
                           const SheetOptions& options) {
    return PdfOf(ForcesPainting(an, fa, options), SheetSizeMm(options.format));
}

std::string ForcesSheetPng(const Analysis& an, const ForceAnalysis& fa, const SheetOptions& options,
                           double dpi) {
    return PngOf(ForcesPainting(an, fa, options), SheetSizeMm(options.format), dpi);
}

}  // namespace coursework
