// Reading the command line of mekvin-kinematics: numbers in C notation, whole arguments only.
#include "coursework/command_line.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "coursework/drawing_scales.h"
#include "coursework/export_kinds.h"
#include "coursework/link_points.h"

namespace coursework {

namespace {

bool ReadNumber(const std::string& text, double& value) {
    return ReadPlainNumber(text, value);
}

bool ReadInteger(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == ',') {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

std::string Quoted(const std::string& text) {
    return "«" + text + "»";
}

// The options of each mechanism that take a value, and the flags.
const std::set<std::string> kCommonValued{
    "--rpm",      "--positions", "--from",    "--plan-position", "--point",
    "--format",   "--scale",     "--measured", "--compare",      "--acceleration-positions",
    "--sheet-name", "--student", "--group",   "--variant",       "--teacher",
    "--department"};
const std::set<std::string> kFlags{"--clockwise", "--own-poles", "--chords"};

bool IsFileOption(const std::string& name) {
    for (const ExportKindInfo& k : ExportKinds()) {
        if (name == k.option) return true;
    }
    return false;
}
const std::set<std::string> kFourBarValued{"--crank", "--coupler", "--rocker", "--pivot",
                                           "--assembly"};
const std::set<std::string> kSliderValued{"--crank", "--rod", "--offset"};

}  // namespace

bool ReadPlainNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool WantsOutput(const CommandLine& cl) {
    return !cl.csvPath.empty() || !cl.russianCsvPath.empty() || !cl.pdfPath.empty() ||
           !cl.svgPath.empty() || !cl.pngPath.empty() || !cl.comparePath.empty();
}

const char* OptionOf(InputField field, MechanismKind kind) {
    switch (field) {
        case InputField::Crank:
            return "--crank";
        case InputField::Coupler:
            return kind == MechanismKind::FourBar ? "--coupler" : "--rod";
        case InputField::Rocker:
            return "--rocker";
        case InputField::Pivot:
            return "--pivot";
        case InputField::Offset:
            return "--offset";
        case InputField::Rpm:
            return "--rpm";
        case InputField::Positions:
            return "--positions";
        case InputField::StartAngle:
            return "--from";
        case InputField::Points:
            return "--point";
    }
    return "";
}

std::vector<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    std::vector<std::string> problems;
    out = CommandLine{};
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out.help = true;
            return problems;
        }
    }
    if (args.empty() || (args[0] != "four-bar" && args[0] != "slider-crank")) {
        problems.push_back("первым словом должен быть механизм: four-bar или slider-crank");
        return problems;
    }
    MechanismInput& in = out.input;
    const bool fourBar = args[0] == "four-bar";
    in.kind = fourBar ? MechanismKind::FourBar : MechanismKind::SliderCrank;
    in.offset = 0;
    const std::set<std::string>& own = fourBar ? kFourBarValued : kSliderValued;
    const std::set<std::string>& other = fourBar ? kSliderValued : kFourBarValued;
    std::map<std::string, std::string> values;
    std::vector<std::string> pointTexts;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (kFlags.count(name) && !inlineValue) {
            if (name == "--clockwise") in.clockwise = true;
            if (name == "--own-poles") out.sheet.commonVelocityPole = false;
            if (name == "--chords") out.sheet.chords = true;
            continue;
        }
        if (!own.count(name) && !kCommonValued.count(name) && !IsFileOption(name)) {
            problems.push_back(other.count(name) ? name + ": не для механизма " + args[0]
                                                 : "неизвестный параметр " + Quoted(args[i]));
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                problems.push_back(name + ": нет значения");
                continue;
            }
            value = args[++i];
        }
        if (name == "--point") {
            pointTexts.push_back(value);
        } else if (values.count(name)) {
            problems.push_back(name + ": указан дважды");
        } else {
            values[name] = value;
        }
    }

    // Lengths and other numbers; a missing required one is a problem of its own.
    auto number = [&](const std::string& name, double& target, bool required) {
        const auto it = values.find(name);
        if (it == values.end()) {
            if (required) problems.push_back(name + ": не указан");
            return;
        }
        if (!ReadNumber(it->second, target)) {
            problems.push_back(name + ": ожидается число, а не " + Quoted(it->second));
        }
    };
    number("--crank", in.crank, true);
    if (fourBar) {
        number("--coupler", in.coupler, true);
        number("--rocker", in.rocker, true);
        if (const auto it = values.find("--pivot"); it == values.end()) {
            problems.push_back("--pivot: не указан");
        } else {
            const std::vector<std::string> xy = SplitCommas(it->second);
            if (xy.size() != 2 || !ReadNumber(xy[0], in.pivotX) || !ReadNumber(xy[1], in.pivotY)) {
                problems.push_back("--pivot: ожидается X,Y, а не " + Quoted(it->second));
            }
        }
        if (const auto it = values.find("--assembly"); it != values.end()) {
            if (it->second == "left") {
                in.assembly = Assembly::Left;
            } else if (it->second == "right") {
                in.assembly = Assembly::Right;
            } else {
                problems.push_back("--assembly: ожидается left или right, а не " +
                                   Quoted(it->second));
            }
        }
    } else {
        number("--rod", in.coupler, true);
        number("--offset", in.offset, false);
    }
    number("--rpm", in.rpm, true);
    if (const auto it = values.find("--positions"); it != values.end()) {
        if (!ReadInteger(it->second, in.positions)) {
            problems.push_back("--positions: ожидается целое число, а не " + Quoted(it->second));
        }
    }
    if (const auto it = values.find("--from"); it != values.end()) {
        if (it->second == "far") {
            in.start = StartKind::FarExtreme;
        } else if (it->second == "near") {
            in.start = StartKind::NearExtreme;
        } else if (ReadNumber(it->second, in.startAngleDeg)) {
            in.start = StartKind::CrankAngle;
        } else {
            problems.push_back("--from: ожидается far, near или угол в градусах, а не " +
                               Quoted(it->second));
        }
    }
    SheetOptions& sheet = out.sheet;
    if (const auto it = values.find("--plan-position"); it != values.end()) {
        if (!ReadInteger(it->second, sheet.planPosition)) {
            problems.push_back("--plan-position: ожидается номер положения, а не " +
                               Quoted(it->second));
        }
    }
    const bool positionsValid = in.positions >= 2 && in.positions <= 360;
    const std::string range = "номер положения должен быть от 0 до " +
                              std::to_string(in.positions - 1);
    if (positionsValid && (sheet.planPosition < 0 || sheet.planPosition >= in.positions)) {
        problems.push_back("--plan-position: " + range);
    }
    if (const auto it = values.find("--acceleration-positions"); it != values.end()) {
        for (const std::string& text : SplitCommas(it->second)) {
            int k = 0;
            if (!ReadInteger(text, k)) {
                problems.push_back("--acceleration-positions: ожидаются номера K,K,..., а не " +
                                   Quoted(it->second));
                break;
            }
            if (positionsValid && (k < 0 || k >= in.positions)) {
                problems.push_back("--acceleration-positions: " + range);
                break;
            }
            sheet.accelerationPositions.push_back(k);
        }
    }
    if (const auto it = values.find("--format"); it != values.end()) {
        if (it->second == "a1" || it->second == "A1") {
            sheet.format = SheetFormat::A1;
        } else if (it->second == "a3" || it->second == "A3") {
            sheet.format = SheetFormat::A3;
        } else {
            problems.push_back("--format: ожидается a1 или a3, а не " + Quoted(it->second));
        }
    }
    if (const auto it = values.find("--scale"); it != values.end()) {
        const auto& series = StandardScales();
        for (size_t i = 0; i < series.size(); ++i) {
            if (series[i].Text() == it->second) sheet.scaleNumber = int(i) + 1;
        }
        if (sheet.scaleNumber == 0) {
            std::string names;
            for (const DrawingScale& d : series) names += (names.empty() ? "" : " ") + d.Text();
            problems.push_back("--scale: ожидается масштаб из ряда " + names + ", а не " +
                               Quoted(it->second));
        }
    }
    for (const TitleFieldInfo& t : TitleFieldInfos()) {
        if (const auto it = values.find(std::string("--") + t.key); it != values.end()) {
            sheet.title.*t.field = it->second;
        }
    }

    // Points of interest NAME,LINK,ALONG[,ASIDE] replace the default ones.
    in.points = pointTexts.empty() ? DefaultPoints(in.kind) : std::vector<LinkPoint>{};
    for (const std::string& text : pointTexts) {
        LinkPoint p;
        if (!LinkPointFromFields(SplitCommas(text), ReadNumber, p)) {
            problems.push_back("--point: ожидается ИМЯ,AB|BC,ДОЛЯ[,СМЕЩЕНИЕ], а не " +
                               Quoted(text));
        } else {
            in.points.push_back(p);
        }
    }

    const std::map<ExportKind, std::string*> paths{{ExportKind::Csv, &out.csvPath},
                                                   {ExportKind::RussianCsv, &out.russianCsvPath},
                                                   {ExportKind::Pdf, &out.pdfPath},
                                                   {ExportKind::Svg, &out.svgPath},
                                                   {ExportKind::Png, &out.pngPath}};
    std::map<std::string, std::string*> files{{"--measured", &out.measuredPath},
                                              {"--compare", &out.comparePath}};
    for (const ExportKindInfo& k : ExportKinds()) files[k.option] = paths.at(k.kind);
    std::map<std::string, std::string> optionOfPath;
    for (const auto& [name, target] : files) {
        if (const auto it = values.find(name); it != values.end()) {
            if (it->second.empty()) problems.push_back(name + ": пустое имя файла");
            *target = it->second;
            // Two outputs into one file would leave only one of them.
            const auto [seen, fresh] = optionOfPath.emplace(it->second, name);
            if (!fresh && !it->second.empty()) {
                problems.push_back(name + ": тот же файл, что и у " + seen->second);
            }
        }
    }
    // The comparison needs the student's values and is their only use.
    if (out.measuredPath.empty() != out.comparePath.empty()) {
        problems.push_back(out.comparePath.empty() ? "--measured: нужен и --compare FILE"
                                                   : "--compare: нужен и --measured FILE");
    }
    return problems;
}

std::string UsageText() {
    return R"(Использование:
  mekvin-kinematics                      окно программы
  mekvin-kinematics four-bar --crank L --coupler L --rocker L --pivot X,Y
                    [--assembly left|right] ПАРАМЕТРЫ
  mekvin-kinematics slider-crank --crank L --rod L [--offset E] ПАРАМЕТРЫ

Кинематический анализ шарнирного четырёхзвенника O-A-B-C или кривошипно-ползунного
механизма со своими размерами, без окна: расчёт пишется в файлы.

Механизм (длины в метрах):
  --crank L           кривошип OA
  --coupler L         шатун AB четырёхзвенника
  --rocker L          коромысло BC
  --pivot X,Y         опора коромысла C относительно O
  --assembly left|right  точка B слева или справа от прямой AC, если смотреть из A на C
                      (по умолчанию left)
  --rod L             шатун AB кривошипно-ползунного механизма
  --offset E          смещение e: направляющая ползуна y = -e (по умолчанию 0)

Параметры:
  --rpm N             частота вращения кривошипа, об/мин (обязательно)
  --clockwise         кривошип вращается по часовой стрелке (по умолчанию против)
  --positions N       число положений (по умолчанию 12)
  --from far|near|DEG положение 0: дальнее крайнее (по умолчанию), ближнее крайнее
                      или угол кривошипа в градусах
  --point ИМЯ,AB|BC,ДОЛЯ[,СМЕЩЕНИЕ]
                      точка на звене: доля длины от A (AB) или от C (BC) и смещение
                      влево в долях длины; по умолчанию S2 и S3 в серединах звеньев
  --plan-position K   положение, выделенное на плане положений и в итогах (по умолчанию 1)
  --acceleration-positions K,K...
                      положения планов ускорений (по умолчанию по одному в середине
                      рабочего и холостого хода)
  --own-poles         план скоростей каждого положения от своего полюса (по умолчанию общий)
  --chords            диаграммы скорости и ускорения ещё и методом хорд

Лист:
  --format a1|a3      формат листа (по умолчанию a3)
  --scale 1:N         масштаб плана положений из ряда стандарта (по умолчанию наименьший,
                      при котором план помещается)
  --sheet-name TEXT, --student TEXT, --group TEXT, --variant TEXT, --teacher TEXT,
  --department TEXT   графы основной надписи

Проверка своего чертежа:
  --measured FILE     свои значения: CSV с заголовком pos,quantity,value (величина — имя
                      столбца --csv, значение в единицах СИ)
  --compare FILE      сравнение: pos,quantity,student,exact,deviation_percent, где
                      deviation_percent = 100 × (student − exact) / |exact|

Файлы (нужен хотя бы один):
  --csv FILE          таблица положений: СИ, углы в градусах против часовой стрелки от оси x,
                      17 значащих цифр; столбцы четырёхзвенника
                      pos,phi1,phi2,phi3,omega2,omega3,eps2,eps3,xB,yB,vB,aB,
                      кривошипно-ползунного pos,phi1,phi2,omega2,eps2,sB,vB,aB
  --csv-ru FILE       та же таблица для русских электронных таблиц (;, десятичная запятая)
  --pdf FILE          лист в рамке с основной надписью: план положений, планы скоростей всех
                      положений, планы ускорений, диаграммы, итоги и таблица
  --svg FILE          тот же лист в SVG
  --png FILE          тот же лист в PNG

При ошибке в значениях ничего не записывается, код возврата 2.
Пример:
  mekvin-kinematics four-bar --crank 0.1 --coupler 0.4 --rocker 0.3 --pivot 0.5,0 \
      --rpm 60 --csv positions.csv --pdf sheet.pdf
)";
}

}  // namespace coursework
