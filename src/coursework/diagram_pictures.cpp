// Kinematic diagrams: the curve over one revolution from position 0, the positions marked on
// the angle axis, both axes at round scales.
#include "coursework/diagram_pictures.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace coursework {

double OutputValue(const Analysis& an, const PositionState& s, DiagramKind kind) {
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    const PositionState& first = an.positions.front();
    switch (kind) {
        case DiagramKind::Displacement:
            return fourBar ? std::remainder(s.phi3 - first.phi3, 360.0) : s.sB - first.sB;
        case DiagramKind::Velocity:
            return fourBar ? s.omega3 : s.vB;
        case DiagramKind::Acceleration:
            return fourBar ? s.eps3 : s.aB;
    }
    return 0;
}

DiagramNames NamesOf(MechanismKind mechanism, DiagramKind kind) {
    const bool fourBar = mechanism == MechanismKind::FourBar;
    switch (kind) {
        case DiagramKind::Displacement:
            return fourBar ? DiagramNames{QStringLiteral("Угол поворота коромысла"),
                                          QStringLiteral("ψ"), QStringLiteral("°")}
                           : DiagramNames{QStringLiteral("Перемещение ползуна"),
                                          QStringLiteral("s"), QStringLiteral("м")};
        case DiagramKind::Velocity:
            return fourBar ? DiagramNames{QStringLiteral("Угловая скорость коромысла"),
                                          QStringLiteral("ω₃"), QStringLiteral("рад/с")}
                           : DiagramNames{QStringLiteral("Скорость ползуна"), QStringLiteral("v"),
                                          QStringLiteral("м/с")};
        case DiagramKind::Acceleration:
            return fourBar ? DiagramNames{QStringLiteral("Угловое ускорение коромысла"),
                                          QStringLiteral("ε₃"), QStringLiteral("рад/с²")}
                           : DiagramNames{QStringLiteral("Ускорение ползуна"), QStringLiteral("a"),
                                          QStringLiteral("м/с²")};
    }
    return {};
}

double PaintDiagram(PaperPainter& pp, const Analysis& an, const std::vector<PositionState>& rev,
                    DiagramKind kind, QRectF area, double& angleScale) {
    const DiagramNames names = NamesOf(an.input.kind, kind);
    std::vector<double> values;
    for (const PositionState& s : rev) values.push_back(OutputValue(an, s, kind));
    const double top = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double bottom = std::min(0.0, *std::min_element(values.begin(), values.end()));

    // Axes inside the area: room for the caption above, numbers below and at the left.
    const QRectF plot = area.adjusted(12, 13, -6, -9);
    angleScale = RoundScaleUp(360.0 / plot.width());
    const double mu = RoundScaleUp(std::max(top - bottom, 1e-12) / plot.height());
    const double axisLength = 360.0 / angleScale;
    const double zeroY = plot.top() + (plot.height() - (top - bottom) / mu) / 2 + top / mu;
    auto P = [&](double angle, double value) {
        return QPointF(plot.left() + angle / angleScale, zeroY - value / mu);
    };

    pp.Text(
        area.topLeft() + QPointF(1, 4.2),
        QStringLiteral("%1 %2, μ = %3 %4/мм, μφ = %5 °/мм")
            .arg(names.title, names.symbol, PaperNumber(mu), names.unit, PaperNumber(angleScale)),
        3.0, ink::kLink);

    // Axes with arrows; the value axis spans the curve.
    pp.Vector(P(0, 0), P(0, 0) + QPointF(axisLength + 5, 0), 0.3, ink::kLink);
    pp.Vector(QPointF(plot.left(), zeroY + bottom / -mu + 1.5),
              QPointF(plot.left(), zeroY - top / mu - 4), 0.3, ink::kLink);
    pp.Text(P(0, 0) + QPointF(axisLength + 5, 4), QStringLiteral("φ₁"), 2.8, ink::kLink,
            Qt::AlignRight | Qt::AlignTop, true);
    pp.Text(QPointF(plot.left() + 2, zeroY - top / mu - 2.5),
            names.symbol + QStringLiteral(", ") + names.unit, 2.6, ink::kLink, Qt::AlignLeft, true);
    // Round values on the value axis, about four of them.
    const double tick = RoundScaleUp((top - bottom) / 4);
    for (double v = std::ceil(bottom / tick) * tick; v <= top + tick * 1e-9; v += tick) {
        const QPointF q = P(0, v);
        pp.Line(q, q + QPointF(-1, 0), 0.25, ink::kLink);
        if (std::fabs(v) > tick * 1e-9) {
            pp.Text(q + QPointF(-1.5, 0), PaperNumber(v, 3), 2.2, ink::kLink,
                    Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // The positions: thin ordinates with their numbers under the axis.
    const int n = int(an.positions.size());
    const int labelEvery = n > 24 ? (n + 23) / 24 : 1;
    for (int k = 0; k <= n; ++k) {
        const double angle = 360.0 * k / n;
        const double v = k < n ? OutputValue(an, an.positions[k], kind) : values.back();
        pp.Line(P(angle, 0), P(angle, v), 0.15, ink::kThin);
        if (k % labelEvery == 0) {
            pp.Text(P(angle, 0) + QPointF(0, bottom < 0 ? -1.2 : 3.2), QString::number(k % n), 2.0,
                    ink::kLink, Qt::AlignHCenter);
        }
    }
    QList<QPointF> curve;
    for (size_t j = 0; j < rev.size(); ++j) {
        curve << P(360.0 * j / (rev.size() - 1), values[j]);
    }
    pp.Polyline(curve, 0.45, ink::kB);
    return mu;
}

}  // namespace coursework
