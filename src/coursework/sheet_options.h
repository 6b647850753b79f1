// What a sheet of the course project holds beyond the analysis: its format, the positions of its
// plans, the diagrams' construction and the fields of its title block.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_analysis.h"

namespace coursework {

// The drawing standard's formats, landscape: A1 841 x 594 mm, A3 420 x 297 mm.
enum class SheetFormat { A1, A3 };

// The title block's fields as the student fills them.
struct TitleFields {
    std::string sheetName = "Кинематический анализ рычажного механизма";
    std::string student;
    std::string group;
    std::string variant;
    std::string teacher;
    std::string department;
};

struct SheetOptions {
    SheetFormat format = SheetFormat::A3;
    int planPosition = 1;  // drawn bold on the plan of positions, its figures in the summary
    std::vector<int> accelerationPositions;  // empty: DefaultAccelerationPositions
    bool commonVelocityPole = true;          // every position's velocity plan from one pole
    bool chords = false;                     // the diagrams by the chord method beside the exact
    int scaleNumber = 0;  // the mechanism's scale by its place in the standard's series, 0 auto
    TitleFields title;
    int sheets = 1;  // the project's sheets in the title block: 2 with the force sheet
};

// The title block's fields, each once: its key (the command line's option without "--" and
// the key of the stored fields) and the window's label.
struct TitleFieldInfo {
    const char* key;
    const char* label;
    std::string TitleFields::*field;
};
const std::vector<TitleFieldInfo>& TitleFieldInfos();

// The options the window keeps between runs (the title block's fields, the format and the
// scale) as "key=value" lines, and read back from them; unknown keys and lines are skipped.
std::string StoredSheetText(const SheetOptions& options);
void ReadStoredSheetText(const std::string& text, SheetOptions& options);

// The working stroke is the slower one, during the larger turn of the crank (the far-to-near
// turn when both are equal); the return stroke the other.
bool WorkingStrokeIsFarToNear(const ExtremeFigures& f);

// One position inside each stroke, the working stroke's first: the nearest to its middle.
std::vector<int> DefaultAccelerationPositions(const Analysis& analysis);

// The acceleration plans' positions of the options: their own, or the defaults.
std::vector<int> AccelerationPositionsOf(const Analysis& analysis, const SheetOptions& options);

}  // namespace coursework
