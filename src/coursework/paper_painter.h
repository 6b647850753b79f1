// Drawing in millimetres of paper on any QPaintDevice (window, image, SVG, PDF): lines, vectors,
// labels with subscripts, hinges, supports and sliders, and the course's round scales.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace coursework {

// The course's colours: the crank pin's vectors red, B's dark red, relative velocity olive, the
// normal components green (about A) and purple (about C), the points of interest navy.
namespace ink {
inline const QColor kLink{0, 0, 0};
inline const QColor kThin{128, 128, 128};
inline const QColor kA{255, 0, 0};
inline const QColor kB{128, 0, 0};
inline const QColor kRelative{128, 128, 0};
inline const QColor kNormalA{0, 128, 0};
inline const QColor kNormalC{128, 0, 128};
inline const QColor kPoint{0, 0, 128};
inline const QColor kTrajectory{0, 128, 128};
}  // namespace ink

// The smallest value of the series 1, 2, 2.5, 4, 5 x 10^n that is not below x (x > 0).
double RoundScaleUp(double x);

// A number for the drawings: up to 4 significant digits, no exponent, a decimal comma.
QString PaperNumber(double value, int digits = 4);

class PaperPainter {
public:
    // Millimetres map to the device's pixels by its logical resolution.
    explicit PaperPainter(QPainter& painter);

    QPainter& Painter() { return p_; }
    double PixelsPerMm() const { return k_; }

    void Line(QPointF a, QPointF b, double widthMm, const QColor& colour,
              Qt::PenStyle style = Qt::SolidLine);
    void Polyline(const QList<QPointF>& points, double widthMm, const QColor& colour,
                  Qt::PenStyle style = Qt::SolidLine);
    // A vector with its arrow head at 'to' (none when shorter than the head).
    void Vector(QPointF from, QPointF to, double widthMm, const QColor& colour);
    void Circle(QPointF centre, double radiusMm, double widthMm, const QColor& colour,
                Qt::PenStyle style = Qt::SolidLine);
    void Rectangle(const QRectF& rectMm, double widthMm, const QColor& colour);

    // Text of the given cap height in mm; align places the text's box against the point.
    void Text(QPointF at, const QString& text, double heightMm, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignBaseline, bool italic = false);
    // An italic letter with a subscript, as the plans' points are named (p, a, s with 2 ...),
    // centred on 'at'.
    void Label(QPointF at, const QString& letter, const QString& subscript, double heightMm,
               const QColor& colour);

    // The glyphs of the mechanism.
    void Hinge(QPointF centre);
    void GroundHinge(QPointF centre);
    void SliderBlock(QPointF centre);

private:
    QPointF Px(QPointF mm) const { return mm * k_; }
    QFont Font(double heightMm, bool italic) const;

    QPainter& p_;
    double k_;
};

}  // namespace coursework
