// The force analysis' options of the command line: masses, moments of inertia, the load and
// its stroke, gravity, and the forces' files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "coursework/force_input.h"
#include "coursework/link_points.h"

namespace coursework {

struct ForceOptions {
    ForceInput input;
    std::string csvPath;  // --forces-csv
    std::string pdfPath;  // --forces-pdf
    bool Wanted() const { return !csvPath.empty() || !pdfPath.empty(); }
};

// The options that take a value, and the flag.
const std::set<std::string>& ForceValuedOptions();
inline constexpr const char* kNoGravityOption = "--no-gravity";

// Reads the force options among the values of the command line with the command line's reader
// of numbers (the files' paths are read with the other files'); --masses and --inertia are required
// when a forces file is asked for. Problems name their option.
void ReadForceOptions(const std::map<std::string, std::string>& values, bool noGravity,
                      MechanismKind kind, const NumberReader& read, ForceOptions& out,
                      std::vector<std::string>& problems);

// The option that sets the value a problem of CheckForceInput is about.
const char* ForceOptionOf(ForceField field);

// The lines of --help about the force analysis.
const char* ForceUsageText();

}  // namespace coursework
