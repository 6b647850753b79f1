// The table of the four pictures and their paintings.
#include "coursework/picture_kinds.h"

#include "coursework/diagram_pictures.h"
#include "coursework/plan_pictures.h"
#include "coursework/sheet_frame.h"

namespace coursework {

const std::vector<PictureKind>& PictureKinds() {
    static const std::vector<PictureKind> kinds{
        {Picture::Positions, "План положений", {280, 200}},
        {Picture::Velocities, "План скоростей", {160, 160}},
        {Picture::Accelerations, "План ускорений", {160, 160}},
        {Picture::Diagrams, "Кинематические диаграммы", {180, 260}},
        {Picture::VelocityPlans, "Планы скоростей", {260, 200}},
        {Picture::AccelerationPlans, "Планы ускорений", {260, 160}},
        {Picture::Sheet, "Лист", {420, 297}},
    };
    return kinds;
}

const PictureKind& PictureKindOf(Picture picture) {
    for (const PictureKind& k : PictureKinds()) {
        if (k.picture == picture) return k;
    }
    return PictureKinds().front();
}

QSizeF ExportSizeOf(Picture picture, const SheetOptions& options) {
    return picture == Picture::Sheet ? SheetSizeMm(options.format)
                                     : PictureKindOf(picture).exportMm;
}

Painting PaintingOf(Picture picture, const Analysis& an, const std::vector<PositionState>& rev,
                    const SheetOptions& options) {
    const int k = options.planPosition;
    switch (picture) {
        case Picture::VelocityPlans:
            return [&an, options](PaperPainter& pp, const QRectF& area) {
                PaintVelocityPlans(pp, an, options.commonVelocityPole, area);
            };
        case Picture::AccelerationPlans:
            return [&an, options](PaperPainter& pp, const QRectF& area) {
                PaintAccelerationPlans(pp, an, AccelerationPositionsOf(an, options), area);
            };
        case Picture::Sheet:
            return [&an, options](PaperPainter& pp, const QRectF& area) {
                const QSizeF size = SheetSizeMm(options.format);
                const double f = std::min(area.width() / size.width(), area.height() / size.height());
                QPainter& p = pp.Painter();
                p.save();
                p.translate(area.topLeft() * pp.PixelsPerMm());
                p.scale(f, f);
                PaintSheet(pp, an, options);
                p.restore();
            };
        case Picture::Positions:
            return [&an, &rev, k](PaperPainter& pp, const QRectF& area) {
                PaintPositionPlan(pp, an, rev, k, area);
            };
        case Picture::Velocities:
            return [&an, k](PaperPainter& pp, const QRectF& area) {
                PaintVelocityPlan(pp, an, k, area);
            };
        case Picture::Accelerations:
            return [&an, k](PaperPainter& pp, const QRectF& area) {
                PaintAccelerationPlan(pp, an, k, area);
            };
        case Picture::Diagrams:
            return [&an, &rev, chords = options.chords](PaperPainter& pp, const QRectF& area) {
                const double h = area.height() / 3;
                const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                             DiagramKind::Acceleration};
                for (int i = 0; i < 3; ++i) {
                    double angleScale;
                    PaintDiagram(pp, an, rev, kinds[i],
                                 QRectF(area.left(), area.top() + i * h, area.width(), h),
                                 angleScale, chords);
                }
            };
    }
    return {};
}

}  // namespace coursework
