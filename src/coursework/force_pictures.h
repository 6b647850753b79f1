// The pictures of the force analysis: the plans of forces of the group 2-3 and of the crank,
// Zhukovsky's lever of one position, the diagram of the balancing moment over a revolution and
// the table of forces, each painted into an area of paper at a round scale it states.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "coursework/force_analysis.h"
#include "coursework/paper_painter.h"

namespace coursework {

// One vector of a plan of forces: its name as the course writes it (R with 12 and τ: the
// tangential component of R12) and the force.
struct PlanVector {
    QString letter, subscript, superscript;
    Vec2 force;
};

// The group's polygon in the order it is drawn, head to tail, closing where it starts: the
// components across the links, the known forces of link 2 then of link 3, the components along
// the links last. Zero forces (no gravity, no load on the return stroke) are left out.
std::vector<PlanVector> GroupPolygon(const Analysis& analysis, const ForceState& f);
// The crank's: R21 at A and R01 at O.
std::vector<PlanVector> CrankPolygon(const ForceState& f);

// Each returns μF, N/mm.
double PaintGroupForcePlan(PaperPainter& pp, const Analysis& analysis, const ForceState& f,
                           QRectF area);
double PaintCrankForcePlan(PaperPainter& pp, const ForceState& f, QRectF area);

// The velocity plan turned by 90° with the forces at their points and the arms of their lines
// about the pole; returns the plan's scale, (m/s)/mm.
double PaintLever(PaperPainter& pp, const Analysis& analysis, const ForceState& f, QRectF area);

// M_ур against the crank angle over one revolution from position 0; returns its scale, N·m/mm.
double PaintBalancingDiagram(PaperPainter& pp, const Analysis& analysis, const ForceInput& forces,
                             const std::vector<PositionState>& revolution, QRectF area);

// The table of forces of every position, as many rows as fit the area.
void PaintForceTable(PaperPainter& pp, const Analysis& analysis, const ForceAnalysis& forces,
                     QRectF area);

// The lines of the chosen position's balancing moment both ways and their difference.
QStringList BalanceLines(const Analysis& analysis, const ForceState& f);

}  // namespace coursework
