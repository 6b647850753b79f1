// The table of forces: one column list per mechanism, used by the forces CSV and the window.
#pragma once

#include <string>
#include <vector>

#include "coursework/force_analysis.h"

namespace coursework {

struct ForceColumn {
    const char* name;     // the CSV's header
    const char* russian;  // the window's header, with the unit
    double (*value)(const ForceState&);
};

// After "pos": four-bar phi1,Fi2x,Fi2y,Mi2,Fi3x,Fi3y,Mi3,R12x,R12y,R23x,R23y,R03x,R03y,R01x,R01y,
// Mbal,Mbal_lever; slider-crank phi1,Fi2x,Fi2y,Mi2,Fi3,R12x,R12y,R23x,R23y,R03y,R01x,R01y,Mbal,
// Mbal_lever.
const std::vector<ForceColumn>& ForceColumns(MechanismKind kind);

// One header row and one row per position, comma-separated, SI units, 17 significant digits.
std::string ForcesCsv(const Analysis& analysis, const ForceAnalysis& forces);

}  // namespace coursework
