// The millimetre painter: every size is given on paper, so one drawing serves every device.
#include "coursework/paper_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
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
                        Qt::PenStyle style, Qt::PenCapStyle cap) {
    QPen pen(colour, widthMm * k_, style, cap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.drawLine(Px(a), Px(b));
    lines_.push_back({a, b, widthMm, colour});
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
    vectors_.push_back({from, to, colour});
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
    textBoxes_.push_back(TextBox(at, text, heightMm, align, italic));
}

QRectF PaperPainter::TextBox(QPointF at, const QString& text, double heightMm,
                             Qt::Alignment align, bool italic) const {
    // The cap height above the baseline and the descent below it, as the glyphs take them.
    const QFont f = Font(heightMm, italic);
    const QFontMetricsF m(f, p_.device());
    const double w = m.horizontalAdvance(text) / k_;
    const double cap = m.capHeight() / k_, descent = m.descent() / k_;
    QPointF o = at;
    if (align & Qt::AlignHCenter) o.rx() -= w / 2;
    if (align & Qt::AlignRight) o.rx() -= w;
    if (align & Qt::AlignVCenter) o.ry() += cap / 2;
    if (align & Qt::AlignTop) o.ry() += cap;
    return QRectF(o.x(), o.y() - cap, w, cap + descent);
}

double PaperPainter::TextWidthMm(const QString& text, double heightMm, bool italic) const {
    return QFontMetricsF(Font(heightMm, italic), p_.device()).horizontalAdvance(text) / k_;
}

QStringList PaperPainter::WrapText(const QString& text, double heightMm, double widthMm) const {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && TextWidthMm(tried, heightMm, false) > widthMm) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QRectF PaperPainter::LabelBox(QPointF at, const QString& letter, const QString& subscript,
                              double heightMm) const {
    const QFont main = Font(heightMm, true);
    const QFont small = Font(heightMm * 0.65, true);
    const QFontMetricsF mm(main, p_.device()), ms(small, p_.device());
    const double w = (mm.horizontalAdvance(letter) + ms.horizontalAdvance(subscript)) / k_;
    const double top = mm.capHeight() / k_ - mm.xHeight() / 2 / k_;
    const double bottom = mm.xHeight() / 2 / k_ + (subscript.isEmpty() ? mm.descent() / k_
                                                   : ms.capHeight() * 0.45 / k_ + ms.descent() / k_);
    return QRectF(at.x() - w / 2, at.y() - top, w, top + bottom);
}

QPointF PaperPainter::ClearPlace(QPointF anchor, QPointF preferred, QSizeF size,
                                 const QRectF& within) const {
    auto clear = [&](QPointF c) {
        const QRectF box(c - QPointF(size.width() / 2, size.height() / 2), size);
        if (!within.contains(box)) return false;
        const QRectF room = box.adjusted(-0.3, -0.3, 0.3, 0.3);
        for (const QRectF& t : textBoxes_) {
            if (room.intersects(t)) return false;
        }
        return true;
    };
    if (clear(preferred)) return preferred;
    // Rings around the anchor at growing distances, each walked from the preferred direction.
    const QPointF d = preferred - anchor;
    const double start = std::max(1.0, std::hypot(d.x(), d.y()));
    const double a0 = std::atan2(d.y(), d.x());
    for (double r = start; r < start + 30; r += 1.5) {
        const int steps = 16 + int(r * 2);
        for (int i = 0; i < steps; ++i) {
            const double turn = (i + 1) / 2 * (2 * M_PI / steps) * (i % 2 ? 1 : -1);
            const QPointF c = anchor + r * QPointF(std::cos(a0 + turn), std::sin(a0 + turn));
            if (clear(c)) return c;
        }
    }
    return preferred;
}

void PaperPainter::Leader(QPointF anchor, QPointF centre, QSizeF size, const QColor& colour) {
    // From the anchor to the nearest point of the label's box edge.
    const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    const QPointF end(std::clamp(anchor.x(), box.left(), box.right()),
                      std::clamp(anchor.y(), box.top(), box.bottom()));
    Line(anchor, end, 0.13, colour);
}

QPointF PaperPainter::PlaceText(QPointF anchor, QPointF preferred, const QString& text,
                                double heightMm, const QColor& colour, const QRectF& within,
                                double leaderFrom) {
    const QRectF box = TextBox(QPointF(0, 0), text, heightMm, Qt::AlignHCenter | Qt::AlignVCenter);
    // The centre of the box lies off the alignment point by this much.
    const QPointF shift = box.center();
    const QPointF c = ClearPlace(anchor, preferred + shift, box.size(), within);
    const QPointF d = c - anchor;
    if (std::hypot(d.x(), d.y()) > leaderFrom) Leader(anchor, c, box.size(), colour);
    Text(c - shift, text, heightMm, colour, Qt::AlignHCenter | Qt::AlignVCenter);
    return c;
}

QPointF PaperPainter::PlaceLabel(QPointF anchor, QPointF preferred, const QString& letter,
                                 const QString& subscript, double heightMm, const QColor& colour,
                                 const QRectF& within, double leaderFrom) {
    const QRectF box = LabelBox(QPointF(0, 0), letter, subscript, heightMm);
    const QPointF shift = box.center();
    const QPointF c = ClearPlace(anchor, preferred + shift, box.size(), within);
    const QPointF d = c - anchor;
    if (std::hypot(d.x(), d.y()) > leaderFrom) Leader(anchor, c, box.size(), colour);
    Label(c - shift, letter, subscript, heightMm, colour);
    return c;
}

QPointF PaperPainter::PlaceName(QPointF anchor, QPointF preferred, const QString& letter,
                                const QString& subscript, const QString& superscript,
                                double heightMm, const QColor& colour, const QRectF& within,
                                double leaderFrom) {
    if (superscript.isEmpty()) {
        return PlaceLabel(anchor, preferred, letter, subscript, heightMm, colour, within,
                          leaderFrom);
    }
    // The superscript starts where the label's box ends, its baseline at the letter's middle.
    const double small = heightMm * 0.6;
    const QRectF label = LabelBox(QPointF(0, 0), letter, subscript, heightMm);
    const QPointF supAt(label.right() + 0.05, -heightMm * 0.45);
    const QRectF sup = TextBox(supAt, superscript, small, Qt::AlignLeft | Qt::AlignBaseline, true);
    const QRectF both = label.united(sup);
    const QPointF shift = both.center();
    const QPointF c = ClearPlace(anchor, preferred + shift, both.size(), within);
    const QPointF d = c - anchor;
    if (std::hypot(d.x(), d.y()) > leaderFrom) Leader(anchor, c, both.size(), colour);
    Label(c - shift, letter, subscript, heightMm, colour);
    Text(c - shift + supAt, superscript, small, colour, Qt::AlignLeft | Qt::AlignBaseline, true);
    return c;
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
    textBoxes_.push_back(LabelBox(at, letter, subscript, heightMm));
}

std::vector<std::pair<int, int>> OverlappingBoxes(const std::vector<QRectF>& boxes) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < int(boxes.size()); ++i) {
        for (int j = i + 1; j < int(boxes.size()); ++j) {
            // Touching within a hundredth of a millimetre is no overlap.
            if (boxes[i].adjusted(0.01, 0.01, -0.01, -0.01).intersects(boxes[j])) {
                out.emplace_back(i, j);
            }
        }
    }
    return out;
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
