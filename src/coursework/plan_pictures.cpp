// The plan of positions with the trajectories of the points, and the plans of velocities
// (pole p) and accelerations (pole pi) of one position.
#include "coursework/plan_pictures.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "coursework/drawing_scales.h"

namespace coursework {

namespace {

constexpr double kCaptionMm = 3.2;
constexpr double kLabelMm = 3.2;
// Room for labels around the drawn points.
constexpr double kPositionMarginMm = 9;
constexpr double kPlanMarginMm = 7;

struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    double W() const { return x1 - x0; }
    double H() const { return y1 - y0; }
};

// The scale is the round value (of the course's series, or of the drawing standard's for the
// mechanism) that fits the box into the drawing area, centred.
PlanFrame Fit(const Box& box, const QRectF& area, double marginMm, bool standard = false,
              double atLeast = 0) {
    const QRectF inner = PlanDrawingArea(area, marginMm);
    const double need =
        std::max({box.W() / inner.width(), box.H() / inner.height(), atLeast});
    PlanFrame f;
    f.mu = standard ? StandardScaleFor(need).MetresPerMm() : RoundScaleUp(need > 0 ? need : 1e-9);
    const QPointF centre = inner.center();
    f.origin = centre + QPointF(-(box.x0 + box.x1) / 2 / f.mu, (box.y0 + box.y1) / 2 / f.mu);
    return f;
}

// The picture's name and, on a line of its own, its scale.
void Caption(PaperPainter& pp, const QRectF& area, const QString& title, const QString& scale) {
    pp.Text(area.topLeft() + QPointF(1, kCaptionMm + 1), title, kCaptionMm, ink::kLink);
    pp.Text(area.topLeft() + QPointF(1, 2 * kCaptionMm + 3), scale, kCaptionMm * 0.85, ink::kLink);
}

// A label pushed away from 'from' so that it does not sit on the line ending at 'at'.
QPointF Beside(QPointF at, QPointF from, double distanceMm = 3.0) {
    QPointF d = at - from;
    const double len = std::hypot(d.x(), d.y());
    d = len > 1e-9 ? d / len : QPointF(0, -1);
    return at + d * distanceMm;
}

// The ends of the normal components: of B about A laid off from a towards A, of B about C
// from the pole.
void NormalPoints(const Analysis& an, const PositionState& s, double& n2x, double& n2y, double& n3x,
                  double& n3y) {
    const double w2 = s.omega2 * s.omega2, w3 = s.omega3 * s.omega3;
    n2x = s.A.ax - w2 * (s.B.x - s.A.x);
    n2y = s.A.ay - w2 * (s.B.y - s.A.y);
    n3x = -w3 * (s.B.x - an.input.pivotX);
    n3y = -w3 * (s.B.y - an.input.pivotY);
}

}  // namespace

QRectF PlanDrawingArea(const QRectF& area, double marginMm) {
    return area.adjusted(marginMm, kCaptionMm * 2 + 3 + marginMm, -marginMm, -marginMm);
}

PlanFrame PositionPlanFrame(const Analysis& an, const std::vector<PositionState>& rev,
                            const QRectF& area, double atLeast) {
    const MechanismInput& in = an.input;
    Box box;
    box.Add(-in.crank, -in.crank);
    box.Add(in.crank, in.crank);
    for (const PositionState& s : rev) {
        box.Add(s.B.x, s.B.y);
        for (const PointMotion& p : s.points) box.Add(p.x, p.y);
    }
    if (in.kind == MechanismKind::FourBar) box.Add(in.pivotX, in.pivotY);
    return Fit(box, area, kPositionMarginMm, true, atLeast);
}

PlanFrame VelocityPlanFrame(const Analysis& an, int chosen, const QRectF& area) {
    const PositionState& s = an.positions[chosen];
    Box box;
    box.Add(0, 0);
    box.Add(s.A.vx, s.A.vy);
    box.Add(s.B.vx, s.B.vy);
    for (const PointMotion& p : s.points) box.Add(p.vx, p.vy);
    return Fit(box, area, kPlanMarginMm);
}

PlanFrame AccelerationPlanFrame(const Analysis& an, int chosen, const QRectF& area) {
    const PositionState& s = an.positions[chosen];
    double n2x, n2y, n3x, n3y;
    NormalPoints(an, s, n2x, n2y, n3x, n3y);
    Box box;
    box.Add(0, 0);
    box.Add(s.A.ax, s.A.ay);
    box.Add(s.B.ax, s.B.ay);
    box.Add(n2x, n2y);
    if (an.input.kind == MechanismKind::FourBar) box.Add(n3x, n3y);
    for (const PointMotion& p : s.points) box.Add(p.ax, p.ay);
    return Fit(box, area, kPlanMarginMm);
}

void PlanName(const std::string& name, QString& letter, QString& subscript) {
    const QString n = QString::fromStdString(name);
    letter = n.left(1).toLower();
    subscript = n.mid(1);
}

std::vector<PositionState> Revolution(const Analysis& an, int samples) {
    std::vector<PositionState> out(samples + 1);
    const double phi0 = an.positions.empty() ? 0 : an.positions[0].phi1;
    const double dir = an.input.clockwise ? -1 : 1;
    for (int j = 0; j <= samples; ++j) {
        SolvePosition(an.input, phi0 + dir * 360.0 * j / samples, out[j]);
    }
    return out;
}

double PaintPositionPlan(PaperPainter& pp, const Analysis& an,
                         const std::vector<PositionState>& rev, int chosen, QRectF area,
                         double atLeast) {
    const MechanismInput& in = an.input;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const PlanFrame f = PositionPlanFrame(an, rev, area, atLeast);
    Caption(pp, area, QStringLiteral("План положений механизма"),
            QStringLiteral("μl = %1 м/мм (М %2)")
                .arg(PaperNumber(f.mu), QString::fromStdString(StandardScaleFor(f.mu).Text())));

    auto at = [&](const PointMotion& p) { return f(p.x, p.y); };
    const QPointF O = f(0, 0);
    const QPointF C = f(in.pivotX, in.pivotY);

    // The crank pin's circle and the trajectories of B and of the points of interest.
    pp.Circle(O, in.crank / f.mu, 0.18, ink::kThin, Qt::DashDotLine);
    QList<QPointF> trackB;
    std::vector<QList<QPointF>> tracks(in.points.size());
    for (const PositionState& s : rev) {
        trackB << at(s.B);
        for (size_t q = 0; q < s.points.size(); ++q) tracks[q] << at(s.points[q]);
    }
    if (fourBar) pp.Polyline(trackB, 0.18, ink::kThin, Qt::DashDotLine);
    for (const auto& t : tracks) pp.Polyline(t, 0.25, ink::kTrajectory, Qt::DashLine);
    if (!fourBar) {
        // The guide y = -e over the stroke with some room.
        const double span = an.extremes.farOutput - an.extremes.nearOutput;
        pp.Line(f(an.extremes.nearOutput - 0.15 * span, -in.offset),
                f(an.extremes.farOutput + 0.15 * span, -in.offset), 0.35, ink::kLink);
    }

    // Every position thin, numbered at A and B; the chosen one and position 0 drawn as links.
    const int n = int(an.positions.size());
    for (int k = 0; k < n; ++k) {
        const PositionState& s = an.positions[k];
        const QPointF A = at(s.A), B = at(s.B);
        pp.Line(O, A, 0.18, ink::kThin);
        pp.Line(A, B, 0.18, ink::kThin);
        if (fourBar) pp.Line(B, C, 0.18, ink::kThin);
    }
    // The numbers after the lines, each kept clear of the others (near the extreme positions
    // B's numbers would fall on one spot).
    for (int k = 0; k < n; ++k) {
        const PositionState& s = an.positions[k];
        const QPointF A = at(s.A), B = at(s.B);
        pp.PlaceText(A, Beside(A, O, 3.2), QString::number(k), 2.2, ink::kA, area);
        pp.PlaceText(B, Beside(B, fourBar ? C : A, 3.2), QString::number(k), 2.2, ink::kB, area);
    }
    for (const int k : {0, chosen}) {
        if (k < 0 || k >= n) continue;
        const PositionState& s = an.positions[k];
        const QPointF A = at(s.A), B = at(s.B);
        const double w = k == chosen ? 0.7 : 0.45;
        pp.Line(O, A, w, ink::kLink);
        pp.Line(A, B, w, ink::kLink);
        if (fourBar) pp.Line(B, C, w, ink::kLink);
    }
    pp.GroundHinge(O);
    pp.PlaceLabel(O, O + QPointF(-4.5, -3), QStringLiteral("O"), QString(), kLabelMm, ink::kLink,
                  area);
    if (fourBar) {
        pp.GroundHinge(C);
        pp.PlaceLabel(C, C + QPointF(4.5, -3), QStringLiteral("C"), QString(), kLabelMm,
                      ink::kLink, area);
    }
    if (chosen >= 0 && chosen < n) {
        const PositionState& s = an.positions[chosen];
        const QPointF A = at(s.A), B = at(s.B);
        pp.Hinge(A);
        if (fourBar) {
            pp.Hinge(B);
        } else {
            pp.SliderBlock(B);
        }
        pp.PlaceLabel(A, A + QPointF(3.5, -3.5), QStringLiteral("A"), QString(), kLabelMm,
                      ink::kLink, area);
        pp.PlaceLabel(B, B + QPointF(3.5, -4.5), QStringLiteral("B"), QString(), kLabelMm,
                      ink::kLink, area);
        for (size_t q = 0; q < s.points.size(); ++q) {
            const QPointF P = at(s.points[q]);
            pp.Circle(P, 0.7, 0.3, ink::kPoint);
            QString letter, sub;
            PlanName(in.points[q].name, letter, sub);
            pp.PlaceLabel(P, P + QPointF(2.5, 3), letter.toUpper(), sub, kLabelMm, ink::kPoint,
                          area);
        }
    }
    return f.mu;
}

double PaintVelocityPlan(PaperPainter& pp, const Analysis& an, int chosen, QRectF area) {
    const PositionState& s = an.positions[chosen];
    const PlanFrame f = VelocityPlanFrame(an, chosen, area);
    Caption(pp, area, QStringLiteral("План скоростей, положение %1").arg(chosen),
            QStringLiteral("μv = %1 (м/с)/мм").arg(PaperNumber(f.mu)));
    const QPointF p = f(0, 0), a = f(s.A.vx, s.A.vy), b = f(s.B.vx, s.B.vy);
    pp.Line(a, b, 0.45, ink::kRelative);
    for (size_t q = 0; q < s.points.size(); ++q) {
        pp.Vector(p, f(s.points[q].vx, s.points[q].vy), 0.3, ink::kPoint);
    }
    pp.Vector(p, a, 0.5, ink::kA);
    pp.Vector(p, b, 0.5, ink::kB);
    pp.PlaceLabel(p, Beside(p, (a + b) / 2), QStringLiteral("p"), QString(), kLabelMm, ink::kLink,
                  area);
    pp.PlaceLabel(a, Beside(a, p), QStringLiteral("a"), QString(), kLabelMm, ink::kA, area);
    pp.PlaceLabel(b, Beside(b, p), QStringLiteral("b"), QString(), kLabelMm, ink::kB, area);
    for (size_t q = 0; q < s.points.size(); ++q) {
        QString letter, sub;
        PlanName(an.input.points[q].name, letter, sub);
        const QPointF P = f(s.points[q].vx, s.points[q].vy);
        pp.Circle(P, 0.5, 0.3, ink::kPoint);
        pp.PlaceLabel(P, P + QPointF(2.5, 2.5), letter, sub, kLabelMm, ink::kPoint, area);
    }
    return f.mu;
}

double PaintAccelerationPlan(PaperPainter& pp, const Analysis& an, int chosen, QRectF area) {
    const MechanismInput& in = an.input;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const PositionState& s = an.positions[chosen];
    double n2x, n2y, n3x, n3y;
    NormalPoints(an, s, n2x, n2y, n3x, n3y);
    const PlanFrame f = AccelerationPlanFrame(an, chosen, area);
    Caption(pp, area, QStringLiteral("План ускорений, положение %1").arg(chosen),
            QStringLiteral("μa = %1 (м/с²)/мм").arg(PaperNumber(f.mu)));
    const QPointF pi = f(0, 0), a = f(s.A.ax, s.A.ay), b = f(s.B.ax, s.B.ay);
    const QPointF n2 = f(n2x, n2y), n3 = f(n3x, n3y);
    for (size_t q = 0; q < s.points.size(); ++q) {
        pp.Vector(pi, f(s.points[q].ax, s.points[q].ay), 0.3, ink::kPoint);
    }
    pp.Vector(a, n2, 0.45, ink::kNormalA);
    pp.Vector(n2, b, 0.45, ink::kNormalA);
    pp.Line(a, b, 0.3, ink::kRelative, Qt::DashLine);
    if (fourBar) {
        pp.Vector(pi, n3, 0.45, ink::kNormalC);
        pp.Vector(n3, b, 0.45, ink::kNormalC);
    }
    pp.Vector(pi, a, 0.5, ink::kA);
    pp.Vector(pi, b, 0.5, ink::kB);
    pp.PlaceLabel(pi, Beside(pi, (a + b) / 2), QStringLiteral("π"), QString(), kLabelMm,
                  ink::kLink, area);
    pp.PlaceLabel(a, Beside(a, pi), QStringLiteral("a"), QString(), kLabelMm, ink::kA, area);
    pp.PlaceLabel(b, Beside(b, (n2 + pi) / 2), QStringLiteral("b"), QString(), kLabelMm, ink::kB,
                  area);
    pp.PlaceLabel(n2, Beside(n2, b), QStringLiteral("n"), QStringLiteral("BA"), kLabelMm,
                  ink::kNormalA, area);
    if (fourBar) {
        pp.PlaceLabel(n3, Beside(n3, b), QStringLiteral("n"), QStringLiteral("BC"), kLabelMm,
                      ink::kNormalC, area);
    }
    for (size_t q = 0; q < s.points.size(); ++q) {
        QString letter, sub;
        PlanName(in.points[q].name, letter, sub);
        const QPointF P = f(s.points[q].ax, s.points[q].ay);
        pp.Circle(P, 0.5, 0.3, ink::kPoint);
        pp.PlaceLabel(P, P + QPointF(2.5, 2.5), letter, sub, kLabelMm, ink::kPoint, area);
    }
    return f.mu;
}

namespace {

// The grid of the plans with their own poles: about square cells, as many as positions.
void PlanGrid(int n, const QRectF& inner, int& columns, int& rows) {
    columns = std::max(1, int(std::ceil(std::sqrt(n * inner.width() / inner.height()))));
    rows = (n + columns - 1) / columns;
}

Box VelocityBox(const PositionState& s) {
    Box box;
    box.Add(0, 0);
    box.Add(s.A.vx, s.A.vy);
    box.Add(s.B.vx, s.B.vy);
    for (const PointMotion& p : s.points) box.Add(p.vx, p.vy);
    return box;
}

}  // namespace

PlanFrame VelocityPlansFrame(const Analysis& an, const QRectF& area) {
    Box box;
    for (const PositionState& s : an.positions) {
        const Box b = VelocityBox(s);
        box.Add(b.x0, b.y0);
        box.Add(b.x1, b.y1);
    }
    return Fit(box, area, kPlanMarginMm);
}

double PaintVelocityPlans(PaperPainter& pp, const Analysis& an, bool commonPole, QRectF area) {
    const int n = int(an.positions.size());
    auto number = [](int k) { return QString::number(k); };
    if (commonPole) {
        const PlanFrame f = VelocityPlansFrame(an, area);
        Caption(pp, area, QStringLiteral("Планы скоростей всех положений, общий полюс p"),
                QStringLiteral("μv = %1 (м/с)/мм").arg(PaperNumber(f.mu)));
        const QPointF p = f(0, 0);
        for (const PositionState& s : an.positions) {
            const QPointF a = f(s.A.vx, s.A.vy), b = f(s.B.vx, s.B.vy);
            pp.Line(a, b, 0.25, ink::kRelative);
            pp.Vector(p, a, 0.3, ink::kA);
            pp.Vector(p, b, 0.3, ink::kB);
            for (const PointMotion& q : s.points) pp.Circle(f(q.vx, q.vy), 0.45, 0.25, ink::kPoint);
        }
        pp.PlaceLabel(p, p + QPointF(-3, 3), QStringLiteral("p"), QString(), kLabelMm, ink::kLink,
                      area);
        for (const PositionState& s : an.positions) {
            const QPointF a = f(s.A.vx, s.A.vy), b = f(s.B.vx, s.B.vy);
            pp.PlaceLabel(a, Beside(a, p, 2.5), QStringLiteral("a"), number(s.index), 2.6,
                          ink::kA, area);
            pp.PlaceLabel(b, Beside(b, p, 2.5), QStringLiteral("b"), number(s.index), 2.6,
                          ink::kB, area);
        }
        return f.mu;
    }
    // Each plan in its cell from its own pole, at the one scale at which the largest fits.
    const QRectF inner = PlanDrawingArea(area, 2);
    int columns, rows;
    PlanGrid(n, inner, columns, rows);
    const double cw = inner.width() / columns, ch = inner.height() / rows;
    constexpr double kCellMargin = 5;
    double need = 1e-12;
    for (const PositionState& s : an.positions) {
        const Box b = VelocityBox(s);
        need = std::max({need, b.W() / (cw - 2 * kCellMargin), b.H() / (ch - 2 * kCellMargin - 3)});
    }
    const double mu = RoundScaleUp(need);
    Caption(pp, area, QStringLiteral("Планы скоростей всех положений"),
            QStringLiteral("μv = %1 (м/с)/мм").arg(PaperNumber(mu)));
    for (int k = 0; k < n; ++k) {
        const PositionState& s = an.positions[k];
        const QRectF cell(inner.left() + (k % columns) * cw, inner.top() + (k / columns) * ch, cw,
                          ch);
        pp.Rectangle(cell, 0.13, ink::kThin);
        pp.Text(cell.topLeft() + QPointF(1, 3), number(k), 2.4, ink::kLink);
        const Box b = VelocityBox(s);
        const QPointF centre = cell.center() + QPointF(0, 1.5);
        PlanFrame f;
        f.mu = mu;
        f.origin = centre + QPointF(-(b.x0 + b.x1) / 2 / mu, (b.y0 + b.y1) / 2 / mu);
        const QPointF p = f(0, 0), a = f(s.A.vx, s.A.vy), bb = f(s.B.vx, s.B.vy);
        pp.Line(a, bb, 0.25, ink::kRelative);
        for (const PointMotion& q : s.points) pp.Vector(p, f(q.vx, q.vy), 0.2, ink::kPoint);
        pp.Vector(p, a, 0.3, ink::kA);
        pp.Vector(p, bb, 0.3, ink::kB);
        pp.PlaceLabel(p, Beside(p, (a + bb) / 2, 2.5), QStringLiteral("p"), number(k), 2.6,
                      ink::kLink, cell);
        pp.PlaceLabel(a, Beside(a, p, 2.5), QStringLiteral("a"), number(k), 2.6, ink::kA, cell);
        pp.PlaceLabel(bb, Beside(bb, p, 2.5), QStringLiteral("b"), number(k), 2.6, ink::kB, cell);
    }
    return mu;
}

void PaintAccelerationPlans(PaperPainter& pp, const Analysis& an, const std::vector<int>& positions,
                            QRectF area) {
    const int m = int(positions.size());
    if (m == 0) return;
    const bool across = area.width() >= area.height();
    for (int i = 0; i < m; ++i) {
        const QRectF part = across ? QRectF(area.left() + i * area.width() / m, area.top(),
                                            area.width() / m, area.height())
                                   : QRectF(area.left(), area.top() + i * area.height() / m,
                                            area.width(), area.height() / m);
        PaintAccelerationPlan(pp, an, positions[i], part.adjusted(1, 0, -1, -1));
    }
}

}  // namespace coursework
