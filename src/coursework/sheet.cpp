// The A3 sheet and the three file forms of a painting.
#include "coursework/sheet.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "coursework/diagram_pictures.h"
#include "coursework/drawing_scales.h"
#include "coursework/plan_pictures.h"
#include "coursework/position_columns.h"
#include "coursework/sheet_frame.h"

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
    const bool farToNearWorks = WorkingStrokeIsFarToNear(f);
    lines << QStringLiteral("Рабочий ход: от %1 до %2 крайнего положения (%3°), холостой: обратно (%4°)")
                 .arg(farToNearWorks ? QStringLiteral("дальнего") : QStringLiteral("ближнего"),
                      farToNearWorks ? QStringLiteral("ближнего") : QStringLiteral("дальнего"),
                      Deg(farToNearWorks ? f.farToNear : f.nearToFar),
                      Deg(farToNearWorks ? f.nearToFar : f.farToNear));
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

std::vector<QRectF> SheetLayout(SheetFormat format) {
    auto R = [](double x0, double y0, double x1, double y1) {
        return QRectF(QPointF(x0, y0), QPointF(x1, y1));
    };
    if (format == SheetFormat::A1) {
        return {R(22, 7, 300, 290),    R(302, 7, 560, 290),   R(562, 7, 834, 290),
                R(22, 292, 560, 532),  R(562, 292, 834, 400), R(562, 402, 834, 532),
                TitleBlockRect(format)};
    }
    return {R(22, 7, 152, 128),   R(154, 7, 272, 128),   R(274, 7, 413, 128),
            R(22, 130, 307, 232), R(309, 130, 413, 232), R(22, 234, 228, 290),
            TitleBlockRect(format)};
}

namespace {

QRectF PartOf(const std::vector<QRectF>& layout, SheetPart part) {
    return layout[static_cast<size_t>(part)];
}

// The scale the options ask for, in metres per millimetre (0 for the least that fits).
double AskedScale(const SheetOptions& options) {
    const auto& series = StandardScales();
    if (options.scaleNumber <= 0 || options.scaleNumber > int(series.size())) return 0;
    return series[options.scaleNumber - 1].MetresPerMm();
}

// Lines laid into the box's width, smaller text where they would not fit its height.
void PaintSummary(PaperPainter& pp, const QStringList& lines, const QRectF& box) {
    pp.Rectangle(box, 0.35, ink::kLink);
    pp.Text(box.topLeft() + QPointF(2, 5), QStringLiteral("Кинематический анализ механизма"), 3.2,
            ink::kLink);
    const QRectF inner = box.adjusted(2, 8, -2, -1.5);
    for (double h = 2.5; h >= 1.5; h -= 0.1) {
        QStringList laid;
        for (const QString& line : lines) laid << pp.WrapText(line, h, inner.width());
        const double pitch = h * 1.75;
        if (laid.size() * pitch > inner.height() && h > 1.55) continue;
        double y = inner.top() + h * 1.2;
        for (const QString& line : laid) {
            pp.Text(QPointF(inner.left(), y), line, h, ink::kLink);
            y += pitch;
        }
        return;
    }
}

}  // namespace

std::string SheetScaleText(const Analysis& an, const SheetOptions& options) {
    const std::vector<PositionState> rev = Revolution(an);
    const QRectF area = PartOf(SheetLayout(options.format), SheetPart::Positions);
    return StandardScaleFor(PositionPlanFrame(an, rev, area, AskedScale(options)).mu).Text();
}

void PaintPositionTable(PaperPainter& pp, const Analysis& an, const QRectF& area) {
    const std::vector<PositionColumn>& columns = PositionColumns(an.input.kind);
    const int n = int(an.positions.size());
    // Rows of at least 3 mm: every position, or every m-th.
    const double captionH = 5;
    const int fit = std::max(1, int((area.height() - captionH) / 3.0) - 1);
    const int every = (n + fit - 1) / fit;
    std::vector<int> rows;
    for (int k = 0; k < n; k += every) rows.push_back(k);
    const double rowH = std::min(6.0, (area.height() - captionH) / (rows.size() + 1));
    QStringList headings{QString::fromUtf8(kPositionColumnRussian)};
    for (const PositionColumn& c : columns) headings << QString::fromUtf8(c.russian);
    std::vector<QStringList> cells;
    for (const int k : rows) {
        QStringList row{QString::number(k)};
        for (const PositionColumn& c : columns) row << PaperNumber(c.value(an.positions[k]), 4);
        cells.push_back(row);
    }
    // The text as large as the widest cell of each column allows, at most 0.55 of a row.
    double h = std::min(2.5, rowH * 0.55);
    std::vector<double> widths;
    for (; h > 1.2; h -= 0.05) {
        widths.assign(headings.size(), 0);
        for (int c = 0; c < int(headings.size()); ++c) {
            widths[c] = pp.TextWidthMm(headings[c], h * 0.9, false);
            for (const QStringList& row : cells) {
                widths[c] = std::max(widths[c], pp.TextWidthMm(row[c], h, false));
            }
        }
        double total = 0;
        for (double& w : widths) total += (w += 1.6);
        if (total <= area.width()) break;
    }
    double total = 0;
    for (const double w : widths) total += w;
    const double spare = (area.width() - total) / widths.size();
    for (double& w : widths) w += std::max(0.0, spare);
    pp.Text(area.topLeft() + QPointF(0, 3.5),
            every == 1 ? QStringLiteral("Таблица положений")
                       : QStringLiteral("Таблица положений (каждое %1-е)").arg(every),
            3.0, ink::kLink);
    const double top = area.top() + captionH;
    const double bottom = top + rowH * (rows.size() + 1);
    double x = area.left();
    for (int c = 0; c <= int(headings.size()); ++c) {
        pp.Line(QPointF(x, top), QPointF(x, bottom), 0.25, ink::kLink, Qt::SolidLine, Qt::FlatCap);
        if (c == int(headings.size())) break;
        const double mid = x + widths[c] / 2;
        pp.Text(QPointF(mid, top + rowH / 2), headings[c], h * 0.9, ink::kLink,
                Qt::AlignHCenter | Qt::AlignVCenter);
        for (size_t r = 0; r < cells.size(); ++r) {
            pp.Text(QPointF(x + widths[c] - 0.8, top + rowH * (r + 1.5)), cells[r][c], h,
                    ink::kLink, Qt::AlignRight | Qt::AlignVCenter);
        }
        x += widths[c];
    }
    for (size_t r = 0; r <= cells.size() + 1; ++r) {
        const double y = top + rowH * r;
        pp.Line(QPointF(area.left(), y), QPointF(x, y), r == 1 ? 0.4 : 0.2, ink::kLink,
                Qt::SolidLine, Qt::FlatCap);
    }
}

void PaintSheet(PaperPainter& pp, const Analysis& an, const SheetOptions& options) {
    const QSizeF size = SheetSizeMm(options.format);
    pp.Painter().fillRect(QRectF(QPointF(0, 0), size * pp.PixelsPerMm()), Qt::white);
    TitleBlock block;
    block.fields = options.title;
    block.scale = SheetScaleText(an, options);
    block.sheets = options.sheets;
    PaintSheetFrame(pp, options.format, block);
    const std::vector<QRectF> layout = SheetLayout(options.format);
    const std::vector<PositionState> rev = Revolution(an);
    const int k = options.planPosition;
    PaintPositionPlan(pp, an, rev, k, PartOf(layout, SheetPart::Positions), AskedScale(options));
    PaintVelocityPlans(pp, an, options.commonVelocityPole, PartOf(layout, SheetPart::VelocityPlans));
    PaintAccelerationPlans(pp, an, AccelerationPositionsOf(an, options),
                           PartOf(layout, SheetPart::AccelerationPlans));
    // The three diagrams side by side (A3) or one above the other in their column (A1).
    const QRectF d = PartOf(layout, SheetPart::Diagrams);
    const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                 DiagramKind::Acceleration};
    for (int i = 0; i < 3; ++i) {
        const QRectF part(d.left() + i * d.width() / 3, d.top(), d.width() / 3 - 2, d.height());
        double angleScale;
        PaintDiagram(pp, an, rev, kinds[i], part, angleScale, options.chords);
    }
    QStringList lines = SummaryLines(an, k);
    QStringList positions;
    for (const int p : AccelerationPositionsOf(an, options)) positions << QString::number(p);
    lines << QStringLiteral("Планы ускорений для положений %1").arg(positions.join(QStringLiteral(", ")));
    PaintSummary(pp, lines, PartOf(layout, SheetPart::Summary));
    PaintPositionTable(pp, an, PartOf(layout, SheetPart::Table));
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

Painting SheetPainting(const Analysis& an, const SheetOptions& options) {
    return [&an, options](PaperPainter& pp, const QRectF&) { PaintSheet(pp, an, options); };
}

std::string SheetPdf(const Analysis& an, const SheetOptions& options) {
    return PdfOf(SheetPainting(an, options), SheetSizeMm(options.format));
}

std::string SheetSvg(const Analysis& an, const SheetOptions& options) {
    return SvgOf(SheetPainting(an, options), SheetSizeMm(options.format),
                 QStringLiteral("Кинематика своего механизма"));
}

std::string SheetPng(const Analysis& an, const SheetOptions& options) {
    return PngOf(SheetPainting(an, options), SheetSizeMm(options.format));
}

}  // namespace coursework
