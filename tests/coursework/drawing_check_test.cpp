// The check of the student's drawing, the chord method, the standard's scales and the kept sheet
// fields: the numbers worked out here from the table of positions, not by the code under test.
#include "coursework/drawing_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "coursework/chord_method.h"
#include "coursework/drawing_scales.h"
#include "coursework/sheet_options.h"

namespace {

using namespace coursework;

Analysis FourBar() {
    MechanismInput in;  // OA 0,1, AB 0,4, BC 0,3, C (0,5; 0), 60 об/мин, from the far extreme
    in.points = DefaultPoints(in.kind);
    return Analyse(in);
}

std::string Exact17(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The comparison's rows: an exact value, 4,9 % above, 5,1 % below, a zero exact value (the
// rocker's speed at the far extreme, where position 0 is), in the input's order.
TEST(DrawingCheckTest, DeviationsAndTheLimit) {
    const Analysis an = FourBar();
    const double vB1 = an.positions[1].vB, omega3 = an.positions[2].omega3,
                 aB3 = an.positions[3].aB;
    ASSERT_LT(std::fabs(an.positions[0].omega3), 1e-12);
    const std::string csv = "pos,quantity,value\n"
                            "1,vB," + Exact17(vB1) + "\n"
                            "2,omega3," + Exact17(omega3 * 1.049) + "\n"
                            "3,aB," + Exact17(aB3 * 0.949) + "\n"
                            "0,omega3,0.01\n";
    std::vector<MeasuredValue> values;
    ASSERT_TRUE(ReadMeasuredCsv(csv, an, values).empty());
    const std::vector<Comparison> c = Compare(an, values);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].deviationPercent, 0);
    EXPECT_NEAR(c[1].deviationPercent, std::copysign(4.9, omega3), 1e-9);
    EXPECT_NEAR(c[2].deviationPercent, -5.1, 1e-9);
    EXPECT_TRUE(c[3].exactIsZero);
    const bool beyond[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BeyondLimit(c[i], 5), beyond[i]) << i;
    // 0,01 rad/s against a rocker reaching some rad/s is within 5 % of its largest speed; a
    // tenth of that speed is not.
    Comparison big = c[3];
    big.measured.value = big.columnMagnitude * 0.1;
    EXPECT_TRUE(BeyondLimit(big, 5));

    const std::string out = ComparisonCsv(c);
    const std::string want =
        "pos,quantity,student,exact,deviation_percent\n"
        "1,vB," + Exact17(vB1) + "," + Exact17(vB1) + ",0\n"
        "2,omega3," + Exact17(omega3 * 1.049) + "," + Exact17(omega3) + "," +
        Exact17(100 * (omega3 * 1.049 - omega3) / std::fabs(omega3)) + "\n"
        "3,aB," + Exact17(aB3 * 0.949) + "," + Exact17(aB3) + "," +
        Exact17(100 * (aB3 * 0.949 - aB3) / std::fabs(aB3)) + "\n"
        "0,omega3,0.01," + Exact17(an.positions[0].omega3 == 0 ? 0 : an.positions[0].omega3) +
        ",\n";
    EXPECT_EQ(out, want);
}

// Every wrong line is refused with its number; the right ones around it are still read.
TEST(DrawingCheckTest, RefusedLinesNamed) {
    const Analysis an = FourBar();
    const struct {
        std::string csv;
        std::string problem;  // "" for none
    } cases[] = {
        {"pos,quantity,value\n1,vB,0.5\n", ""},
        {"\xEF\xBB\xBFpos,quantity,value\r\n1,vB,+0.5\r\n\r\n", ""},
        {"pos,quantity,value\n1,vB,0.5\n2,vC,1\n", "строка 3: неизвестная величина «vC»"},
        {"pos,quantity,value\n12,vB,1\n", "строка 2: нет положения 12 (положения от 0 до 11)"},
        {"pos,quantity,value\n-1,vB,1\n", "строка 2: нет положения -1"},
        {"pos,quantity,value\n1.5,vB,1\n", "строка 2: номер положения должен быть целым"},
        {"pos,quantity,value\n1,vB,abc\n", "строка 2: значение должно быть числом"},
        {"pos,quantity,value\n1,vB\n", "строка 2: ожидается"},
        {"pos,value,quantity\n1,0.5,vB\n", "строка 1: первой строкой должен быть заголовок"},
        {"", "файл пуст"},
        // The slider-crank's own column is no four-bar's.
        {"pos,quantity,value\n1,sB,0.5\n", "строка 2: неизвестная величина «sB»"},
    };
    for (const auto& k : cases) {
        std::vector<MeasuredValue> values;
        const std::vector<std::string> problems = ReadMeasuredCsv(k.csv, an, values);
        if (k.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << k.csv;
            ASSERT_EQ(values.size(), 1u) << k.csv;
            EXPECT_EQ(values[0].value, 0.5);
        } else {
            ASSERT_EQ(problems.size(), 1u) << k.csv;
            EXPECT_EQ(problems[0].rfind(k.problem, 0), 0u) << problems[0];
        }
    }
}

// Two chords by hand: over the steps 0-1 and 1-2 of the slider's displacement, each the
// derivative at its middle (15° and 45° for twelve positions).
TEST(ChordMethodTest, TwoChordsByHand) {
    const std::vector<double> slopes = ChordSlopes({0, 1, 4, 9}, 0.5);
    const std::vector<double> want = {2, 6, 10, -18};
    EXPECT_EQ(slopes, want);

    MechanismInput in;
    in.kind = MechanismKind::SliderCrank;
    in.coupler = 0.35;
    in.offset = 0.02;
    in.rpm = 90;
    in.points = DefaultPoints(in.kind);
    const Analysis an = Analyse(in);
    const double dt = (30 * std::numbers::pi / 180) / (90 * 2 * std::numbers::pi / 60);
    const std::vector<double> s = {an.positions[0].sB, an.positions[1].sB, an.positions[2].sB};
    EXPECT_NEAR(ChordSlopes({s[0], s[1]}, dt)[0], (s[1] - s[0]) / dt, 1e-15);
    EXPECT_NEAR(ChordSlopes({s[0], s[1], s[2]}, dt)[1], (s[2] - s[1]) / dt, 1e-15);
}

// The standard's series both ways: μl in m/mm and its ratio; the least that is not below the
// need, the need equal to one keeping it.
TEST(DrawingScalesTest, LeastOfTheSeries) {
    const struct {
        double need;
        const char* text;
        double mu;
    } cases[] = {{0.0019, "1:2", 0.002},    {0.002, "1:2", 0.002},   {0.0021, "1:2,5", 0.0025},
                 {0.0026, "1:4", 0.004},    {0.011, "1:15", 0.015},  {0.016, "1:20", 0.02},
                 {0.06, "1:75", 0.075},     {0.0009, "1:1", 0.001},  {0.00039, "2,5:1", 0.0004}, {0.00041, "2:1", 0.0005},
                 {0.00001, "100:1", 0.00001}, {5, "1:1000", 1},      {0.1 * 3 / 150, "1:2", 0.002}};
    for (const auto& c : cases) {
        const DrawingScale s = StandardScaleFor(c.need);
        EXPECT_EQ(s.Text(), c.text) << c.need;
        EXPECT_NEAR(s.MetresPerMm(), c.mu, c.mu * 1e-12) << c.need;
    }
}

// The window's kept fields come back as they were; a typed line break cannot start a key.
TEST(SheetOptionsTest, StoredFieldsReadBack) {
    SheetOptions o;
    o.format = SheetFormat::A1;
    o.scaleNumber = 12;
    o.title.student = "Иванов И. И.";
    o.title.group = "МТ-21\nscale=3";
    o.title.teacher = "Петров = П. П.";
    SheetOptions back;
    ReadStoredSheetText(StoredSheetText(o), back);
    EXPECT_EQ(back.format, SheetFormat::A1);
    EXPECT_EQ(back.scaleNumber, 12);
    EXPECT_EQ(back.title.student, o.title.student);
    EXPECT_EQ(back.title.group, "МТ-21 scale=3");
    EXPECT_EQ(back.title.teacher, o.title.teacher);
    EXPECT_EQ(back.title.sheetName, TitleFields{}.sheetName);
}

// One acceleration plan in each stroke, the working (slower) stroke's first.
TEST(SheetOptionsTest, DefaultAccelerationPositionsOnePerStroke) {
    const Analysis an = FourBar();
    const std::vector<int> k = DefaultAccelerationPositions(an);
    ASSERT_EQ(k.size(), 2u);
    const ExtremeFigures& f = an.extremes;
    // Turned from the far extreme (position 0) by 30° a position.
    auto turned = [&](int p) { return 30.0 * p; };
    const bool farToNearSlower = f.farToNear >= f.nearToFar;
    const double working = farToNearSlower ? f.farToNear : f.nearToFar;
    const double workingStart = farToNearSlower ? 0 : f.farToNear;
    EXPECT_GT(turned(k[0]), workingStart);
    EXPECT_LT(turned(k[0]), workingStart + working);
    EXPECT_NEAR(turned(k[0]), workingStart + working / 2, 15);
    EXPECT_NEAR(std::fmod(turned(k[1]) - workingStart - working + 360, 360), (360 - working) / 2,
                15);
}

}  // namespace
