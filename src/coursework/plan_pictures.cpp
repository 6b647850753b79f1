// The plan of positions with the trajectories of the points, and the plans of velocities
// (pole p) and accelerations (pole pi) of one position.
#include "coursework/plan_pictures.h"

#include <QList>
#include <algorithm>
#include <cmath>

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

// The scale is the round value that fits the box into the drawing area, centred.
PlanFrame Fit(const Box& box, const QRectF& area, double marginMm) {
    const QRectF inner = PlanDrawingArea(area, marginMm);
    const double need = std::max(box.W() / inner.width(), box.H() / inner.height());
    PlanFrame f;
    f.mu = RoundScaleUp(need > 0 ? need : 1e-9);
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
                            const QRectF& area) {
    const MechanismInput& in = an.input;
    Box box;
    box.Add(-in.crank, -in.crank);
    box.Add(in.crank, in.crank);
    for (const PositionState& s : rev) {
        box.Add(s.B.x, s.B.y);
        for (const PointMotion& p : s.points) box.Add(p.x, p.y);
    }
    if (in.kind == MechanismKind::FourBar) box.Add(in.pivotX, in.pivotY);
    return Fit(box, area, kPositionMarginMm);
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
                         const std::vector<PositionState>& rev, int chosen, QRectF area) {
    const MechanismInput& in = an.input;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const PlanFrame f = PositionPlanFrame(an, rev, area);
    Caption(pp, area, QStringLiteral("План положений механизма"),
            QStringLiteral("μl = %1 м/мм").arg(PaperNumber(f.mu)));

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
        pp.Text(Beside(A, O, 3.2), QString::number(k), 2.2, ink::kA,
                Qt::AlignHCenter | Qt::AlignVCenter);
        const QPointF awayB = fourBar ? C : A;
        pp.Text(Beside(B, awayB, 3.2), QString::number(k), 2.2, ink::kB,
                Qt::AlignHCenter | Qt::AlignVCenter);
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
    pp.Text(O + QPointF(-3.5, -2), QStringLiteral("O"), kLabelMm, ink::kLink, Qt::AlignRight, true);
    if (fourBar) {
        pp.GroundHinge(C);
        pp.Text(C + QPointF(3.5, -2), QStringLiteral("C"), kLabelMm, ink::kLink, Qt::AlignLeft,
                true);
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
        pp.Text(A + QPointF(2, -2.5), QStringLiteral("A"), kLabelMm, ink::kLink, Qt::AlignLeft,
                true);
        pp.Text(B + QPointF(2, -3.5), QStringLiteral("B"), kLabelMm, ink::kLink, Qt::AlignLeft,
                true);
        for (size_t q = 0; q < s.points.size(); ++q) {
            const QPointF P = at(s.points[q]);
            pp.Circle(P, 0.7, 0.3, ink::kPoint);
            QString letter, sub;
            PlanName(in.points[q].name, letter, sub);
            pp.Label(P + QPointF(2.5, 3), letter.toUpper(), sub, kLabelMm, ink::kPoint);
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
    pp.Label(Beside(p, (a + b) / 2), QStringLiteral("p"), QString(), kLabelMm, ink::kLink);
    pp.Label(Beside(a, p), QStringLiteral("a"), QString(), kLabelMm, ink::kA);
    pp.Label(Beside(b, p), QStringLiteral("b"), QString(), kLabelMm, ink::kB);
    for (size_t q = 0; q < s.points.size(); ++q) {
        QString letter, sub;
        PlanName(an.input.points[q].name, letter, sub);
        const QPointF P = f(s.points[q].vx, s.points[q].vy);
        pp.Circle(P, 0.5, 0.3, ink::kPoint);
        pp.Label(P + QPointF(2.5, 2.5), letter, sub, kLabelMm, ink::kPoint);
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
    pp.Label(Beside(pi, (a + b) / 2), QStringLiteral("π"), QString(), kLabelMm, ink::kLink);
    pp.Label(Beside(a, pi), QStringLiteral("a"), QString(), kLabelMm, ink::kA);
    pp.Label(Beside(b, (n2 + pi) / 2), QStringLiteral("b"), QString(), kLabelMm, ink::kB);
    pp.Label(Beside(n2, b), QStringLiteral("n"), QStringLiteral("BA"), kLabelMm, ink::kNormalA);
    if (fourBar) {
        pp.Label(Beside(n3, b), QStringLiteral("n"), QStringLiteral("BC"), kLabelMm, ink::kNormalC);
    }
    for (size_t q = 0; q < s.points.size(); ++q) {
        QString letter, sub;
        PlanName(in.points[q].name, letter, sub);
        const QPointF P = f(s.points[q].ax, s.points[q].ay);
        pp.Circle(P, 0.5, 0.3, ink::kPoint);
        pp.Label(P + QPointF(2.5, 2.5), letter, sub, kLabelMm, ink::kPoint);
    }
    return f.mu;
}

}  // namespace coursework
