// The columns of the table of positions, each once: its program-readable name, its Russian
// heading with the unit, and the value it takes from a position. The CSV files, the window's
// table and the check of the student's drawing all read this table.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_analysis.h"

namespace coursework {

struct PositionColumn {
    const char* name;     // program-readable, e.g. "omega2"
    const char* russian;  // heading with the unit, e.g. "ω2, рад/с"
    double (*value)(const PositionState&);
};

// The heading of the first column, the position's number, in the two forms.
inline constexpr const char* kPositionColumnName = "pos";
inline constexpr const char* kPositionColumnRussian = "№";

// The columns after the position's number. Four-bar: phi1,phi2,phi3,omega2,omega3,eps2,eps3,
// xB,yB,vB,aB; slider-crank: phi1,phi2,omega2,eps2,sB,vB,aB.
const std::vector<PositionColumn>& PositionColumns(MechanismKind kind);

// The column of that program-readable name, nullptr when the mechanism has none.
const PositionColumn* FindPositionColumn(MechanismKind kind, const std::string& name);

}  // namespace coursework
