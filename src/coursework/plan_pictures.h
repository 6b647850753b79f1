// The plan of positions and the velocity and acceleration plans of one position, in the
// lessons' notation, each painted into an area of paper at a round scale it chooses and states.
#pragma once

#include <QRectF>

#include "coursework/linkage_analysis.h"
#include "coursework/paper_painter.h"

namespace coursework {

// The positions of the mechanism over one revolution at a fine step, from position 0 in the
// crank's direction, for trajectories and diagrams.
std::vector<PositionState> Revolution(const Analysis& analysis, int samples = 720);

// Maps a plan's frame (metres, m/s or m/s^2; y up) to paper (mm, y down) at the scale mu.
struct PlanFrame {
    QPointF origin;  // where (0, 0) goes
    double mu = 1;
    QPointF operator()(double x, double y) const { return origin + QPointF(x / mu, -y / mu); }
};

// The part of a picture's area where its points go: below the caption, inside a margin.
QRectF PlanDrawingArea(const QRectF& area, double marginMm);

// The frames of the three plans: the least round scale at which every point of the plan fits
// its drawing area, the points centred there.
// The plan of positions takes the least scale of the drawing standard's series that fits and is
// not below atLeast (m/mm).
PlanFrame PositionPlanFrame(const Analysis& analysis, const std::vector<PositionState>& revolution,
                            const QRectF& area, double atLeast = 0);
PlanFrame VelocityPlanFrame(const Analysis& analysis, int chosen, const QRectF& area);
PlanFrame AccelerationPlanFrame(const Analysis& analysis, int chosen, const QRectF& area);

// Each returns the scale it drew at: m/mm, (m/s)/mm, (m/s^2)/mm.
double PaintPositionPlan(PaperPainter& pp, const Analysis& analysis,
                         const std::vector<PositionState>& revolution, int chosen, QRectF area,
                         double atLeast = 0);
double PaintVelocityPlan(PaperPainter& pp, const Analysis& analysis, int chosen, QRectF area);
double PaintAccelerationPlan(PaperPainter& pp, const Analysis& analysis, int chosen, QRectF area);

// The velocity plans of every position in one picture: from one pole p (commonPole) or each
// from its own pole p with its number, in a grid; all at one round scale, returned.
PlanFrame VelocityPlansFrame(const Analysis& analysis, const QRectF& area);
double PaintVelocityPlans(PaperPainter& pp, const Analysis& analysis, bool commonPole, QRectF area);

// The acceleration plans of the given positions side by side (or one above the other where the
// area is taller than wide), each at its own round scale.
void PaintAccelerationPlans(PaperPainter& pp, const Analysis& analysis,
                            const std::vector<int>& positions, QRectF area);

// The name of a point of interest split into its letter and subscript (S2 -> s, 2), in lower
// case as the plans name their points.
void PlanName(const std::string& name, QString& letter, QString& subscript);

}  // namespace coursework
