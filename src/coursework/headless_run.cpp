// The headless run: every file is made in memory and prepared by the one writer first, and the
// targets are replaced only when all of them are ready, all or none.
#include "coursework/headless_run.h"

#include <cstring>
#include <functional>

#include "coursework/command_line.h"
#include "coursework/drawing_check.h"
#include "coursework/force_analysis.h"
#include "coursework/force_table.h"
#include "coursework/position_table.h"
#include "platform/file_access.h"

namespace coursework {

namespace {

constexpr const char* kProgram = "mekvin-kinematics: ";

// One requested output: its option, its file and what makes its bytes.
struct Output {
    const char* option;
    const std::string* path;
    std::function<std::string(const Analysis&)> make;
};

}  // namespace

int RunHeadless(const std::vector<std::string>& args, const SheetMakers& makers, std::ostream& out,
                std::ostream& err) {
    CommandLine cl;
    std::vector<std::string> problems = ParseCommandLine(args, cl);
    if (cl.help) {
        out << UsageText();
        return 0;
    }
    if (problems.empty() && !WantsOutput(cl)) {
        problems.push_back(
            "нужен хотя бы один файл: --csv, --csv-ru, --pdf, --svg, --png, --forces-csv или "
            "--forces-pdf");
    }
    if (!cl.forces.pdfPath.empty() && !makers.forcesPdf) {
        problems.push_back(cl.forces.pdfPath + ": этот вид файла недоступен");
    }
    const std::pair<const std::string*, const SheetMaker*> pictures[] = {
        {&cl.pdfPath, &makers.pdf}, {&cl.svgPath, &makers.svg}, {&cl.pngPath, &makers.png}};
    for (const auto& [path, maker] : pictures) {
        if (!path->empty() && !*maker) problems.push_back(*path + ": этот вид файла недоступен");
    }
    if (problems.empty()) {
        for (const InputProblem& p : CheckInput(cl.input)) {
            problems.push_back(std::string(OptionOf(p.field, cl.input.kind)) + ": " + p.message);
        }
        if (cl.forces.Wanted()) {
            for (const ForceProblem& p : CheckForceInput(cl.forces.input, cl.input)) {
                problems.push_back(std::string(ForceOptionOf(p.field)) + ": " + p.message);
            }
        }
    }
    std::string comparison;  // made once the measured values are read
    ForceAnalysis forces;    // made once the kinematics is
    // With the force input the first sheet is one of two.
    SheetOptions sheet = cl.sheet;
    if (cl.forces.Wanted()) sheet.sheets = 2;
    const Output requested[] = {
        {"--csv", &cl.csvPath, [](const Analysis& an) { return ProgramCsv(an); }},
        {"--csv-ru", &cl.russianCsvPath, [](const Analysis& an) { return RussianCsv(an); }},
        {"--compare", &cl.comparePath, [&](const Analysis&) { return comparison; }},
        {"--pdf", &cl.pdfPath, [&](const Analysis& an) { return makers.pdf(an, sheet); }},
        {"--svg", &cl.svgPath, [&](const Analysis& an) { return makers.svg(an, sheet); }},
        {"--png", &cl.pngPath, [&](const Analysis& an) { return makers.png(an, sheet); }},
        {"--forces-csv", &cl.forces.csvPath,
         [&](const Analysis& an) { return ForcesCsv(an, forces); }},
        {"--forces-pdf", &cl.forces.pdfPath,
         [&](const Analysis& an) { return makers.forcesPdf(an, forces, sheet); }}};
    std::vector<Output> outputs;
    for (const Output& o : requested) {
        if (!o.path->empty()) outputs.push_back(o);
    }
    // One file under two names (a link, another spelling) would keep only one output.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (problems.empty() && SameFileTarget(*outputs[i].path, *outputs[j].path)) {
                problems.push_back(std::string(outputs[i].option) + ": тот же файл, что и у " +
                                   outputs[j].option);
            }
        }
    }

    if (!problems.empty()) {
        for (const std::string& p : problems) err << kProgram << p << '\n';
        err << "Справка: mekvin-kinematics --help\n";
        return 2;
    }

    const Analysis an = Analyse(cl.input);
    if (!an.failure.empty()) {
        err << kProgram << an.failure << '\n';
        return 2;
    }
    if (!cl.comparePath.empty()) {
        std::string text, error;
        std::vector<MeasuredValue> measured;
        if (!ReadMeasuredFile(cl.measuredPath, text, error)) {
            err << kProgram << "--measured: не удалось прочитать " << cl.measuredPath << ": "
                << error << '\n';
            return 2;
        }
        const std::vector<std::string> wrong = ReadMeasuredCsv(text, an, measured);
        if (!wrong.empty()) {
            for (const std::string& p : wrong)
                err << kProgram << cl.measuredPath << ": " << p << '\n';
            return 2;
        }
        comparison = ComparisonCsv(Compare(an, measured));
    }
    if (cl.forces.Wanted()) {
        forces = AnalyseForces(an, cl.forces.input);
        if (!forces.failure.empty()) {
            err << kProgram << forces.failure << '\n';
            return 2;
        }
    }
    std::vector<FileReplacement> files(outputs.size());
    auto failed = [&](std::size_t i) {
        err << kProgram << "не удалось записать " << *outputs[i].path << ": "
            << std::strerror(files[i].Error()) << '\n';
        return 1;
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!files[i].Open(*outputs[i].path) || !files[i].Write(outputs[i].make(an)))
            return failed(i);
    }
    if (const int i = CommitAll(files); i >= 0) return failed(std::size_t(i));
    return 0;
}

}  // namespace coursework
