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

#include "coursework/force_oracle.h"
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
        makers.forcesPdf = [](const coursework::Analysis&, const coursework::ForceAnalysis&,
                              const coursework::SheetOptions& options) {
            return std::string(options.format == coursework::SheetFormat::A1 ? "%PDF-A1"
                                                                             : "%PDF-A3");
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

    // The program-readable table in `file`, put in `rows`: the header `header`, then a row per
    // position of `an`.
    static void ReadTable(const std::string& file, const coursework::Analysis& an,
                          const char* header, std::vector<std::vector<std::string>>* rows) {
        *rows = Split(Read(file), ',');
        ASSERT_EQ(rows->size(), an.positions.size() + 1);
        std::string joined;
        for (const auto& cell : (*rows)[0]) joined += (joined.empty() ? "" : ",") + cell;
        EXPECT_EQ(joined, header);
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
        const coursework::Analysis an = coursework::Analyse(c.input);
        std::vector<std::vector<std::string>> rows;
        ASSERT_NO_FATAL_FAILURE(ReadTable(Path("t.csv"), an, c.header, &rows));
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
        {With(kFourBar, {"--acceleration-positions", "3;4"}),
         "--acceleration-positions: ожидаются"},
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

// One file named twice, under another spelling, through a link or a hard link: refused before
// anything is written, with both options named.
TEST_F(HeadlessTest, RefusesOneFileUnderTwoNames) {
    fs::create_directories(dir_ / "sub");
    std::ofstream(Path("old.csv")) << "old";
    fs::create_symlink("old.csv", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "old.csv", dir_ / "sub" / "hard.csv");
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"new.csv", "./new.csv"},
                 {"new.csv", "sub/../new.csv"},
                 {"old.csv", "link.csv"},
                 {"old.csv", "sub/hard.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(Run(With(kFourBar, {"--csv", Path(c.first), "--pdf", Path("sheet.pdf"),
                                      "--csv-ru", Path(c.second)})),
                  2);
        EXPECT_NE(err_.str().find("mekvin-kinematics: --csv-ru: тот же файл, что и у --csv"),
                  std::string::npos)
            << err_.str();
        EXPECT_EQ(Read(Path("old.csv")), "old");
        EXPECT_FALSE(fs::exists(Path("new.csv")));
        EXPECT_FALSE(fs::exists(Path("sheet.pdf")));
    }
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
        std::ofstream(Path("m.csv"))
            << "pos,quantity,value\n4,vB," << vB4 * 1.051 << "\n2,aB," << aB2 << "\n";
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
    { std::ofstream(Path("bad.csv")) << "pos,quantity,value\n1,vB,1\n3,omega3,1\n"; }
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
    // The first sheet is one of one alone, one of two beside the force sheet.
    auto sheetText = [&](const std::string& pdf) {
        if (std::system(("pdftotext " + pdf + " " + pdf + ".txt").c_str()) != 0) return std::string();
        return Read(pdf + ".txt");
    };
    EXPECT_NE(sheetText(Path("s.pdf")).find("Листов 1"), std::string::npos);
    const std::string fourBar = "four-bar --crank 0.1 --coupler 0.4 --rocker 0.3 --pivot 0.5,0 "
                                "--rpm 60 --masses 2,3 --inertia 0.03,0.02 --load 40 ";
    ASSERT_EQ(run(fourBar + "--pdf " + Path("1.pdf") + " --forces-pdf " + Path("2.pdf")), 0);
    const std::string first = sheetText(Path("1.pdf")), second = sheetText(Path("2.pdf"));
    EXPECT_NE(first.find("Листов 2"), std::string::npos);
    EXPECT_EQ(first.find("Листов 1"), std::string::npos);
    EXPECT_NE(second.find("Листов 2"), std::string::npos);
    EXPECT_EQ(run("slider-crank --crank 0.1 --rod 0.1 --rpm 60 --csv " + Path("bad.csv")), 2);
    EXPECT_FALSE(fs::exists(Path("bad.csv")));
    EXPECT_NE(Read(Path("err.txt")).find("--rod: Шатун AB должен быть длиннее"), std::string::npos);
    EXPECT_EQ(run("--help >" + Path("help.txt")), 0);
    EXPECT_NE(Read(Path("help.txt")).find("Использование"), std::string::npos);
}

// ---- The force analysis ----

const Args kForces{"--masses", "2,3", "--inertia", "0.03,0.02", "--load", "40"};
const Args kSliderForces{"--masses", "2,3", "--inertia", "0.03", "--load", "400"};

// The forces CSV: its header, a row per position in the positions' order, and every number
// that of the Newton-Euler system of the links; without gravity the inertia stays and the
// reactions change; the sheet's format.
TEST_F(HeadlessTest, ForcesCsvHoldsTheLinksEquilibrium) {
    struct Case {
        Args args;
        const char* header;
        coursework::MechanismInput input;
        coursework::ForceInput forces;
    };
    coursework::MechanismInput fourBar;
    fourBar.positions = 36;
    fourBar.points = coursework::DefaultPoints(fourBar.kind);
    coursework::ForceInput fourBarForces;
    fourBarForces.load = 40;
    fourBarForces.working = coursework::WorkingStroke::NearToFar;
    coursework::MechanismInput slider;
    slider.kind = coursework::MechanismKind::SliderCrank;
    slider.coupler = 0.4;
    slider.offset = 0;
    slider.clockwise = true;
    slider.points = coursework::DefaultPoints(slider.kind);
    coursework::ForceInput sliderForces;
    sliderForces.load = 400;
    sliderForces.gravity = false;
    const Case cases[] = {
        {With(With(kFourBar, kForces), {"--positions", "36", "--working", "near-far"}),
         "pos,phi1,Fi2x,Fi2y,Mi2,Fi3x,Fi3y,Mi3,R12x,R12y,R23x,R23y,R03x,R03y,R01x,R01y,Mbal,"
         "Mbal_lever",
         fourBar, fourBarForces},
        {With(With(kSlider, kSliderForces), {"--clockwise", "--no-gravity"}),
         "pos,phi1,Fi2x,Fi2y,Mi2,Fi3,R12x,R12y,R23x,R23y,R03y,R01x,R01y,Mbal,Mbal_lever", slider,
         sliderForces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(Run(With(c.args, {"--csv", Path("p.csv"), "--forces-csv", Path("f.csv")})), 0)
            << err_.str();
        const auto positions = Split(Read(Path("p.csv")), ',');
        const coursework::Analysis an = coursework::Analyse(c.input);
        std::vector<std::vector<std::string>> rows;
        ASSERT_NO_FATAL_FAILURE(ReadTable(Path("f.csv"), an, c.header, &rows));
        const bool fb = c.input.kind == coursework::MechanismKind::FourBar;
        for (size_t k = 0; k < an.positions.size(); ++k) {
            const oracle::Forces o = oracle::Solve(an, c.forces, an.positions[k], 0, 1);
            const std::vector<double> want =
                fb ? std::vector<double>{(double)k, an.positions[k].phi1,
                                         o.Fi2x,    o.Fi2y,
                                         o.Mi2,     o.Fi3x,
                                         o.Fi3y,    o.Mi3,
                                         o.R12x,    o.R12y,
                                         o.R23x,    o.R23y,
                                         o.R03x,    o.R03y,
                                         o.R01x,    o.R01y,
                                         o.Mbal,    o.Mbal}
                   : std::vector<double>{(double)k, an.positions[k].phi1,
                                         o.Fi2x,    o.Fi2y,
                                         o.Mi2,     o.Fi3x,
                                         o.R12x,    o.R12y,
                                         o.R23x,    o.R23y,
                                         o.R03y,    o.R01x,
                                         o.R01y,    o.Mbal,
                                         o.Mbal};
            ASSERT_EQ(rows[k + 1].size(), want.size());
            // The position's number and angle as in the positions' CSV.
            EXPECT_EQ(rows[k + 1][0], positions[k + 1][0]);
            EXPECT_EQ(rows[k + 1][1], positions[k + 1][1]);
            double scale = 0;
            for (const double v : want) scale = std::max(scale, std::fabs(v));
            for (size_t i = 2; i < want.size(); ++i) {
                EXPECT_NEAR(std::strtod(rows[k + 1][i].c_str(), nullptr), want[i], 1e-9 * scale)
                    << "row " << k << " column " << rows[0][i];
            }
        }
    }
    // Gravity off: the same inertia forces, other reactions.
    ASSERT_EQ(Run(With(With(kFourBar, kForces), {"--forces-csv", Path("g.csv")})), 0);
    ASSERT_EQ(Run(With(With(kFourBar, kForces), {"--no-gravity", "--forces-csv", Path("n.csv")})),
              0);
    const auto g = Split(Read(Path("g.csv")), ','), n = Split(Read(Path("n.csv")), ',');
    EXPECT_EQ(g[3][2], n[3][2]);
    EXPECT_NE(g[3][9], n[3][9]);
    // The second sheet's format.
    ASSERT_EQ(Run(With(With(kFourBar, kForces), {"--forces-pdf", Path("a3.pdf")})), 0);
    EXPECT_EQ(Read(Path("a3.pdf")), "%PDF-A3");
    ASSERT_EQ(Run(With(With(kFourBar, kForces),
                       {"--forces-pdf", Path("a1.pdf"), "--format", "a1"})),
              0);
    EXPECT_EQ(Read(Path("a1.pdf")), "%PDF-A1");
}

// Refused force options and values: exit 2, the option named, no file written.
TEST_F(HeadlessTest, RefusesBadForceValuesWritingNothing) {
    struct Case {
        Args args;
        const char* message;
    };
    const Args noMasses{"--inertia", "0.03,0.02"};
    const Case cases[] = {
        {With(kFourBar, noMasses), "--masses: не указан"},
        {With(kFourBar, {"--masses", "2,3"}), "--inertia: не указан"},
        {With(kFourBar, {"--masses", "2", "--inertia", "0.03,0.02"}),
         "--masses: ожидается M2,M3, а не «2»"},
        {With(kFourBar, {"--masses", "2,3,4", "--inertia", "0.03,0.02"}),
         "--masses: ожидается M2,M3, а не «2,3,4»"},
        {With(kFourBar, {"--masses", "2,x", "--inertia", "0.03,0.02"}),
         "--masses: ожидается M2,M3, а не «2,x»"},
        {With(kFourBar, {"--masses", "2,3", "--inertia", "0.03"}),
         "--inertia: ожидается J2,J3, а не «0.03»"},
        {With(kSlider, {"--masses", "2,3", "--inertia", "0.03,0.02"}),
         "--inertia: ожидается J2, а не «0.03,0.02»"},
        {With(With(kFourBar, kForces), {"--load", "abc"}), "--load: указан дважды"},
        {With(kFourBar, {"--masses", "2,3", "--inertia", "0.03,0.02", "--load", "abc"}),
         "--load: ожидается число, а не «abc»"},
        {With(kFourBar, {"--masses", "2,3", "--inertia", "0.03,0.02", "--load", "-5"}),
         "--load: Момент сопротивления должен быть числом не меньше нуля"},
        {With(kSlider, {"--masses", "2,3", "--inertia", "0.03", "--load", "-5"}),
         "--load: Сила сопротивления должна быть числом не меньше нуля"},
        {With(kFourBar, {"--masses", "0,3", "--inertia", "0.03,0.02"}),
         "--masses: Масса шатуна m2 должна быть больше нуля"},
        {With(kSlider, {"--masses", "2,-3", "--inertia", "0.03"}),
         "--masses: Масса ползуна m3 должна быть больше нуля"},
        {With(kFourBar, {"--masses", "2,3", "--inertia", "0.03,0"}),
         "--inertia: Момент инерции JS3 должен быть больше нуля"},
        {With(With(kFourBar, kForces), {"--working", "sideways"}),
         "--working: ожидается far-near или near-far, а не «sideways»"},
        {With(With(kFourBar, kForces), {"--no-gravity=yes"}),
         "неизвестный параметр «--no-gravity=yes»"},
        {With(With(kFourBar, kForces), {"--point", "K,AB,0.5", "--point", "S3,BC,0.5"}),
         "--point: Нет точки S2 на шатуне AB"},
        {With(With(kFourBar, kForces), {"--forces-pdf", ""}), "--forces-pdf: пустое имя файла"},
        // Forces beyond the computer's numbers give none.
        {With(kFourBar, {"--masses", "1e308,3", "--inertia", "0.03,0.02"}),
         "Силы в положении 0 не вычисляются: слишком большие массы"},
        {With(kFourBar, {"--masses", "2,3", "--inertia", "0.03,0.02", "--load", "1e308"}),
         "Силы в положении 0 не вычисляются"},
        {With(With(kFourBar, kForces), {"--forces-pdf", "same.pdf", "--pdf", "same.pdf"}),
         "--pdf: тот же файл, что и у --forces-pdf"},
    };
    for (const Case& c : cases) {
        Args args{c.args[0], "--csv", Path("new.csv"), "--forces-csv", Path("forces.csv")};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.str().find(std::string("mekvin-kinematics: ") + c.message),
                  std::string::npos)
            << err_.str();
        EXPECT_TRUE(fs::is_empty(dir_));
    }
    // Without a forces file the force data are not needed.
    EXPECT_EQ(Run(With(kFourBar, {"--csv", Path("only.csv")})), 0) << err_.str();
}

// A row worked out by hand. Slider-crank 0.1, 0.4, e = 0, 60 rpm (w1 = 2 pi), S2 the rod's middle,
// m2 = 2, m3 = 3, J2 = 0.03, F = 400 N, g on, at the far extreme (phi1 = 0, the working stroke's
// start): w2 = -w1 / 4, eps2 = 0, aS2 = -0.1125 w1^2, aB = -0.125 w1^2 along x, so Fi2 = 0.225
// w1^2, Fi3 = 0.375 w1^2, Mi2 = 0, and the load +400 against the coming motion to the left. The rod
// about B: R12t 0.4 = 0.2 G2, R12t = 9.81 (up); along x the group gives R12n = -(Fi2 + Fi3 + 400),
// along y R03 = G2 + G3 - 9.81 = 39.24; R23 = R12 + G2 + Fi2; M = OA R12y = 0.981, and by power
// M w1 = -G2 . vS2 = 19.62 (0.1 w1 - 0.2 w1 / 4).
TEST_F(HeadlessTest, ForcesFarExtremeRowMatchesHandCalculation) {
    ASSERT_EQ(Run(With(kSlider, {"--masses", "2,3", "--inertia", "0.03", "--load", "400",
                                 "--forces-csv", Path("h.csv")})),
              0)
        << err_.str();
    const auto rows = Split(Read(Path("h.csv")), ',');
    std::vector<double> row;
    for (const std::string& cell : rows[1]) row.push_back(std::strtod(cell.c_str(), nullptr));
    const double w2 = 4 * std::numbers::pi * std::numbers::pi;
    const double Fi2 = 0.225 * w2, Fi3 = 0.375 * w2, R12x = -(Fi2 + Fi3 + 400);
    const double want[] = {0,     0,    Fi2,  0,          0,
                           Fi3,   R12x, 9.81, R12x + Fi2, 9.81 - 19.62,
                           39.24, R12x, 9.81, 0.981,      0.981};
    ASSERT_EQ(row.size(), std::size(want));
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_NEAR(row[i], want[i], 1e-12 * 500) << rows[0][i];
    }
}

}  // namespace
