// The table of the columns of positions.
#include "coursework/position_columns.h"

namespace coursework {

const std::vector<PositionColumn>& PositionColumns(MechanismKind kind) {
    static const std::vector<PositionColumn> fourBar{
        {"phi1", "φ1, °", [](const PositionState& s) { return s.phi1; }},
        {"phi2", "φ2, °", [](const PositionState& s) { return s.phi2; }},
        {"phi3", "φ3, °", [](const PositionState& s) { return s.phi3; }},
        {"omega2", "ω2, рад/с", [](const PositionState& s) { return s.omega2; }},
        {"omega3", "ω3, рад/с", [](const PositionState& s) { return s.omega3; }},
        {"eps2", "ε2, рад/с²", [](const PositionState& s) { return s.eps2; }},
        {"eps3", "ε3, рад/с²", [](const PositionState& s) { return s.eps3; }},
        {"xB", "xB, м", [](const PositionState& s) { return s.B.x; }},
        {"yB", "yB, м", [](const PositionState& s) { return s.B.y; }},
        {"vB", "vB, м/с", [](const PositionState& s) { return s.vB; }},
        {"aB", "aB, м/с²", [](const PositionState& s) { return s.aB; }},
    };
    static const std::vector<PositionColumn> slider{
        {"phi1", "φ1, °", [](const PositionState& s) { return s.phi1; }},
        {"phi2", "φ2, °", [](const PositionState& s) { return s.phi2; }},
        {"omega2", "ω2, рад/с", [](const PositionState& s) { return s.omega2; }},
        {"eps2", "ε2, рад/с²", [](const PositionState& s) { return s.eps2; }},
        {"sB", "sB, м", [](const PositionState& s) { return s.sB; }},
        {"vB", "vB, м/с", [](const PositionState& s) { return s.vB; }},
        {"aB", "aB, м/с²", [](const PositionState& s) { return s.aB; }},
    };
    return kind == MechanismKind::FourBar ? fourBar : slider;
}

const PositionColumn* FindPositionColumn(MechanismKind kind, const std::string& name) {
    for (const PositionColumn& c : PositionColumns(kind)) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

}  // namespace coursework
