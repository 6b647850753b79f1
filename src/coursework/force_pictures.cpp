// Plans of forces, Zhukovsky's lever, the balancing moment's diagram and the table of forces.
#include "coursework/force_pictures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "coursework/force_table.h"

namespace coursework {

namespace {

constexpr double kCaptionMm = 3.2;
constexpr double kLabelMm = 3.0;
constexpr double kMarginMm = 8;
const QColor kForceInk{0, 0, 160};
const QColor kResultInk{128, 0, 128};

QPointF ToPaper(Vec2 v, double mu) {
    return QPointF(v.x / mu, -v.y / mu);  // paper's y runs down
}

void Caption(PaperPainter& pp, const QRectF& area, const QString& title, const QString& scale) {
    pp.Text(area.topLeft() + QPointF(1, kCaptionMm + 1), title, kCaptionMm, ink::kLink);
    pp.Text(area.topLeft() + QPointF(1, 2 * kCaptionMm + 3), scale, kCaptionMm * 0.85, ink::kLink);
}

QRectF DrawingArea(const QRectF& area) {
    return area.adjusted(kMarginMm, kCaptionMm * 2 + 3 + kMarginMm, -kMarginMm, -kMarginMm);
}

// A vector's name near 'anchor' (a point of the vector), wanted at 'preferred', moved to the
// nearest clear place inside 'within' with a leader line when the wanted one is taken.
void VectorName(PaperPainter& pp, QPointF anchor, QPointF preferred, const PlanVector& v,
                const QColor& colour, const QRectF& within) {
    pp.PlaceName(anchor, preferred, v.letter, v.subscript, v.superscript, kLabelMm, colour, within);
}

QPointF Unit(QPointF d) {
    const double len = std::hypot(d.x(), d.y());
    return len > 1e-12 ? d / len : QPointF(0, -1);
}

// A polygon's vertices from (0, 0) in newtons, and the round scale that fits it into the
// drawing area, centred.
struct PolygonLayout {
    std::vector<Vec2> vertices;  // vertices[i] is where vector i starts
    double mu = 1;
    QPointF origin;
    QPointF At(Vec2 v) const { return origin + ToPaper(v, mu); }
};

PolygonLayout Layout(const std::vector<PlanVector>& vectors, const QRectF& inner) {
    PolygonLayout l;
    Vec2 p;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const PlanVector& v : vectors) {
        l.vertices.push_back(p);
        p = {p.x + v.force.x, p.y + v.force.y};
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const double need = std::max((x1 - x0) / inner.width(), (y1 - y0) / inner.height());
    l.mu = RoundScaleUp(need > 0 ? need : 1e-9);
    l.origin = inner.center() - ToPaper({(x0 + x1) / 2, (y0 + y1) / 2}, l.mu);
    return l;
}

// Draws the polygon's vectors head to tail in the forces' colour, their names outside it.
void DrawPolygon(PaperPainter& pp, const std::vector<PlanVector>& vectors, const PolygonLayout& l,
                 const QRectF& within) {
    QPointF centre;
    for (const Vec2& v : l.vertices) centre += l.At(v);
    centre /= std::max<size_t>(1, l.vertices.size());
    for (size_t i = 0; i < vectors.size(); ++i) {
        const QPointF from = l.At(l.vertices[i]);
        const QPointF to = from + ToPaper(vectors[i].force, l.mu);
        pp.Vector(from, to, 0.35, kForceInk);
        const QPointF mid = (from + to) / 2;
        const QPointF d = Unit(to - from);
        QPointF n(-d.y(), d.x());
        if (QPointF::dotProduct(n, mid - centre) < 0) n = -n;
        VectorName(pp, mid, mid + n * 3.2, vectors[i], ink::kLink, within);
    }
}

PlanVector Named(const char* letter, const char* subscript, const char* superscript, Vec2 force) {
    return {QString::fromUtf8(letter), QString::fromUtf8(subscript), QString::fromUtf8(superscript),
            force};
}

Vec2 Along(double k, Vec2 from, Vec2 to) {
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    return {k * (to.x - from.x) / len, k * (to.y - from.y) / len};
}
Vec2 Across(double k, Vec2 from, Vec2 to) {
    const Vec2 a = Along(k, from, to);
    return {-a.y, a.x};
}

QString Newtons(double v) {
    return PaperNumber(v, 5);
}

}  // namespace

std::vector<PlanVector> GroupPolygon(const Analysis& an, const ForceState& f) {
    const PositionState& s = an.positions[f.index];
    const Vec2 A{s.A.x, s.A.y}, B{s.B.x, s.B.y}, C{an.input.pivotX, an.input.pivotY};
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    std::vector<PlanVector> all{Named("R", "12", "τ", Across(f.t12, A, B)),
                                Named("G", "2", "", f.G2), Named("F", "и2", "", f.Fi2),
                                Named("G", "3", "", f.G3), Named("F", "и3", "", f.Fi3)};
    if (fourBar) {
        all.push_back(Named("R", "03", "τ", Across(f.t03, C, B)));
        all.push_back(Named("R", "03", "n", Along(f.n03, C, B)));
    } else {
        all.push_back(Named("F", "пс", "", f.loadForce));
        all.push_back(Named("R", "03", "", f.R03));
    }
    all.push_back(Named("R", "12", "n", Along(f.n12, A, B)));
    std::vector<PlanVector> out;
    for (const PlanVector& v : all) {
        if (v.force.x != 0 || v.force.y != 0) out.push_back(v);
    }
    return out;
}

std::vector<PlanVector> CrankPolygon(const ForceState& f) {
    return {Named("R", "21", "", {-f.R12.x, -f.R12.y}), Named("R", "01", "", f.R01)};
}

double PaintGroupForcePlan(PaperPainter& pp, const Analysis& an, const ForceState& f, QRectF area) {
    const std::vector<PlanVector> vectors = GroupPolygon(an, f);
    const PolygonLayout l = Layout(vectors, DrawingArea(area));
    Caption(pp, area, QStringLiteral("План сил группы 2–3, положение %1").arg(f.index),
            QStringLiteral("μF = %1 Н/мм").arg(PaperNumber(l.mu)));
    DrawPolygon(pp, vectors, l, area);
    // The resultants: R12 from the last vector's start (its components along and across AB
    // meet there), and R32 closing link 2's forces R12, G2, Fи2.
    const Vec2 r12From = l.vertices.back();
    const Vec2 r12To = {r12From.x + f.R12.x, r12From.y + f.R12.y};
    const Vec2 link2End = {r12To.x + f.G2.x + f.Fi2.x, r12To.y + f.G2.y + f.Fi2.y};
    QPointF centre;
    for (const Vec2& v : l.vertices) centre += l.At(v);
    centre /= double(l.vertices.size());
    // Each resultant's name a third along it, on the polygon's inner side.
    auto resultant = [&](Vec2 from, Vec2 to, const QString& subscript) {
        const QPointF a = l.At(from), b = l.At(to);
        pp.Line(a, b, 0.25, kResultInk, Qt::DashLine);
        const QPointF at = a + (b - a) / 3;
        const QPointF d = Unit(b - a);
        QPointF n(-d.y(), d.x());
        if (QPointF::dotProduct(n, centre - at) < 0) n = -n;
        pp.PlaceLabel(at, at + n * 2.8, QStringLiteral("R"), subscript, kLabelMm, kResultInk, area);
    };
    resultant(r12From, r12To, QStringLiteral("12"));
    resultant(link2End, r12From, QStringLiteral("32"));
    return l.mu;
}

double PaintCrankForcePlan(PaperPainter& pp, const ForceState& f, QRectF area) {
    const std::vector<PlanVector> vectors = CrankPolygon(f);
    const PolygonLayout l = Layout(vectors, DrawingArea(area));
    Caption(pp, area, QStringLiteral("План сил кривошипа"),
            QStringLiteral("μF = %1 Н/мм").arg(PaperNumber(l.mu)));
    // R21 and R01 lie on one line; each name on its own side.
    const QPointF a = l.At(l.vertices[0]), b = l.At(l.vertices[1]);
    pp.Vector(a, b, 0.35, kForceInk);
    pp.Vector(b, a, 0.35, kForceInk);
    const QPointF d = Unit(b - a), n(-d.y(), d.x());
    const QPointF mid = (a + b) / 2;
    VectorName(pp, mid, mid + n * 3.2, vectors[0], ink::kLink, area);
    VectorName(pp, mid, mid - n * 3.2, vectors[1], ink::kLink, area);
    return l.mu;
}

double PaintLever(PaperPainter& pp, const Analysis& an, const ForceState& f, QRectF area) {
    const PositionState& s = an.positions[f.index];
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    const int i2 = CentreIndex(an.input, 2), i3 = CentreIndex(an.input, 3);
    auto turned = [](double vx, double vy) { return Vec2{-vy, vx}; };
    const Vec2 a = turned(s.A.vx, s.A.vy), b = turned(s.B.vx, s.B.vy);
    const Vec2 s2 = turned(s.points[i2].vx, s.points[i2].vy);
    const Vec2 s3 = fourBar ? turned(s.points[i3].vx, s.points[i3].vy) : b;
    // The plan fills most of the area, centred; the forces' arrows reach a fifth of it.
    const QRectF inner = DrawingArea(area);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const Vec2& v : {a, b, s2, s3}) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const double mu =
        RoundScaleUp(std::max((x1 - x0) / inner.width(), (y1 - y0) / inner.height()) / 0.7);
    const QPointF pole = inner.center() - ToPaper({(x0 + x1) / 2, (y0 + y1) / 2}, mu);
    auto at = [&](Vec2 v) { return pole + ToPaper(v, mu); };
    double largest = std::fabs(f.Mbal / an.input.crank);
    for (const LeverForce& q : f.lever)
        largest = std::max(largest, std::hypot(q.force.x, q.force.y));
    const double muF = RoundScaleUp(largest / (0.2 * std::min(inner.width(), inner.height())));
    Caption(
        pp, area, QStringLiteral("Рычаг Жуковского, положение %1").arg(f.index),
        QStringLiteral("μv = %1 (м/с)/мм, μF = %2 Н/мм").arg(PaperNumber(mu), PaperNumber(muF)));

    // The turned plan: pa, ab and pb.
    pp.Line(at({0, 0}), at(a), 0.5, ink::kLink);
    pp.Line(at(a), at(b), 0.5, ink::kLink);
    pp.Line(at({0, 0}), at(b), 0.5, ink::kLink);
    // The points' names first, each at its point; the forces' names then keep clear of them.
    auto pointName = [&](Vec2 v, QPointF offset, const char* letter, const char* subscript,
                     const QColor& colour) {
        pp.PlaceLabel(at(v), at(v) + offset, QString::fromUtf8(letter), QString::fromUtf8(subscript),
                      kLabelMm, colour, area);
    };
    pointName({0, 0}, QPointF(-2.5, 2.5), "p", "", ink::kLink);
    pointName(a, QPointF(2.5, -2.5), "a", "", ink::kLink);
    pointName(b, QPointF(2.5, -2.5), "b", "", ink::kLink);
    pointName(s2, QPointF(-2.5, -2.5), "s", "2", ink::kPoint);
    if (fourBar) pointName(s3, QPointF(-2.5, -2.5), "s", "3", ink::kPoint);
    // Each force at its point, with the arm of its line about the pole.
    auto force = [&](Vec2 point, Vec2 F, const QString& name, const QColor& colour) {
        const QPointF from = at(point);
        const QPointF to = from + ToPaper(F, muF);
        pp.Vector(from, to, 0.35, colour);
        const QPointF d = Unit(to - from);
        const QPointF p0 = at({0, 0});
        const QPointF foot = from + d * QPointF::dotProduct(p0 - from, d);
        if (std::hypot(foot.x() - p0.x(), foot.y() - p0.y()) > 0.5) {
            pp.Line(p0, foot, 0.18, ink::kThin, Qt::DashLine);
            pp.Line(from, foot, 0.18, ink::kThin, Qt::DotLine);
        }
        pp.PlaceLabel(to, to + d * 2.5, name.left(1), name.mid(1), kLabelMm * 0.9, colour, area);
    };
    for (const LeverForce& q : f.lever) {
        force(turned(q.velocity.x, q.velocity.y), q.force, QString::fromStdString(q.name),
              kForceInk);
    }
    // The balancing force at a, across the crank: F_ур = M_ур / l_OA.
    const double r = an.input.crank;
    const Vec2 across{-s.A.y / r, s.A.x / r};
    const double Fbal = f.MbalLever / r;
    force(a, {Fbal * across.x, Fbal * across.y}, QStringLiteral("Fур"), kResultInk);
    return mu;
}

double PaintBalancingDiagram(PaperPainter& pp, const Analysis& an, const ForceInput& fin,
                             const std::vector<PositionState>& rev, QRectF area) {
    std::vector<double> values;
    for (const PositionState& s : rev) values.push_back(SolveForces(an, fin, s).Mbal);
    const double top = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double bottom = std::min(0.0, *std::min_element(values.begin(), values.end()));
    const QRectF plot = area.adjusted(14, 13, -8, -9);
    const double angleScale = RoundScaleUp(360.0 / plot.width());
    const double mu = RoundScaleUp(std::max(top - bottom, 1e-12) / plot.height());
    const double zeroY = plot.top() + (plot.height() - (top - bottom) / mu) / 2 + top / mu;
    auto P = [&](double angle, double value) {
        return QPointF(plot.left() + angle / angleScale, zeroY - value / mu);
    };
    pp.Text(area.topLeft() + QPointF(1, 4.2),
            QStringLiteral("Уравновешивающий момент Mур, μM = %1 Н·м/мм, μφ = %2 °/мм")
                .arg(PaperNumber(mu), PaperNumber(angleScale)),
            3.0, ink::kLink);
    const double axis = 360.0 / angleScale;
    pp.Vector(P(0, 0), P(0, 0) + QPointF(axis + 5, 0), 0.3, ink::kLink);
    pp.Vector(QPointF(plot.left(), zeroY - bottom / mu + 1.5),
              QPointF(plot.left(), zeroY - top / mu - 4), 0.3, ink::kLink);
    pp.Text(P(0, 0) + QPointF(axis + 5, 4), QStringLiteral("φ₁"), 2.8, ink::kLink,
            Qt::AlignRight | Qt::AlignTop, true);
    pp.Text(QPointF(plot.left() + 2, zeroY - top / mu - 2.5), QStringLiteral("Mур, Н·м"), 2.6,
            ink::kLink, Qt::AlignLeft, true);
    const double tick = RoundScaleUp((top - bottom) / 4);
    for (double v = std::ceil(bottom / tick) * tick; v <= top + tick * 1e-9; v += tick) {
        const QPointF q = P(0, v);
        pp.Line(q, q + QPointF(-1, 0), 0.25, ink::kLink);
        if (std::fabs(v) > tick * 1e-9) {
            const QString number = PaperNumber(v, 3);
            const double half = pp.TextWidthMm(number, 2.2, false) / 2;
            pp.PlaceText(q, q + QPointF(-1.5 - half, 0), number, 2.2, ink::kLink, area);
        }
    }
    const int n = int(an.positions.size());
    const int labelEvery = n > 24 ? (n + 23) / 24 : 1;
    for (int k = 0; k < n; ++k) {
        const double angle = 360.0 * k / n;
        const double v = SolveForces(an, fin, an.positions[k]).Mbal;
        pp.Line(P(angle, 0), P(angle, v), 0.15, ink::kThin);
        if (k % labelEvery == 0) {
            // Under the axis, or above it where the ordinate goes down; moved when taken.
            const QPointF foot = P(angle, 0);
            pp.PlaceText(foot, foot + QPointF(0, bottom < 0 && v < 0 ? -2.0 : 2.2),
                         QString::number(k), 2.0, ink::kLink, area);
        }
    }
    QList<QPointF> curve;
    for (size_t j = 0; j < rev.size(); ++j) curve << P(360.0 * j / (rev.size() - 1), values[j]);
    pp.Polyline(curve, 0.45, ink::kB);
    return mu;
}

void PaintForceTable(PaperPainter& pp, const Analysis& an, const ForceAnalysis& fa, QRectF area) {
    const auto& columns = ForceColumns(an.input.kind);
    pp.Text(area.topLeft() + QPointF(1, 4.2), QStringLiteral("Силы во всех положениях (Н, Н·м)"),
            3.0, ink::kLink);
    const QRectF body = area.adjusted(0, 7, 0, 0);
    const int rows = int(fa.positions.size()) + 1;
    const double rowH = std::min(5.0, body.height() / rows);
    const double colW = body.width() / (columns.size() + 1);
    const double textH = std::min(rowH * 0.55, colW / 6.5);
    // A text too wide for its cell gets smaller, so it keeps off its neighbour.
    auto cell = [&](int r, int c, const QString& text) {
        const double width = pp.TextWidthMm(text, textH, false);
        const double h = width > colW - 1.6 ? textH * (colW - 1.6) / width : textH;
        pp.Text(body.topLeft() + QPointF((c + 1) * colW - 0.8, (r + 0.5) * rowH), text, h,
                ink::kLink, Qt::AlignRight | Qt::AlignVCenter);
    };
    cell(0, 0, QStringLiteral("№"));
    for (size_t c = 0; c < columns.size(); ++c) {
        cell(0, int(c) + 1, QString::fromUtf8(columns[c].russian).section(QLatin1Char(','), 0, 0));
    }
    for (int r = 1; r < rows; ++r) {
        const ForceState& f = fa.positions[r - 1];
        cell(r, 0, QString::number(f.index));
        for (size_t c = 0; c < columns.size(); ++c) {
            cell(r, int(c) + 1, PaperNumber(columns[c].value(f), 4));
        }
    }
    for (int r = 0; r <= rows; ++r) {
        pp.Line(body.topLeft() + QPointF(0, r * rowH),
                body.topLeft() + QPointF(body.width(), r * rowH), r == 1 ? 0.35 : 0.15, ink::kLink);
    }
    for (size_t c = 0; c <= columns.size() + 1; ++c) {
        pp.Line(body.topLeft() + QPointF(c * colW, 0),
                body.topLeft() + QPointF(c * colW, rows * rowH), 0.15, ink::kLink);
    }
}

QStringList BalanceLines(const Analysis& an, const ForceState& f) {
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    QStringList lines;
    lines << QStringLiteral("Положение %1: φ₁ = %2°, %3 ход")
                 .arg(f.index)
                 .arg(PaperNumber(f.phi1, 5),
                      f.working ? QStringLiteral("рабочий") : QStringLiteral("холостой"));
    const auto norm = [](Vec2 v) { return Newtons(std::hypot(v.x, v.y)); };
    lines << QStringLiteral("Fи2 = %1 Н, Mи2 = %2 Н·м").arg(norm(f.Fi2), Newtons(f.Mi2));
    lines << (fourBar ? QStringLiteral("Fи3 = %1 Н, Mи3 = %2 Н·м").arg(norm(f.Fi3), Newtons(f.Mi3))
                      : QStringLiteral("Fи3 = %1 Н").arg(Newtons(f.Fi3.x)));
    lines << QStringLiteral("R12 = %1 Н, R23 = %2 Н").arg(norm(f.R12), norm(f.R23));
    lines << QStringLiteral("R03 = %1 Н, R01 = %2 Н").arg(norm(f.R03), norm(f.R01));
    lines << QStringLiteral("Mур = %1 Н·м (равновесие кривошипа)").arg(Newtons(f.Mbal));
    lines << QStringLiteral("Mур = %1 Н·м (рычаг Жуковского)").arg(Newtons(f.MbalLever));
    lines << QStringLiteral("Расхождение Δ = %1 %").arg(PaperNumber(f.differencePercent, 3));
    return lines;
}

}  // namespace coursework
