// The command line of mekvin-kinematics without a window: the mechanism, its motion and the
// files to write.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_input.h"
#include "coursework/sheet_options.h"

namespace coursework {

struct CommandLine {
    MechanismInput input;
    bool help = false;
    std::string csvPath;         // program-readable table
    std::string russianCsvPath;  // table for Russian spreadsheets
    std::string pdfPath;         // the sheet
    std::string svgPath;         // the same sheet as SVG
    std::string pngPath;         // the same sheet as PNG
    std::string measuredPath;    // the student's values, "pos,quantity,value"
    std::string comparePath;     // their comparison with the exact values
    SheetOptions sheet;          // format, plans, diagrams and title block of the sheet
};

// A whole text as a finite number in C notation (a leading plus allowed).
bool ReadPlainNumber(const std::string& text, double& value);

// Reads the arguments after the program's name. Returns the problems found, in Russian, each
// naming its option; empty when the command line is complete. The mechanism's values are only
// read here, CheckInput judges them.
std::vector<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);

// True when the command line asks for at least one file.
bool WantsOutput(const CommandLine& cl);

// The option that sets the value a problem of CheckInput is about.
const char* OptionOf(InputField field, MechanismKind kind);

// The text of --help.
std::string UsageText();

}  // namespace coursework
