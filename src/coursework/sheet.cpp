// The A3 sheet and the three file forms of a painting.
#include "coursework/sheet.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "coursework/diagram_pictures.h"
#include "coursework/plan_pictures.h"

namespace coursework {

namespace {

QString Deg(double value) {
    return QString::number(value, 'f', 2)
        .replace(QLatin1Char('.'), QLatin1Char(','))
        .replace(QLatin1Char('-'), QChar(0x2212));
}

QString Metres(double value) {
    return PaperNumber(value, 6) + QStringLiteral(" м");
}

}  // namespace

QStringList SummaryLines(const Analysis& an, int k) {
    const MechanismInput& in = an.input;
    const ExtremeFigures& f = an.extremes;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    QStringList lines;
    if (fourBar) {
        lines << QStringLiteral(
                     "Шарнирный четырёхзвенник: OA = %1, AB = %2, BC = %3, C (%4; %5) м, "
                     "B %6 от AC")
                     .arg(Metres(in.crank), Metres(in.coupler), Metres(in.rocker),
                          PaperNumber(in.pivotX, 6), PaperNumber(in.pivotY, 6),
                          in.assembly == Assembly::Left ? QStringLiteral("слева")
                                                        : QStringLiteral("справа"));
    } else {
        lines << QStringLiteral("Кривошипно-ползунный механизм: OA = %1, AB = %2, e = %3")
                     .arg(Metres(in.crank), Metres(in.coupler), Metres(in.offset));
    }
    lines << QStringLiteral("n₁ = %1 об/мин %2, ω₁ = %3 рад/с; %4 положений от %5")
                 .arg(PaperNumber(in.rpm, 6),
                      in.clockwise ? QStringLiteral("по часовой стрелке")
                                   : QStringLiteral("против часовой стрелки"),
                      PaperNumber(an.omega1, 6), QString::number(in.positions),
                      in.start == StartKind::FarExtreme ? QStringLiteral("дальнего крайнего")
                      : in.start == StartKind::NearExtreme
                          ? QStringLiteral("ближнего крайнего")
                          : QStringLiteral("φ₁ = ") + Deg(in.startAngleDeg) + "°");
    lines << QStringLiteral("Крайние положения: дальнее при φ₁ = %1°, ближнее при φ₁ = %2°")
                 .arg(Deg(f.farCrank), Deg(f.nearCrank));
    if (fourBar) {
        lines << QStringLiteral("Размах коромысла ψ = %1° (φ₃ от %2° до %3°)")
                     .arg(Deg(f.travel), Deg(f.farOutput), Deg(f.nearOutput));
    } else {
        lines << QStringLiteral("Ход ползуна H = %1 (x_B от %2 до %3 м)")
                     .arg(Metres(f.travel), PaperNumber(f.nearOutput, 6),
                          PaperNumber(f.farOutput, 6));
    }
    lines << QStringLiteral(
                 "Кривошип поворачивается от дальнего до ближнего на %1°, обратно на %2°")
                 .arg(Deg(f.farToNear), Deg(f.nearToFar));
    lines << QStringLiteral("θ = %1°, K = (180° + θ) / (180° − θ) = %2")
                 .arg(Deg(f.theta), PaperNumber(f.K, 5));
    lines << (fourBar ? QStringLiteral("Наименьший угол передачи γmin = %1° при φ₁ = %2°")
                      : QStringLiteral("Наибольший угол давления αmax = %1° при φ₁ = %2°"))
                 .arg(Deg(f.worstForceAngle), Deg(f.worstForceCrank));
    if (k >= 0 && k < int(an.positions.size())) {
        const PositionState& s = an.positions[k];
        QString line =
            QStringLiteral("Положение %1: φ₁ = %2°, vA = %3 м/с, vB = %4 м/с, ω₂ = %5 рад/с")
                .arg(k)
                .arg(Deg(s.phi1), PaperNumber(s.A.Speed()), PaperNumber(s.vB),
                     PaperNumber(s.omega2));
        if (fourBar) line += QStringLiteral(", ω₃ = %1 рад/с").arg(PaperNumber(s.omega3));
        lines << line;
        QString acc =
            QStringLiteral("  aA = %1 м/с², aB = %2 м/с², ε₂ = %3 рад/с²")
                .arg(PaperNumber(s.A.Acceleration()), PaperNumber(s.aB), PaperNumber(s.eps2));
        if (fourBar) acc += QStringLiteral(", ε₃ = %1 рад/с²").arg(PaperNumber(s.eps3));
        lines << acc;
    }
    return lines;
}

void PaintSheet(PaperPainter& pp, const Analysis& an, int k, const QRectF& area) {
    const QPointF o = area.topLeft();
    auto R = [&](double x0, double y0, double x1, double y1) {
        return QRectF(o + QPointF(x0, y0), o + QPointF(x1, y1));
    };
    pp.Painter().fillRect(QRectF(o * pp.PixelsPerMm(), area.size() * pp.PixelsPerMm()), Qt::white);
    // The drawing frame: 20 mm binding margin at the left, 5 mm elsewhere.
    pp.Rectangle(R(20, 5, 415, 292), 0.6, ink::kLink);
    const std::vector<PositionState> rev = Revolution(an);
    PaintPositionPlan(pp, an, rev, k, R(22, 7, 222, 178));
    PaintVelocityPlan(pp, an, k, R(224, 7, 318, 125));
    PaintAccelerationPlan(pp, an, k, R(320, 7, 413, 125));
    const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                 DiagramKind::Acceleration};
    for (int i = 0; i < 3; ++i) {
        double angleScale;
        PaintDiagram(pp, an, rev, kinds[i], R(22 + 131 * i, 182, 150 + 131 * i, 290), angleScale);
    }
    // The summary, boxed, right of the plan of positions.
    const QRectF box = R(224, 128, 413, 178);
    pp.Rectangle(box, 0.35, ink::kLink);
    pp.Text(box.topLeft() + QPointF(2, 5), QStringLiteral("Кинематический анализ механизма"), 3.2,
            ink::kLink);
    double y = 10.5;
    for (const QString& line : SummaryLines(an, k)) {
        pp.Text(box.topLeft() + QPointF(2, y), line, 2.1, ink::kLink);
        y += 4.1;
    }
}

std::string PdfOf(const Painting& painting, QSizeF sizeMm) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Кинематика своего механизма"));
        writer.setCreator(QStringLiteral("mekvin-kinematics"));
        QPainter painter(&writer);
        PaperPainter pp(painter);
        painting(pp, QRectF(QPointF(0, 0), sizeMm));
    }
    return buffer.data().toStdString();
}

std::string SvgOf(const Painting& painting, QSizeF sizeMm, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        constexpr int kDpi = 254;  // 10 pixels per mm, so the size in mm is exact
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(kDpi);
        const QSize px(int(std::lround(sizeMm.width() * kDpi / 25.4)),
                       int(std::lround(sizeMm.height() * kDpi / 25.4)));
        svg.setSize(px);
        svg.setViewBox(QRect(QPoint(0, 0), px));
        svg.setTitle(title);
        QPainter painter(&svg);
        PaperPainter pp(painter);
        painting(pp, QRectF(QPointF(0, 0), sizeMm));
    }
    return buffer.data().toStdString();
}

std::string PngOf(const Painting& painting, QSizeF sizeMm, double pngDpi) {
    const double k = pngDpi / 25.4;
    QImage image(int(std::lround(sizeMm.width() * k)), int(std::lround(sizeMm.height() * k)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(pngDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(pngDpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaperPainter pp(painter);
        painting(pp, QRectF(QPointF(0, 0), sizeMm));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

namespace {

Painting SheetPainting(const Analysis& an, int k) {
    return [&an, k](PaperPainter& pp, const QRectF& area) { PaintSheet(pp, an, k, area); };
}

}  // namespace

std::string SheetPdf(const Analysis& an, int k) {
    return PdfOf(SheetPainting(an, k), kSheetMm);
}

std::string SheetSvg(const Analysis& an, int k) {
    return SvgOf(SheetPainting(an, k), kSheetMm, QStringLiteral("Кинематика своего механизма"));
}

std::string SheetPng(const Analysis& an, int k) {
    return PngOf(SheetPainting(an, k), kSheetMm);
}

}  // namespace coursework
