// The table of the four pictures and their paintings.
#include "coursework/picture_kinds.h"

#include "coursework/diagram_pictures.h"
#include "coursework/plan_pictures.h"

namespace coursework {

const std::vector<PictureKind>& PictureKinds() {
    static const std::vector<PictureKind> kinds{
        {Picture::Positions, "План положений", {280, 200}},
        {Picture::Velocities, "План скоростей", {160, 160}},
        {Picture::Accelerations, "План ускорений", {160, 160}},
        {Picture::Diagrams, "Кинематические диаграммы", {180, 260}},
    };
    return kinds;
}

const PictureKind& PictureKindOf(Picture picture) {
    for (const PictureKind& k : PictureKinds()) {
        if (k.picture == picture) return k;
    }
    return PictureKinds().front();
}

Painting PaintingOf(Picture picture, const Analysis& an, const std::vector<PositionState>& rev,
                    int k) {
    switch (picture) {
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
            return [&an, &rev](PaperPainter& pp, const QRectF& area) {
                const double h = area.height() / 3;
                const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                             DiagramKind::Acceleration};
                for (int i = 0; i < 3; ++i) {
                    double angleScale;
                    PaintDiagram(pp, an, rev, kinds[i],
                                 QRectF(area.left(), area.top() + i * h, area.width(), h),
                                 angleScale);
                }
            };
    }
    return {};
}

}  // namespace coursework
