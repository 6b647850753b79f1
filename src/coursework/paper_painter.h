// Drawing in millimetres of paper on any QPaintDevice (window, image, SVG, PDF): lines, vectors,
// labels with subscripts, hinges, supports and sliders, and the course's round scales.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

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
              Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::RoundCap);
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

    // The box (mm) that Text and Label would fill; the width of a text.
    QRectF TextBox(QPointF at, const QString& text, double heightMm,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignBaseline,
                   bool italic = false) const;
    QRectF LabelBox(QPointF at, const QString& letter, const QString& subscript,
                    double heightMm) const;
    double TextWidthMm(const QString& text, double heightMm, bool italic) const;
    // The words of text laid into lines no wider than widthMm (a longer word keeps a line).
    QStringList WrapText(const QString& text, double heightMm, double widthMm) const;

    // Labels that keep clear of every text painted so far: the first place around 'anchor',
    // going out from 'preferred' (the place wanted), where the label's box touches no other
    // text and stays inside 'within'; joined to the anchor by a thin leader line when it had to
    // go farther than 'leaderFrom' mm. Return where the label's centre went.
    QPointF PlaceText(QPointF anchor, QPointF preferred, const QString& text, double heightMm,
                      const QColor& colour, const QRectF& within, double leaderFrom = 4.5);
    QPointF PlaceLabel(QPointF anchor, QPointF preferred, const QString& letter,
                       const QString& subscript, double heightMm, const QColor& colour,
                       const QRectF& within, double leaderFrom = 4.5);
    // A vector's name placed the same way: the letter, its subscript and a superscript (n, τ)
    // at its top right, kept clear as one box.
    QPointF PlaceName(QPointF anchor, QPointF preferred, const QString& letter,
                      const QString& subscript, const QString& superscript, double heightMm,
                      const QColor& colour, const QRectF& within, double leaderFrom = 4.5);

    // The boxes of every text and label painted, mm, for the layout check.
    const std::vector<QRectF>& TextBoxes() const { return textBoxes_; }
    // Every vector painted, mm, in order, for the checks of the plans.
    struct PaintedVector {
        QPointF from, to;
        QColor colour;
    };
    const std::vector<PaintedVector>& Vectors() const { return vectors_; }
    // Every straight line painted (vectors' shafts included), mm, with its width.
    struct PaintedLine {
        QPointF a, b;
        double widthMm;
        QColor colour;
    };
    const std::vector<PaintedLine>& Lines() const { return lines_; }

    // The glyphs of the mechanism.
    void Hinge(QPointF centre);
    void GroundHinge(QPointF centre);
    void SliderBlock(QPointF centre);

private:
    QPointF Px(QPointF mm) const { return mm * k_; }
    QFont Font(double heightMm, bool italic) const;

    // The centre nearest to preferred, going out in rings around it, whose box of the given
    // size is clear; preferred itself when none within reach is.
    QPointF ClearPlace(QPointF anchor, QPointF preferred, QSizeF size, const QRectF& within) const;
    void Leader(QPointF anchor, QPointF centre, QSizeF size, const QColor& colour);

    QPainter& p_;
    double k_;
    std::vector<QRectF> textBoxes_;
    std::vector<PaintedVector> vectors_;
    std::vector<PaintedLine> lines_;
};

// The pairs of boxes that overlap (more than touch), by their indices: the layout check.
std::vector<std::pair<int, int>> OverlappingBoxes(const std::vector<QRectF>& boxes);

}  // namespace coursework
