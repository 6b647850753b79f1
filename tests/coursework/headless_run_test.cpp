// Tests of mekvin-kinematics without a window: the CSV forms, the refused command lines and
// values, all-or-nothing writing, and the executable's exit codes.
#include "coursework/headless_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <sstream>

#include "coursework/linkage_analysis.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// A fresh folder per test.
class HeadlessTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mekvin-kinematics-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    int Run(const Args& args) {
        out_.str("");
        err_.str("");
        coursework::SheetMakers makers;
        makers.pdf = [](const coursework::Analysis&, const coursework::SheetOptions&) {
            return std::string("%PDF-test");
        };
        return coursework::RunHeadless(args, makers, out_, err_);
    }

    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Rows of a CSV text split at sep, the line ends removed.
    static std::vector<std::vector<std::string>> Split(const std::string& text, char sep) {
        std::vector<std::vector<std::string>> rows;
        std::stringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> cells(1);
            for (char ch : line) {
                if (ch == sep) {
                    cells.emplace_back();
                } else {
                    cells.back() += ch;
                }
            }
            rows.push_back(cells);
        }
        return rows;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

const Args kFourBar{"four-bar", "--crank", "0.1",   "--coupler", "0.4", "--rocker",
                    "0.3",      "--pivot", "0.5,0", "--rpm",     "60"};
const Args kSlider{"slider-crank", "--crank", "0.1",   "--rod", "0.4",
                   "--offset",     "0",       "--rpm", "60"};

Args With(Args base, const Args& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The program-readable table: the header, one row per position, every number read back to the
// bit of the analysis' own value.
TEST_F(HeadlessTest, ProgramCsvHoldsTheAnalysisExactly) {
    struct Case {
        Args args;
        const char* header;
        coursework::MechanismInput input;
    };
    coursework::MechanismInput fourBar;
    fourBar.clockwise = true;
    fourBar.positions = 36;
    fourBar.points = coursework::DefaultPoints(fourBar.kind);
    coursework::MechanismInput slider;
    slider.kind = coursework::MechanismKind::SliderCrank;
    slider.offset = 0.02;
    slider.start = coursework::StartKind::NearExtreme;
    slider.points = coursework::DefaultPoints(slider.kind);
    const Case cases[] = {
        {With(kFourBar, {"--clockwise", "--positions", "36"}),
         "pos,phi1,phi2,phi3,omega2,omega3,eps2,eps3,xB,yB,vB,aB", fourBar},
        {{"slider-crank", "--crank", "0.1", "--rod=0.4", "--offset", "0.02", "--rpm", "60",
          "--from", "near"},
         "pos,phi1,phi2,omega2,eps2,sB,vB,aB",
         slider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(Run(With(c.args, {"--csv", Path("t.csv")})), 0) << err_.str();
        EXPECT_EQ(err_.str(), "");
        const auto rows = Split(Read(Path("t.csv")), ',');
        const coursework::Analysis an = coursework::Analyse(c.input);
        ASSERT_EQ(rows.size(), an.positions.size() + 1);
        std::string header;
        for (const auto& cell : rows[0]) header += (header.empty() ? "" : ",") + cell;
        EXPECT_EQ(header, c.header);
        const bool fb = c.input.kind == coursework::MechanismKind::FourBar;
        for (size_t k = 0; k < an.positions.size(); ++k) {
            const coursework::PositionState& s = an.positions[k];
            const std::vector<double> want =
                fb ? std::vector<double>{(double)k, s.phi1, s.phi2, s.phi3, s.omega2, s.omega3,
                                         s.eps2,    s.eps3, s.B.x,  s.B.y,  s.vB,     s.aB}
                   : std::vector<double>{(double)k, s.phi1, s.phi2, s.omega2,
                                         s.eps2,    s.sB,   s.vB,   s.aB};
            ASSERT_EQ(rows[k + 1].size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(std::strtod(rows[k + 1][i].c_str(), nullptr), want[i])
                    << "row " << k << " column " << i << ": " << rows[k + 1][i];
            }
        }
    }
}

// Figures worked out by hand. Four-bar 0.1, 0.4, 0.3, C (0.5, 0): at the far extreme OB = 0.5 =
// OC, so cos(phi1) = (0.25 + 0.25 - 0.09) / 0.5 = 0.82, xB = 0.41; B stands still, so the coupler
// turns about B: omega2 = -OA omega1 / AB = -pi / 2. Slider-crank 0.1, 0.4, e = 0 at 60 rpm: at
// the far extreme sB = 0.5, aB = -OA omega1^2 (1 + OA / AB) = -0.125 (2 pi)^2.
TEST_F(HeadlessTest, FarExtremeRowsMatchHandCalculation) {
    ASSERT_EQ(Run(With(kFourBar, {"--csv", Path("f.csv")})), 0) << err_.str();
    auto row = Split(Read(Path("f.csv")), ',')[1];
    EXPECT_NEAR(std::strtod(row[1].c_str(), nullptr), std::acos(0.82) * 180 / std::numbers::pi,
                1e-12);
    EXPECT_NEAR(std::strtod(row[4].c_str(), nullptr), -std::numbers::pi / 2, 1e-14);
    EXPECT_NEAR(std::strtod(row[5].c_str(), nullptr), 0, 1e-14);
    EXPECT_NEAR(std::strtod(row[8].c_str(), nullptr), 0.41, 1e-15);
    EXPECT_NEAR(std::strtod(row[10].c_str(), nullptr), 0, 1e-14);

    ASSERT_EQ(Run(With(kSlider, {"--csv", Path("s.csv")})), 0) << err_.str();
    row = Split(Read(Path("s.csv")), ',')[1];
    EXPECT_EQ(row[1], "0");
    EXPECT_NEAR(std::strtod(row[5].c_str(), nullptr), 0.5, 1e-15);
    EXPECT_NEAR(std::strtod(row[6].c_str(), nullptr), 0, 1e-14);
    const double w = 2 * std::numbers::pi;
    EXPECT_NEAR(std::strtod(row[7].c_str(), nullptr), -0.125 * w * w, 1e-13);
}

// The spreadsheet form: byte order mark, semicolons, decimal commas, the same numbers.
TEST_F(HeadlessTest, RussianCsvHoldsTheSameNumbers) {
    ASSERT_EQ(Run(With(kFourBar, {"--csv", Path("p.csv"), "--csv-ru", Path("r.csv")})), 0);
    const std::string russian = Read(Path("r.csv"));
    ASSERT_EQ(russian.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = Split(russian.substr(3), ';');
    const auto program = Split(Read(Path("p.csv")), ',');
    EXPECT_EQ(russian.substr(3, russian.find("\r\n") - 3),
              "№;φ1, °;φ2, °;φ3, °;ω2, рад/с;ω3, рад/с;ε2, рад/с²;ε3, рад/с²;xB, м;yB, м;vB, м/с;"
              "aB, м/с²");
    ASSERT_EQ(Run(With(kSlider, {"--csv-ru", Path("s.csv")})), 0);
    const std::string slider = Read(Path("s.csv"));
    EXPECT_EQ(slider.substr(0, slider.find("\r\n")),
              "\xEF\xBB\xBF№;φ1, °;φ2, °;ω2, рад/с;ε2, рад/с²;sB, м;vB, м/с;aB, м/с²");
    ASSERT_EQ(rows.size(), program.size());
    for (size_t k = 1; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), program[k].size());
        for (size_t i = 0; i < rows[k].size(); ++i) {
            std::string cell = rows[k][i];
            EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
            for (char& ch : cell) {
                if (ch == ',') ch = '.';
            }
            EXPECT_EQ(cell, program[k][i]);
        }
    }
    EXPECT_NE(russian.find("\r\n"), std::string::npos);
}

// Refused command lines: exit 2, a message naming the option, no file, an old file untouched.
TEST_F(HeadlessTest, RefusesBadValuesWritingNothing) {
    struct Case {
        Args args;
        const char* message;
    };
    const Case cases[] = {
        {{"--crank", "0.1"}, "первым словом должен быть механизм: four-bar или slider-crank"},
        {{"five-bar", "--crank", "0.1"}, "первым словом должен быть механизм"},
        {With(kFourBar, {"--rpm", "60"}), "--rpm: указан дважды"},
        {{"four-bar", "--crank", "0.1", "--coupler", "0.4", "--pivot", "0.5,0", "--rpm", "6"},
         "--rocker: не указан"},
        {{"four-bar", "--crank", "abc", "--coupler", "0.4", "--rocker", "0.3", "--pivot", "0.5,0",
          "--rpm", "6"},
         "--crank: ожидается число, а не «abc»"},
        {{"four-bar", "--crank", "0,1", "--coupler", "0.4", "--rocker", "0.3", "--pivot", "0.5,0",
          "--rpm", "6"},
         "--crank: ожидается число, а не «0,1»"},
        {{"four-bar", "--crank", "0.1", "--coupler", "0.4", "--rocker", "0.3", "--pivot", "0.5",
          "--rpm", "6"},
         "--pivot: ожидается X,Y, а не «0.5»"},
        {{"four-bar", "--crank", "0.1", "--coupler", "0.2", "--rocker", "0.3", "--pivot", "0.5,0",
          "--rpm", "6"},
         "--crank: Кривошип не делает полного оборота: нужно OA + OC < AB + BC"},
        {{"four-bar", "--crank", "-0.1", "--coupler", "0.4", "--rocker", "0.3", "--pivot", "0.5,0",
          "--rpm", "6"},
         "--crank: Длина должна быть больше нуля"},
        {With(kFourBar, {"--assembly", "up"}), "--assembly: ожидается left или right, а не «up»"},
        {With(kFourBar, {"--rod", "0.4"}), "--rod: не для механизма four-bar"},
        {With(kFourBar, {"--speed", "3"}), "неизвестный параметр «--speed»"},
        {With(kFourBar, {"--from", "middle"}), "--from: ожидается far, near или угол"},
        {With(kFourBar, {"--positions", "12.5"}), "--positions: ожидается целое число"},
        {With(kFourBar, {"--positions", "400"}), "--positions: Число положений должно быть целым"},
        {With(kFourBar, {"--plan-position", "12"}), "--plan-position: номер положения должен быть"},
        {With(kFourBar, {"--positions", "360", "--plan-position", "360"}),
         "--plan-position: номер положения должен быть от 0 до 359"},
        {With(kFourBar, {"--positions", "361"}), "--positions: Число положений должно быть целым"},
        {With(kFourBar, {"--acceleration-positions", "3,12"}),
         "--acceleration-positions: номер положения должен быть от 0 до 11"},
        {With(kFourBar, {"--acceleration-positions", "3;4"}), "--acceleration-positions: ожидаются"},
        {With(kFourBar, {"--format", "a4"}), "--format: ожидается a1 или a3, а не «a4»"},
        {With(kFourBar, {"--scale", "1:3"}), "--scale: ожидается масштаб из ряда"},
        {With(kFourBar, {"--point", ",AB,0.5"}), "--point: У точки должно быть имя"},
        {{"four-bar", "--crank", "0.1", "--coupler", "0.4", "--rocker", "0.3", "--pivot", "0.5,0"},
         "--rpm: не указан"},
        {With(kFourBar, {"--compare", "c.csv"}), "--compare: нужен и --measured FILE"},
        {With(kFourBar, {"--svg="}), "--svg: пустое имя файла"},
        {With(kFourBar, {"--point", "K,CD,0.5"}), "--point: ожидается ИМЯ,AB|BC,ДОЛЯ"},
        {{"slider-crank", "--crank", "0.1", "--rod", "0.12", "--offset", "-0.03", "--rpm", "6"},
         "--rod: Шатун AB должен быть длиннее OA + |e| = 0,13"},
        {With(kSlider, {"--point", "S3,BC,0.5"}), "--point: Точка S3: у кривошипно-ползунного"},
        {With(kSlider, {"--rpm", "0"}), "--rpm: указан дважды"},
        {{"slider-crank", "--crank", "0.1", "--rod", "0.4", "--rpm", "-5"},
         "--rpm: Частота вращения должна быть больше нуля"},
        {{"four-bar", "--crank", "1e155", "--coupler", "4e155", "--rocker", "3e155", "--pivot",
          "5e155,0", "--rpm", "6"},
         "--crank: Длина должна быть от 1e-9 до 1e9 м"},
        {{"slider-crank", "--crank", "0.1", "--rod", "0.4", "--rpm", "1e160"},
         "--rpm: Частота вращения должна быть от 1e-6 до 1e6 об/мин"},
        {With(kSlider, {"--csv"}), "--csv: нет значения"},
        {With(kSlider, {"--svg", "dup.svg", "--png", "dup.svg"}),
         "--svg: тот же файл, что и у --png"},
        {With(kSlider, {"--svg", "x.svg"}), "x.svg: этот вид файла недоступен"},
    };
    const std::string old = Path("old.csv");
    for (const Case& c : cases) {
        std::ofstream(old) << "old";
        // The files right after the first word, so that a case may end in an option.
        Args args{c.args[0], "--csv", Path("new.csv"), "--csv-ru", old, "--pdf", Path("new.pdf")};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        SCOPED_TRACE(args[0] + " ... " + c.message);
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.str().find(std::string("mekvin-kinematics: ") + c.message),
                  std::string::npos)
            << err_.str();
        EXPECT_FALSE(fs::exists(Path("new.csv")));
        EXPECT_FALSE(fs::exists(Path("new.pdf")));
        EXPECT_EQ(Read(old), "old");
        EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "old.csv");
    }
    // A command line without a file to write.
    EXPECT_EQ(Run(kSlider), 2);
    EXPECT_NE(err_.str().find("нужен хотя бы один файл"), std::string::npos);
}

// What the refusals must not catch: the largest number of positions, a leading plus sign, a
// steep rod that only warns (a slider-crank whose rod is barely longer than OA + e).
TEST_F(HeadlessTest, AcceptsTheEdgesOfWhatIsAllowed) {
    const Args cases[] = {
        With(kFourBar, {"--positions", "360", "--plan-position", "359"}),
        {"four-bar", "--crank", "+0.1", "--coupler", "+0.4", "--rocker", "0.3", "--pivot",
         "+0.5,+0", "--rpm", "+60"},
        {"slider-crank", "--crank", "0.1", "--rod", "0.1301", "--offset", "0.03", "--rpm", "60"},
        With(kFourBar, {"--acceleration-positions", "0,11", "--format", "A1", "--scale", "1:2,5"}),
    };
    for (const Args& a : cases) {
        SCOPED_TRACE(a[2] + " " + a[a.size() - 1]);
        EXPECT_EQ(Run(With(a, {"--csv", Path("ok.csv")})), 0) << err_.str();
        EXPECT_TRUE(fs::exists(Path("ok.csv")));
        fs::remove(Path("ok.csv"));
    }
}

// A file that cannot be written leaves none of the others behind.
TEST_F(HeadlessTest, WritesAllOrNothing) {
    const Args args = With(kFourBar, {"--csv", Path("a.csv"), "--pdf", Path("no/such/b.pdf")});
    EXPECT_EQ(Run(args), 1);
    EXPECT_NE(err_.str().find("не удалось записать"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir_));
}

// --measured and --compare: the rows in the input's order with the deviation worked out here
// from the program-readable table; a wrong line refuses everything and names its line.
TEST_F(HeadlessTest, ComparesTheStudentsValues) {
    const Args mechanism{"slider-crank", "--crank", "0.1", "--rod", "0.35", "--rpm", "120"};
    Args table = mechanism;
    table.insert(table.end(), {"--csv", Path("t.csv")});
    ASSERT_EQ(Run(table), 0);
    const auto rows = Split(Read(Path("t.csv")), ',');
    // Columns pos,phi1,phi2,omega2,eps2,sB,vB,aB: vB of position 4 and aB of position 2.
    const double vB4 = std::stod(rows[5][6]), aB2 = std::stod(rows[3][7]);
    {
        std::ofstream(Path("m.csv")) << "pos,quantity,value\n4,vB," << vB4 * 1.051 << "\n2,aB,"
                                     << aB2 << "\n";
    }
    Args compare = mechanism;
    compare.insert(compare.end(), {"--measured", Path("m.csv"), "--compare", Path("c.csv")});
    ASSERT_EQ(Run(compare), 0) << err_.str();
    const auto out = Split(Read(Path("c.csv")), ',');
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (std::vector<std::string>{"pos", "quantity", "student", "exact",
                                                "deviation_percent"}));
    EXPECT_EQ(out[1][0], "4");
    EXPECT_EQ(out[1][1], "vB");
    EXPECT_EQ(std::stod(out[1][3]), vB4);
    EXPECT_NEAR(std::stod(out[1][4]), 100 * (std::stod(out[1][2]) - vB4) / std::fabs(vB4), 1e-9);
    EXPECT_NEAR(std::stod(out[1][4]), vB4 > 0 ? 5.1 : -5.1, 1e-4);
    EXPECT_EQ(out[2][1], "aB");

    std::filesystem::remove(Path("c.csv"));
    {
        std::ofstream(Path("bad.csv")) << "pos,quantity,value\n1,vB,1\n3,omega3,1\n";
    }
    Args bad = mechanism;
    bad.insert(bad.end(), {"--measured", Path("bad.csv"), "--compare", Path("c.csv"), "--csv",
                           Path("other.csv")});
    EXPECT_EQ(Run(bad), 2);
    EXPECT_NE(err_.str().find("строка 3: неизвестная величина «omega3»"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(std::filesystem::exists(Path("c.csv")));
    EXPECT_FALSE(std::filesystem::exists(Path("other.csv")));
    // Each of the pair needs the other.
    Args alone = mechanism;
    alone.insert(alone.end(), {"--measured", Path("m.csv"), "--csv", Path("other.csv")});
    EXPECT_EQ(Run(alone), 2);
    EXPECT_NE(err_.str().find("--measured: нужен и --compare FILE"), std::string::npos);
}

TEST_F(HeadlessTest, HelpShowsTheCommandLine) {
    EXPECT_EQ(Run({"four-bar", "--help"}), 0);
    EXPECT_NE(out_.str().find("--pivot X,Y"), std::string::npos);
    EXPECT_NE(out_.str().find("pos,phi1,phi2,omega2,eps2,sB,vB,aB"), std::string::npos);
    EXPECT_EQ(err_.str(), "");
}

// The installed executable: its exit codes and its files.
TEST_F(HeadlessTest, ExecutableExitCodes) {
    const std::string exe = MEKVIN_KINEMATICS_EXE;
    auto run = [&](const std::string& tail) {
        const int status = std::system((exe + " " + tail + " 2>" + Path("err.txt")).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(
        run("slider-crank --crank 0.1 --rod 0.4 --rpm 60 --positions 36 --csv " + Path("ok.csv")),
        0);
    EXPECT_EQ(Split(Read(Path("ok.csv")), ',').size(), 37u);
    EXPECT_EQ(run("four-bar --crank 0.1 --coupler 0.4 --rocker 0.3 --pivot 0.5,0 --rpm 60 --pdf " +
                  Path("s.pdf") + " --svg " + Path("s.svg") + " --png " + Path("s.png")),
              0);
    EXPECT_EQ(Read(Path("s.pdf")).substr(0, 5), "%PDF-");
    EXPECT_NE(Read(Path("s.svg")).find("<svg width=\"420mm\""), std::string::npos);
    EXPECT_EQ(Read(Path("s.png")).substr(1, 3), "PNG");
    EXPECT_EQ(run("slider-crank --crank 0.1 --rod 0.1 --rpm 60 --csv " + Path("bad.csv")), 2);
    EXPECT_FALSE(fs::exists(Path("bad.csv")));
    EXPECT_NE(Read(Path("err.txt")).find("--rod: Шатун AB должен быть длиннее"), std::string::npos);
    EXPECT_EQ(run("--help >" + Path("help.txt")), 0);
    EXPECT_NE(Read(Path("help.txt")).find("Использование"), std::string::npos);
}

}  // namespace
