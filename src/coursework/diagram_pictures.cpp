// Kinematic diagrams: the curve over one revolution from position 0, the positions marked on
// the angle axis, both axes at round scales.
#include "coursework/diagram_pictures.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "coursework/chord_method.h"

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

ChordDiagram ChordsOf(const Analysis& an, DiagramKind kind) {
    ChordDiagram out;
    const int n = int(an.positions.size());
    if (n < 2 || kind == DiagramKind::Displacement) return out;
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    const double step = 360.0 / n;
    const double dt = step * (std::numbers::pi / 180) / std::fabs(an.omega1);
    // The rocker's turn in radians, so that its chords give rad/s.
    std::vector<double> s;
    for (const PositionState& p : an.positions) {
        s.push_back(OutputValue(an, p, DiagramKind::Displacement) *
                    (fourBar ? std::numbers::pi / 180 : 1));
    }
    std::vector<double> v = ChordSlopes(s, dt);
    double offset = 0.5;  // in steps: the velocities belong to the middles
    if (kind == DiagramKind::Acceleration) {
        v = ChordSlopes(v, dt);
        offset = 1;
    }
    const double dir = an.input.clockwise ? -1 : 1;
    double largestExact = 0;
    for (int k = 0; k < n; ++k) {
        const double angle = std::fmod((k + offset) * step, 360.0);
        PositionState exact;
        SolvePosition(an.input, an.positions[0].phi1 + dir * angle, exact);
        out.angle.push_back(angle);
        out.value.push_back(v[k]);
        out.exact.push_back(OutputValue(an, exact, kind));
        largestExact = std::max(largestExact, std::fabs(out.exact.back()));
        const double d = v[k] - out.exact.back();
        if (std::fabs(d) > std::fabs(out.largestDeviation)) {
            out.largestDeviation = d;
            out.largestAt = angle;
        }
    }
    out.largestPercent = largestExact > 0 ? 100 * std::fabs(out.largestDeviation) / largestExact : 0;
    return out;
}

double PaintDiagram(PaperPainter& pp, const Analysis& an, const std::vector<PositionState>& rev,
                    DiagramKind kind, QRectF area, double& angleScale, bool chords) {
    const DiagramNames names = NamesOf(an.input.kind, kind);
    std::vector<double> values;
    for (const PositionState& s : rev) values.push_back(OutputValue(an, s, kind));
    const ChordDiagram chord = chords ? ChordsOf(an, kind) : ChordDiagram{};
    double top = std::max(0.0, *std::max_element(values.begin(), values.end()));
    double bottom = std::min(0.0, *std::min_element(values.begin(), values.end()));
    for (const double v : chord.value) {
        top = std::max(top, v);
        bottom = std::min(bottom, v);
    }

    // Axes inside the area: room for the caption above, numbers below and at the left.
    const QRectF plot = area.adjusted(12, chord.value.empty() ? 16 : 20, -6, -9);
    angleScale = RoundScaleUp(360.0 / plot.width());
    const double mu = RoundScaleUp(std::max(top - bottom, 1e-12) / plot.height());
    const double axisLength = 360.0 / angleScale;
    const double zeroY = plot.top() + (plot.height() - (top - bottom) / mu) / 2 + top / mu;
    auto P = [&](double angle, double value) {
        return QPointF(plot.left() + angle / angleScale, zeroY - value / mu);
    };

    // The time a millimetre of the angle axis stands for.
    const double timeScale = angleScale * (std::numbers::pi / 180) / std::fabs(an.omega1);
    pp.Text(area.topLeft() + QPointF(1, 4.2), names.title + QLatin1Char(' ') + names.symbol, 3.0,
            ink::kLink);
    pp.Text(area.topLeft() + QPointF(1, 8.4),
            QStringLiteral("μ = %1 %2/мм, μφ = %3 °/мм, μt = %4 с/мм")
                .arg(PaperNumber(mu), names.unit, PaperNumber(angleScale), PaperNumber(timeScale)),
            2.4, ink::kLink);
    if (!chord.value.empty()) {
        const QString line =
                QStringLiteral("Метод хорд (пунктир): Δmax = %1 %2 (%3 %) при "
                               "φ₁ = %4°")
                    .arg(PaperNumber(chord.largestDeviation, 3), names.unit,
                         PaperNumber(chord.largestPercent, 3), PaperNumber(chord.largestAt, 4));
        double h = 2.2;
        while (h > 1.4 && pp.TextWidthMm(line, h, false) > area.width() - 2) h -= 0.1;
        pp.Text(area.topLeft() + QPointF(1, 12.4), line, h, ink::kPoint);
    }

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
            // Kept clear of the axis's name and the values where the curve hugs the axis.
            const QPointF at = P(angle, 0);
            pp.PlaceText(at, at + QPointF(0, bottom < 0 ? -2 : 2.4), QString::number(k % n), 2.0,
                         ink::kLink, area);
        }
    }
    QList<QPointF> curve;
    for (size_t j = 0; j < rev.size(); ++j) {
        curve << P(360.0 * j / (rev.size() - 1), values[j]);
    }
    pp.Polyline(curve, 0.45, ink::kB);
    if (!chord.value.empty()) {
        // The chord values as the student plots them, joined in order of the angle.
        std::vector<std::pair<double, double>> points;
        for (size_t k = 0; k < chord.value.size(); ++k) points.emplace_back(chord.angle[k], chord.value[k]);
        std::sort(points.begin(), points.end());
        QList<QPointF> dashed;
        for (const auto& [angle, value] : points) {
            dashed << P(angle, value);
            pp.Circle(P(angle, value), 0.5, 0.25, ink::kPoint);
        }
        pp.Polyline(dashed, 0.3, ink::kPoint, Qt::DashLine);
    }
    return mu;
}

}  // namespace coursework
