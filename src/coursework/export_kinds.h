// The kinds of file the companion writes, each once: its command-line option, and the window's
// button, shortcut, dialog title, filter and suggested file name.
#pragma once

#include <vector>

namespace coursework {

enum class ExportKind { Csv, RussianCsv, Svg, Png, Pdf };

struct ExportKindInfo {
    ExportKind kind;
    const char* option;       // "--csv"
    const char* button;       // "Таблица CSV…"
    const char* shortcut;     // "Ctrl+T"
    const char* dialogTitle;  // "Таблица положений в CSV"
    const char* filter;       // "CSV (*.csv)"
    const char* fileName;     // "положения.csv"
    bool ofShownPicture;      // the window writes the picture on show (not the table or sheet)
};

// In the order of the window's buttons.
const std::vector<ExportKindInfo>& ExportKinds();
const ExportKindInfo& ExportKindOf(ExportKind kind);

}  // namespace coursework
