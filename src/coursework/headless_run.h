// mekvin-kinematics without a window: reads the command line, checks, computes and writes the
// requested files, all or none.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "coursework/force_analysis.h"
#include "coursework/linkage_analysis.h"

namespace coursework {

// Makes the bytes of one picture file of the analysis with the plans of one position.
using SheetMaker = std::function<std::string(const Analysis&, int planPosition)>;

// Makes the PDF of the second sheet (the forces) with the plans of one position, A1 or A3.
using ForcesSheetMaker =
    std::function<std::string(const Analysis&, const ForceAnalysis&, int planPosition, bool a1)>;

struct SheetMakers {
    SheetMaker pdf, svg, png;
    ForcesSheetMaker forcesPdf;
};

// Runs the command line args (without the program's name). Returns the exit code: 0 done (or
// --help), 2 bad arguments or values (nothing written), 1 a file could not be written (nothing
// left behind). Messages go to err, --help to out.
int RunHeadless(const std::vector<std::string>& args, const SheetMakers& makers, std::ostream& out,
                std::ostream& err);

}  // namespace coursework
