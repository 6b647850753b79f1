// The frame and the title block, form 1: the left part of changes and signatures (columns 7, 10,
// 23, 15 and 10 mm, rows of 5 mm), the designation above (120 x 15), the name and the
// material, and the letter, mass, scale, sheet and organisation cells at the right.
#include "coursework/sheet_frame.h"

#include <QStringList>

namespace coursework {

namespace {

constexpr double kMargin = 5, kBindingMargin = 20;
constexpr double kBlockW = 185, kBlockH = 55;
constexpr double kMainLine = 0.7, kThinLine = 0.25;
constexpr double kSmallText = 2.5, kFieldText = 3.5;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Text centred in a cell, wrapped onto lines and made smaller until it fits.
void CellText(PaperPainter& pp, const QRectF& cell, const QString& text, double heightMm) {
    if (text.isEmpty()) return;
    double h = heightMm;
    QStringList lines = pp.WrapText(text, h, cell.width() - 2);
    auto fits = [&] {
        double widest = 0;
        for (const QString& l : lines) widest = std::max(widest, pp.TextWidthMm(l, h, false));
        return widest <= cell.width() - 2 && lines.size() * h * 1.6 <= cell.height();
    };
    while (!fits() && h > 1.8) {
        h -= 0.25;
        lines = pp.WrapText(text, h, cell.width() - 2);
    }
    const double pitch = h * 1.6;
    double y = cell.center().y() - pitch * (lines.size() - 1) / 2;
    for (const QString& l : lines) {
        pp.Text(QPointF(cell.center().x(), y), l, h, ink::kLink,
                Qt::AlignHCenter | Qt::AlignVCenter);
        y += pitch;
    }
}

// Text at the left of a cell, vertically centred.
void LeftText(PaperPainter& pp, const QRectF& cell, const QString& text, double heightMm) {
    if (text.isEmpty()) return;
    double h = heightMm;
    while (pp.TextWidthMm(text, h, false) > cell.width() - 1.5 && h > 1.5) h -= 0.25;
    pp.Text(QPointF(cell.left() + 0.8, cell.center().y()), text, h, ink::kLink,
            Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

QSizeF SheetSizeMm(SheetFormat format) {
    return format == SheetFormat::A1 ? QSizeF(841, 594) : QSizeF(420, 297);
}

QRectF FrameRect(SheetFormat format) {
    const QSizeF s = SheetSizeMm(format);
    return QRectF(QPointF(kBindingMargin, kMargin), QPointF(s.width() - kMargin, s.height() - kMargin));
}

QRectF TitleBlockRect(SheetFormat format) {
    const QRectF f = FrameRect(format);
    return QRectF(f.right() - kBlockW, f.bottom() - kBlockH, kBlockW, kBlockH);
}

QRectF PaintSheetFrame(PaperPainter& pp, SheetFormat format, const TitleBlock& block) {
    const QRectF frame = FrameRect(format);
    const QRectF t = TitleBlockRect(format);
    const double x0 = t.left(), y0 = t.top();
    auto R = [&](double xa, double ya, double xb, double yb) {
        return QRectF(QPointF(x0 + xa, y0 + ya), QPointF(x0 + xb, y0 + yb));
    };
    auto H = [&](double xa, double xb, double y, double w) {
        pp.Line(QPointF(x0 + xa, y0 + y), QPointF(x0 + xb, y0 + y), w, ink::kLink, Qt::SolidLine,
                Qt::FlatCap);
    };
    auto V = [&](double x, double ya, double yb, double w) {
        pp.Line(QPointF(x0 + x, y0 + ya), QPointF(x0 + x, y0 + yb), w, ink::kLink, Qt::SolidLine,
                Qt::FlatCap);
    };

    pp.Rectangle(frame, kMainLine, ink::kLink);
    pp.Rectangle(t, kMainLine, ink::kLink);

    // The left part: four rows of changes, the heading row, then the six rows of signatures.
    const double columns[] = {7, 17, 40, 55};
    for (int row = 1; row < 11; ++row) {
        const double y = row * 5.0;
        H(0, 65, y, row == 4 || row == 5 ? kMainLine : kThinLine);
    }
    for (const double x : columns) {
        // Below the heading the first two columns make one cell for the role.
        V(x, 0, x == 7 ? 25 : 55, kMainLine);
    }
    V(65, 0, 55, kMainLine);
    const char* const heading[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
    const double bounds[] = {0, 7, 17, 40, 55, 65};
    for (int i = 0; i < 5; ++i) {
        CellText(pp, R(bounds[i], 20, bounds[i + 1], 25), QString::fromUtf8(heading[i]),
                 kSmallText);
    }
    const char* const roles[] = {"Разраб.", "Пров.", "Т.контр.", "", "Н.контр.", "Утв."};
    const std::string* const names[] = {&block.fields.student, &block.fields.teacher, nullptr,
                                        nullptr, nullptr, nullptr};
    for (int i = 0; i < 6; ++i) {
        const double y = 25 + 5.0 * i;
        LeftText(pp, R(0, y, 17, y + 5), QString::fromUtf8(roles[i]), kSmallText);
        if (names[i]) LeftText(pp, R(17, y, 40, y + 5), Q(*names[i]), kSmallText);
    }

    // The right part: designation; name | letter, mass, scale, sheets; material | organisation.
    H(65, 185, 15, kMainLine);
    H(65, 185, 40, kMainLine);
    V(135, 15, 55, kMainLine);
    H(135, 185, 20, kMainLine);
    H(135, 185, 35, kMainLine);
    for (const double x : {140.0, 145.0}) V(x, 20, 35, kThinLine);
    V(150, 15, 35, kMainLine);
    V(167, 15, 35, kMainLine);
    V(155, 35, 40, kMainLine);

    QString designation = QStringLiteral("ТММ КП");
    if (!block.fields.variant.empty()) designation += QStringLiteral(" — вариант ") + Q(block.fields.variant);
    CellText(pp, R(65, 0, 185, 15), designation, 5);
    CellText(pp, R(65, 15, 135, 40), Q(block.fields.sheetName), 5);
    CellText(pp, R(135, 15, 150, 20), QStringLiteral("Лит."), kSmallText);
    CellText(pp, R(150, 15, 167, 20), QStringLiteral("Масса"), kSmallText);
    CellText(pp, R(167, 15, 185, 20), QStringLiteral("Масштаб"), kSmallText);
    CellText(pp, R(140, 20, 145, 35), QStringLiteral("У"), kFieldText);
    CellText(pp, R(167, 20, 185, 35), Q(block.scale), 5);
    LeftText(pp, R(135, 35, 155, 40), QStringLiteral("Лист %1").arg(block.sheet), kSmallText);
    LeftText(pp, R(155, 35, 185, 40), QStringLiteral("Листов %1").arg(block.sheets), kSmallText);
    QString organisation = Q(block.fields.department);
    if (!block.fields.group.empty()) {
        if (!organisation.isEmpty()) organisation += QLatin1Char(' ');
        organisation += QStringLiteral("гр. ") + Q(block.fields.group);
    }
    CellText(pp, R(135, 40, 185, 55), organisation, kFieldText);
    return frame;
}

}  // namespace coursework
