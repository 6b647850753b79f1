// The millimetre painter: every size is given on paper, so one drawing serves every device.
#include "coursework/paper_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>

#include "platform/fonts.h"

namespace coursework {

namespace {

constexpr double kArrowLengthMm = 3.0;
constexpr double kHingeRadiusMm = 1.2;

}  // namespace

double RoundScaleUp(double x) {
    if (!(x > 0) || !std::isfinite(x)) return 1;
    const double steps[] = {1, 2, 2.5, 4, 5, 10};
    double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (const double s : steps) {
        // A relative margin, so that a value equal to a round one up to rounding keeps it.
        if (s * decade >= x * (1 - 1e-12)) return s * decade;
    }
    return 10 * decade;
}

QString PaperNumber(double value, int digits) {
    // Rounding noise where a quantity is zero (omega3 at an extreme position) shows as 0.
    if (std::fabs(value) < 1e-12) value = 0;
    QString text = QString::number(value, 'g', digits);
    if (text.contains(QLatin1Char('e'))) {
        // A small scale such as 0.0025 without an exponent.
        const int decimals =
            std::max(0, digits - 1 - int(std::floor(std::log10(std::fabs(value)))));
        text = QString::number(value, 'f', decimals);
        while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))) text.chop(1);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QLatin1Char('-'), QChar(0x2212));
    return text;
}

PaperPainter::PaperPainter(QPainter& painter)
    : p_(painter), k_(painter.device()->logicalDpiX() / 25.4) {
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
}

QFont PaperPainter::Font(double heightMm, bool italic) const {
    QFont f(FamilyOf(italic ? Face::Serif : Face::Sans));
    // Cap height is about 0.72 of the em of the Liberation faces.
    f.setPixelSize(std::max(1, int(std::lround(heightMm / 0.72 * k_))));
    f.setItalic(italic);
    return f;
}

void PaperPainter::Line(QPointF a, QPointF b, double widthMm, const QColor& colour,
                        Qt::PenStyle style) {
    QPen pen(colour, widthMm * k_, style, Qt::RoundCap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.drawLine(Px(a), Px(b));
}

void PaperPainter::Polyline(const QList<QPointF>& points, double widthMm, const QColor& colour,
                            Qt::PenStyle style) {
    QPen pen(colour, widthMm * k_, style, Qt::RoundCap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    QPolygonF poly;
    for (const QPointF& q : points) poly << Px(q);
    p_.drawPolyline(poly);
}

void PaperPainter::Vector(QPointF from, QPointF to, double widthMm, const QColor& colour) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= kArrowLengthMm) {
        Line(from, to, widthMm, colour);
        return;
    }
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPointF base = to - u * kArrowLengthMm;
    Line(from, base, widthMm, colour);
    QPolygonF head;
    head << Px(to) << Px(base + n * (kArrowLengthMm * 0.3))
         << Px(base - n * (kArrowLengthMm * 0.3));
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawPolygon(head);
    p_.setBrush(Qt::NoBrush);
}

void PaperPainter::Circle(QPointF centre, double radiusMm, double widthMm, const QColor& colour,
                          Qt::PenStyle style) {
    p_.setPen(QPen(colour, widthMm * k_, style));
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(Px(centre), radiusMm * k_, radiusMm * k_);
}

void PaperPainter::Rectangle(const QRectF& r, double widthMm, const QColor& colour) {
    p_.setPen(QPen(colour, widthMm * k_));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRectF(Px(r.topLeft()), Px(r.bottomRight())));
}

void PaperPainter::Text(QPointF at, const QString& text, double heightMm, const QColor& colour,
                        Qt::Alignment align, bool italic) {
    const QFont f = Font(heightMm, italic);
    p_.setFont(f);
    p_.setPen(colour);
    const QFontMetricsF m(f, p_.device());
    const double w = m.horizontalAdvance(text);
    QPointF o = Px(at);
    if (align & Qt::AlignHCenter) o.rx() -= w / 2;
    if (align & Qt::AlignRight) o.rx() -= w;
    if (align & Qt::AlignVCenter) o.ry() += m.capHeight() / 2;
    if (align & Qt::AlignTop) o.ry() += m.capHeight();
    p_.drawText(o, text);
}

void PaperPainter::Label(QPointF at, const QString& letter, const QString& subscript,
                         double heightMm, const QColor& colour) {
    const QFont main = Font(heightMm, true);
    const QFont small = Font(heightMm * 0.65, true);
    const QFontMetricsF mm(main, p_.device()), ms(small, p_.device());
    const double w = mm.horizontalAdvance(letter) + ms.horizontalAdvance(subscript);
    const QPointF o = Px(at) + QPointF(-w / 2, mm.xHeight() / 2);
    p_.setPen(colour);
    p_.setFont(main);
    p_.drawText(o, letter);
    p_.setFont(small);
    p_.drawText(o + QPointF(mm.horizontalAdvance(letter), ms.capHeight() * 0.45), subscript);
}

void PaperPainter::Hinge(QPointF c) {
    p_.setPen(QPen(ink::kLink, 0.35 * k_));
    p_.setBrush(Qt::white);
    p_.drawEllipse(Px(c), kHingeRadiusMm * k_, kHingeRadiusMm * k_);
    p_.setBrush(Qt::NoBrush);
}

void PaperPainter::GroundHinge(QPointF c) {
    // Two legs down to a hatched base, then the hinge on top.
    const QPointF left = c + QPointF(-2.6, 4.0), right = c + QPointF(2.6, 4.0);
    Line(c, left, 0.35, ink::kLink);
    Line(c, right, 0.35, ink::kLink);
    Line(left + QPointF(-1.2, 0), right + QPointF(1.2, 0), 0.35, ink::kLink);
    for (double x = -3.6; x < 3.9; x += 1.2) {
        Line(c + QPointF(x, 4.0), c + QPointF(x - 1.1, 5.3), 0.2, ink::kLink);
    }
    Hinge(c);
}

void PaperPainter::SliderBlock(QPointF c) {
    p_.setPen(QPen(ink::kLink, 0.4 * k_));
    p_.setBrush(Qt::white);
    p_.drawRect(QRectF(Px(c + QPointF(-4, -2.5)), Px(c + QPointF(4, 2.5))));
    p_.setBrush(Qt::NoBrush);
    Hinge(c);
}

}  // namespace coursework
