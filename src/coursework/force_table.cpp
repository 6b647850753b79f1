// The forces CSV.
#include "coursework/force_table.h"

#include "coursework/position_table.h"

namespace coursework {

const std::vector<ForceColumn>& ForceColumns(MechanismKind kind) {
    using S = const ForceState&;
    static const ForceColumn phi1{"phi1", "φ1, °", [](S f) { return f.phi1; }};
    static const ForceColumn fi2x{"Fi2x", "Fи2x, Н", [](S f) { return f.Fi2.x; }};
    static const ForceColumn fi2y{"Fi2y", "Fи2y, Н", [](S f) { return f.Fi2.y; }};
    static const ForceColumn mi2{"Mi2", "Mи2, Н·м", [](S f) { return f.Mi2; }};
    static const ForceColumn r12x{"R12x", "R12x, Н", [](S f) { return f.R12.x; }};
    static const ForceColumn r12y{"R12y", "R12y, Н", [](S f) { return f.R12.y; }};
    static const ForceColumn r23x{"R23x", "R23x, Н", [](S f) { return f.R23.x; }};
    static const ForceColumn r23y{"R23y", "R23y, Н", [](S f) { return f.R23.y; }};
    static const ForceColumn r03y{"R03y", "R03y, Н", [](S f) { return f.R03.y; }};
    static const ForceColumn r01x{"R01x", "R01x, Н", [](S f) { return f.R01.x; }};
    static const ForceColumn r01y{"R01y", "R01y, Н", [](S f) { return f.R01.y; }};
    static const ForceColumn mbal{"Mbal", "Mур, Н·м", [](S f) { return f.Mbal; }};
    static const ForceColumn lever{"Mbal_lever", "Mур ж, Н·м", [](S f) { return f.MbalLever; }};
    static const std::vector<ForceColumn> fourBar{
        phi1,
        fi2x,
        fi2y,
        mi2,
        {"Fi3x", "Fи3x, Н", [](S f) { return f.Fi3.x; }},
        {"Fi3y", "Fи3y, Н", [](S f) { return f.Fi3.y; }},
        {"Mi3", "Mи3, Н·м", [](S f) { return f.Mi3; }},
        r12x,
        r12y,
        r23x,
        r23y,
        {"R03x", "R03x, Н", [](S f) { return f.R03.x; }},
        r03y,
        r01x,
        r01y,
        mbal,
        lever,
    };
    static const std::vector<ForceColumn> slider{
        phi1, fi2x, fi2y, mi2,   {"Fi3", "Fи3, Н", [](S f) { return f.Fi3.x; }},
        r12x, r12y, r23x, r23y,  r03y,
        r01x, r01y, mbal, lever,
    };
    return kind == MechanismKind::FourBar ? fourBar : slider;
}

std::string ForcesCsv(const Analysis& an, const ForceAnalysis& fa) {
    const auto& columns = ForceColumns(an.input.kind);
    std::string out = "pos";
    for (const ForceColumn& c : columns) {
        out += ',';
        out += c.name;
    }
    out += '\n';
    for (const ForceState& f : fa.positions) {
        out += std::to_string(f.index);
        for (const ForceColumn& c : columns) {
            out += ',';
            out += FormatExact(c.value(f));
        }
        out += '\n';
    }
    return out;
}

}  // namespace coursework
