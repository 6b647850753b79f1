// Reading the force options: numbers as the rest of the command line reads them, a list of two
// or one by the mechanism.
#include "coursework/force_command_line.h"

namespace coursework {

namespace {

// "A,B" into the given targets, exactly as many numbers as targets.
bool ReadList(const std::string& text, const NumberReader& read,
              const std::vector<double*>& targets) {
    size_t start = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i + 1 == targets.size();
        if (last != (comma == std::string::npos)) return false;
        const std::string part = text.substr(start, last ? std::string::npos : comma - start);
        if (!read(part, *targets[i])) return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

const std::set<std::string>& ForceValuedOptions() {
    static const std::set<std::string> options{"--masses",  "--inertia",    "--load",
                                               "--working", "--forces-csv", "--forces-pdf"};
    return options;
}

void ReadForceOptions(const std::map<std::string, std::string>& values, bool noGravity,
                      MechanismKind kind, const NumberReader& read, ForceOptions& out,
                      std::vector<std::string>& problems) {
    const bool fourBar = kind == MechanismKind::FourBar;
    ForceInput& f = out.input;
    f.gravity = !noGravity;
    f.load = 0;
    const auto quoted = [](const std::string& t) { return "«" + t + "»"; };
    const auto list = [&](const char* name, const std::vector<double*>& targets,
                          const char* syntax) {
        const auto it = values.find(name);
        if (it == values.end()) {
            if (out.Wanted()) problems.push_back(std::string(name) + ": не указан");
        } else if (!ReadList(it->second, read, targets)) {
            problems.push_back(std::string(name) + ": ожидается " + syntax + ", а не " +
                               quoted(it->second));
        }
    };
    list("--masses", {&f.m2, &f.m3}, "M2,M3");
    if (fourBar) {
        list("--inertia", {&f.J2, &f.J3}, "J2,J3");
    } else {
        list("--inertia", {&f.J2}, "J2");
    }
    if (const auto it = values.find("--load"); it != values.end() && !read(it->second, f.load)) {
        problems.push_back("--load: ожидается число, а не " + quoted(it->second));
    }
    if (const auto it = values.find("--working"); it != values.end()) {
        if (it->second == "far-near") {
            f.working = WorkingStroke::FarToNear;
        } else if (it->second == "near-far") {
            f.working = WorkingStroke::NearToFar;
        } else {
            problems.push_back("--working: ожидается far-near или near-far, а не " +
                               quoted(it->second));
        }
    }
}

const char* ForceOptionOf(ForceField field) {
    switch (field) {
        case ForceField::Mass2:
        case ForceField::Mass3:
            return "--masses";
        case ForceField::Inertia2:
        case ForceField::Inertia3:
            return "--inertia";
        case ForceField::Load:
            return "--load";
        case ForceField::Centres:
            return "--point";
    }
    return "";
}

const char* ForceUsageText() {
    return R"(Силовой анализ (центры масс: точки S2 на AB и S3 на BC, у ползуна B):
  --masses M2,M3      массы шатуна и коромысла (ползуна), кг
  --inertia J2,J3     моменты инерции шатуна и коромысла относительно центров масс, кг·м²;
                      у кривошипно-ползунного механизма только --inertia J2
  --load VALUE        сила полезного сопротивления на ползуне, Н, или момент на коромысле,
                      Н·м; действует против движения на рабочем ходе (по умолчанию 0)
  --working far-near|near-far
                      рабочий ход: от дальнего крайнего положения к ближнему (по умолчанию)
                      или обратно
  --no-gravity        без сил тяжести (по умолчанию g = 9,81 м/с² вниз)
  --forces-csv FILE   таблица сил: СИ, 17 значащих цифр; столбцы четырёхзвенника
                      pos,phi1,Fi2x,Fi2y,Mi2,Fi3x,Fi3y,Mi3,R12x,R12y,R23x,R23y,R03x,R03y,
                      R01x,R01y,Mbal,Mbal_lever, кривошипно-ползунного
                      pos,phi1,Fi2x,Fi2y,Mi2,Fi3,R12x,R12y,R23x,R23y,R03y,R01x,R01y,Mbal,
                      Mbal_lever
  --forces-pdf FILE   второй лист: планы сил, рычаг Жуковского, диаграмма Mур, таблица
                      в формате --format, для положения --plan-position
)";
}

}  // namespace coursework
