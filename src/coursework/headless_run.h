// mekvin-kinematics without a window: reads the command line, checks, computes and writes the
// requested files, all or none.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "coursework/linkage_analysis.h"
#include "coursework/sheet_options.h"

namespace coursework {

// Makes the bytes of one picture file of the analysis: the sheet of the options.
using SheetMaker = std::function<std::string(const Analysis&, const SheetOptions&)>;

struct SheetMakers {
    SheetMaker pdf, svg, png;
};

// Runs the command line args (without the program's name). Returns the exit code: 0 done (or
// --help), 2 bad arguments or values (nothing written), 1 a file could not be written (nothing
// left behind). Messages go to err, --help to out.
int RunHeadless(const std::vector<std::string>& args, const SheetMakers& makers, std::ostream& out,
                std::ostream& err);

}  // namespace coursework
