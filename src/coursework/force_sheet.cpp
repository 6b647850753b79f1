// The second sheet's layout: plans of forces and the lever at the top, the diagram and the table
// below, the chosen position's figures under the plans.
#include "coursework/force_sheet.h"

#include "coursework/force_pictures.h"
#include "coursework/plan_pictures.h"
#include "coursework/sheet.h"

namespace coursework {

void PaintForcesContent(PaperPainter& pp, const Analysis& an, const ForceAnalysis& fa, int k,
                        const QRectF& content) {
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
    PaintForceTable(pp, an, fa, R(0.43, 0.52, 0.995, 0.99));
}

void PaintForcesSheet(PaperPainter& pp, const Analysis& an, const ForceAnalysis& fa, int k,
                      const QRectF& sheet) {
    pp.Painter().fillRect(
        QRectF(sheet.topLeft() * pp.PixelsPerMm(), sheet.size() * pp.PixelsPerMm()), Qt::white);
    const QRectF border = sheet.adjusted(20, 5, -5, -5);
    pp.Rectangle(border, 0.6, ink::kLink);
    PaintForcesContent(pp, an, fa, k, border.adjusted(2, 2, -2, -2));
}

namespace {

Painting ForcesPainting(const Analysis& an, const ForceAnalysis& fa, int k) {
    return [&an, &fa, k](PaperPainter& pp, const QRectF& area) {
        PaintForcesSheet(pp, an, fa, k, area);
    };
}

}  // namespace

std::string ForcesSheetPdf(const Analysis& an, const ForceAnalysis& fa, int k, bool a1) {
    return PdfOf(ForcesPainting(an, fa, k), a1 ? kForcesA1Mm : kForcesA3Mm);
}

std::string ForcesSheetPng(const Analysis& an, const ForceAnalysis& fa, int k, bool a1,
                           double dpi) {
    return PngOf(ForcesPainting(an, fa, k), a1 ? kForcesA1Mm : kForcesA3Mm, dpi);
}

}  // namespace coursework
