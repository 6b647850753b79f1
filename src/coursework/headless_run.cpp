// The headless run: every file is made in memory and written beside its target first, and the
// targets are replaced only when all of them have been written.
#include "coursework/headless_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "coursework/command_line.h"
#include "coursework/drawing_check.h"
#include "coursework/position_table.h"

namespace coursework {

namespace {

constexpr const char* kProgram = "mekvin-kinematics: ";

struct PendingFile {
    std::string path;
    std::string bytes;
    std::string temporary;
};

bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    f.close();
    return f.good();
}

void RemoveTemporaries(const std::vector<PendingFile>& files) {
    for (const PendingFile& f : files) {
        if (!f.temporary.empty()) std::remove(f.temporary.c_str());
    }
}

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
        problems.push_back("нужен хотя бы один файл: --csv, --csv-ru, --pdf, --svg или --png");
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
    std::vector<PendingFile> files;
    if (!cl.csvPath.empty()) files.push_back({cl.csvPath, ProgramCsv(an), {}});
    if (!cl.russianCsvPath.empty()) files.push_back({cl.russianCsvPath, RussianCsv(an), {}});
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
            for (const std::string& p : wrong) err << kProgram << cl.measuredPath << ": " << p << '\n';
            return 2;
        }
        files.push_back({cl.comparePath, ComparisonCsv(Compare(an, measured)), {}});
    }
    if (!cl.pdfPath.empty()) files.push_back({cl.pdfPath, makers.pdf(an, cl.sheet), {}});
    if (!cl.svgPath.empty()) files.push_back({cl.svgPath, makers.svg(an, cl.sheet), {}});
    if (!cl.pngPath.empty()) files.push_back({cl.pngPath, makers.png(an, cl.sheet), {}});

    for (PendingFile& f : files) {
        const std::string temporary = f.path + ".part";
        if (!WriteWhole(temporary, f.bytes)) {
            err << kProgram << "не удалось записать " << f.path << ": " << std::strerror(errno)
                << '\n';
            std::remove(temporary.c_str());
            RemoveTemporaries(files);
            return 1;
        }
        f.temporary = temporary;
    }
    for (PendingFile& f : files) {
        std::error_code ec;
        std::filesystem::rename(f.temporary, f.path, ec);
        if (ec) {
            err << kProgram << "не удалось записать " << f.path << ": " << ec.message() << '\n';
            RemoveTemporaries(files);
            return 1;
        }
        f.temporary.clear();
    }
    return 0;
}

}  // namespace coursework
