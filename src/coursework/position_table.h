// The table of positions as CSV: the program-readable form and the form for Russian spreadsheets.
#pragma once

#include <string>

#include "coursework/linkage_analysis.h"

namespace coursework {

// One header row and one row per position, comma-separated, SI units, angles in degrees
// counterclockwise from the x axis, numbers with 17 significant digits. Four-bar columns:
// pos,phi1,phi2,phi3,omega2,omega3,eps2,eps3,xB,yB,vB,aB; slider-crank columns:
// pos,phi1,phi2,omega2,eps2,sB,vB,aB.
std::string ProgramCsv(const Analysis& analysis);

// The same numbers for Russian spreadsheets: UTF-8 with a byte order mark, semicolons, decimal
// commas, Russian headers with units, CRLF line ends.
std::string RussianCsv(const Analysis& analysis);

// A number with 17 significant digits (so that it reads back exactly), negative zero as 0.
std::string FormatExact(double value);

}  // namespace coursework
