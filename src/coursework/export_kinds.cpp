// The table of the export kinds.
#include "coursework/export_kinds.h"

namespace coursework {

const std::vector<ExportKindInfo>& ExportKinds() {
    static const std::vector<ExportKindInfo> kinds{
        {ExportKind::Csv, "--csv", "Таблица CSV…", "Ctrl+T", "Таблица положений в CSV",
         "CSV (*.csv)", "положения.csv", false},
        {ExportKind::RussianCsv, "--csv-ru", "CSV для Excel…", "Ctrl+E", "Таблица для Excel",
         "CSV (*.csv)", "положения-excel.csv", false},
        {ExportKind::Svg, "--svg", "Рисунок SVG…", "Ctrl+G", "Рисунок в SVG", "SVG (*.svg)",
         "рисунок.svg", true},
        {ExportKind::Png, "--png", "Рисунок PNG…", "Ctrl+N", "Рисунок в PNG", "PNG (*.png)",
         "рисунок.png", true},
        {ExportKind::Pdf, "--pdf", "Лист в PDF…", "Ctrl+P", "Лист в PDF", "PDF (*.pdf)",
         "лист.pdf", false},
    };
    return kinds;
}

const ExportKindInfo& ExportKindOf(ExportKind kind) {
    for (const ExportKindInfo& k : ExportKinds()) {
        if (k.kind == kind) return k;
    }
    return ExportKinds().front();
}

}  // namespace coursework
