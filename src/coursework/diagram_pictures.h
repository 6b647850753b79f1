// The kinematic diagrams of the output link against the crank angle over one revolution.
#pragma once

#include <QRectF>
#include <QString>

#include "coursework/linkage_analysis.h"
#include "coursework/paper_painter.h"

namespace coursework {

enum class DiagramKind { Displacement, Velocity, Acceleration };

// The output's value in a position: the slider's displacement from position 0 (m), velocity
// and acceleration; or the rocker's turn from position 0 (degrees), omega3 and eps3.
double OutputValue(const Analysis& analysis, const PositionState& s, DiagramKind kind);

// The diagram's title, quantity and unit, e.g. "Перемещение ползуна", "s", "м".
struct DiagramNames {
    QString title, symbol, unit;
};
DiagramNames NamesOf(MechanismKind mechanism, DiagramKind kind);

// The velocity or acceleration diagram as the chord method gives it: the velocity from the
// chords of the displacement's ordinates at the positions, the acceleration from the chords of
// those velocities; each value at the angle (degrees from position 0) where it belongs, with
// the exact value there, and the largest deviation, also in per cent of the exact curve's
// largest magnitude.
struct ChordDiagram {
    std::vector<double> angle, value, exact;
    double largestDeviation = 0;  // signed: chord - exact
    double largestAt = 0;         // angle, degrees from position 0
    double largestPercent = 0;
};
ChordDiagram ChordsOf(const Analysis& analysis, DiagramKind kind);

// Paints the diagram into the area; returns its value scale (units per mm). The crank angle's
// scale (degrees per mm) goes to angleScale. With chords, the chord method's curve (velocity
// and acceleration) is drawn beside the exact one with its largest deviation.
double PaintDiagram(PaperPainter& pp, const Analysis& analysis,
                    const std::vector<PositionState>& revolution, DiagramKind kind, QRectF area,
                    double& angleScale, bool chords = false);

}  // namespace coursework
