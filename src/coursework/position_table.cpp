// The table of positions as CSV text in the two forms.
#include "coursework/position_table.h"

#include <charconv>
#include <vector>

namespace coursework {

namespace {

struct Column {
    const char* name;
    const char* russian;
    double (*value)(const PositionState&);
};

const std::vector<Column>& Columns(MechanismKind kind) {
    static const std::vector<Column> fourBar{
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
    static const std::vector<Column> slider{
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

std::string Table(const Analysis& an, bool russian) {
    const char sep = russian ? ';' : ',';
    const char* const eol = russian ? "\r\n" : "\n";
    std::string out = russian ? "\xEF\xBB\xBF№" : "pos";
    const auto& columns = Columns(an.input.kind);
    for (const Column& c : columns) {
        out += sep;
        out += russian ? c.russian : c.name;
    }
    out += eol;
    for (const PositionState& s : an.positions) {
        out += std::to_string(s.index);
        for (const Column& c : columns) {
            std::string number = FormatExact(c.value(s));
            if (russian) {
                for (char& ch : number) {
                    if (ch == '.') ch = ',';
                }
            }
            out += sep;
            out += number;
        }
        out += eol;
    }
    return out;
}

}  // namespace

std::string FormatExact(double value) {
    if (value == 0) value = 0;  // no "-0"
    // to_chars, unlike printf, ignores the locale that a Qt application takes from the system.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return std::string(text, end.ptr);
}

std::string ProgramCsv(const Analysis& analysis) {
    return Table(analysis, false);
}

std::string RussianCsv(const Analysis& analysis) {
    return Table(analysis, true);
}

}  // namespace coursework
