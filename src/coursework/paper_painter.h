// Drawing in millimetres of paper on any QPaintDevice (window, image, SVG, PDF): lines, vectors,
// labels with subscripts, hinges, supports and sliders, and the course's round scales.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

#include "drawing/colour_roles.h"

namespace coursework {

// The course's colour roles as the pictures paint them.
inline QColor RoleColour(const colour_role::Role& role) {
    return QColor(role.red, role.green, role.blue);
}
namespace ink {
inline const QColor kLink = RoleColour(colour_role::kLink);
inline const QColor kThin = RoleColour(colour_role::kThin);
inline const QColor kA = RoleColour(colour_role::kA);
inline const QColor kB = RoleColour(colour_role::kB);
inline const QColor kRelative = RoleColour(colour_role::kRelative);
inline const QColor kNormalA = RoleColour(colour_role::kNormalA);
inline const QColor kNormalC = RoleColour(colour_role::kNormalC);
inline const QColor kPoint = RoleColour(colour_role::kPoint);
inline const QColor kTrajectory = RoleColour(colour_role::kTrajectory);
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
