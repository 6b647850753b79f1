// Reading the command line of mekvin-kinematics: numbers in C notation, whole arguments only.
#include "coursework/command_line.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace coursework {

namespace {

// A whole argument as a finite number with a decimal point.
bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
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
const std::set<std::string> kCommonValued{"--rpm",           "--positions", "--from", "--csv",
                                          "--csv-ru",        "--pdf",       "--svg",  "--png",
                                          "--plan-position", "--point"};
const std::set<std::string> kFourBarValued{"--crank", "--coupler", "--rocker", "--pivot",
                                           "--assembly"};
const std::set<std::string> kSliderValued{"--crank", "--rod", "--offset"};

}  // namespace

bool WantsOutput(const CommandLine& cl) {
    return !cl.csvPath.empty() || !cl.russianCsvPath.empty() || !cl.pdfPath.empty() ||
           !cl.svgPath.empty() || !cl.pngPath.empty() || cl.forces.Wanted();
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
    bool noGravity = false;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "--clockwise" && !inlineValue) {
            in.clockwise = true;
            continue;
        }
        if (name == kNoGravityOption && !inlineValue) {
            noGravity = true;
            continue;
        }
        if (!own.count(name) && !kCommonValued.count(name) && !ForceValuedOptions().count(name)) {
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
    if (const auto it = values.find("--plan-position"); it != values.end()) {
        if (!ReadInteger(it->second, out.planPosition)) {
            problems.push_back("--plan-position: ожидается номер положения, а не " +
                               Quoted(it->second));
        }
    }
    const bool positionsValid = in.positions >= 2 && in.positions <= 360;
    if (positionsValid && (out.planPosition < 0 || out.planPosition >= in.positions)) {
        problems.push_back("--plan-position: номер положения должен быть от 0 до " +
                           std::to_string(in.positions - 1));
    }

    // Points of interest NAME,LINK,ALONG[,ASIDE] replace the default ones.
    in.points = pointTexts.empty() ? DefaultPoints(in.kind) : std::vector<LinkPoint>{};
    for (const std::string& text : pointTexts) {
        const std::vector<std::string> parts = SplitCommas(text);
        LinkPoint p;
        bool ok = parts.size() == 3 || parts.size() == 4;
        if (ok) {
            p.name = parts[0];
            p.link = parts[1] == "AB" ? 2 : parts[1] == "BC" ? 3 : 0;
            ok = p.link != 0 && ReadNumber(parts[2], p.along) &&
                 (parts.size() == 3 || ReadNumber(parts[3], p.aside));
        }
        if (!ok) {
            problems.push_back("--point: ожидается ИМЯ,AB|BC,ДОЛЯ[,СМЕЩЕНИЕ], а не " +
                               Quoted(text));
        } else {
            in.points.push_back(p);
        }
    }

    std::map<std::string, std::string*> files{{"--csv", &out.csvPath},
                                              {"--csv-ru", &out.russianCsvPath},
                                              {"--pdf", &out.pdfPath},
                                              {"--svg", &out.svgPath},
                                              {"--png", &out.pngPath}};
    files.emplace("--forces-csv", &out.forces.csvPath);
    files.emplace("--forces-pdf", &out.forces.pdfPath);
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
    ReadForceOptions(values, noGravity, in.kind, ReadNumber, out.forces, problems);
    return problems;
}

std::string UsageText() {
    return std::string(R"(Использование:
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
  --plan-position K   положение, для которого строятся планы скоростей и ускорений
                      (по умолчанию 1)

Файлы (нужен хотя бы один):
  --csv FILE          таблица положений: СИ, углы в градусах против часовой стрелки от оси x,
                      17 значащих цифр; столбцы четырёхзвенника
                      pos,phi1,phi2,phi3,omega2,omega3,eps2,eps3,xB,yB,vB,aB,
                      кривошипно-ползунного pos,phi1,phi2,omega2,eps2,sB,vB,aB
  --csv-ru FILE       та же таблица для русских электронных таблиц (;, десятичная запятая)
  --pdf FILE          лист A3: план положений, планы скоростей и ускорений, диаграммы, итоги
  --svg FILE          тот же лист в SVG
  --png FILE          тот же лист в PNG
  --forces-csv FILE, --forces-pdf FILE  файлы силового анализа (см. ниже)

При ошибке в значениях ничего не записывается, код возврата 2.
Пример:
  mekvin-kinematics four-bar --crank 0.1 --coupler 0.4 --rocker 0.3 --pivot 0.5,0 \
      --rpm 60 --csv positions.csv --pdf sheet.pdf
)") + "\n" +
           ForceUsageText();
}

}  // namespace coursework
