// Tests of the companion's window on Qt's offscreen platform: typing values redraws the
// pictures, wrong values get their message and stop the computation, the exports.
#include "coursework/kinematics_window.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "coursework/force_oracle.h"
#include "coursework/force_page.h"
#include "coursework/picture_view.h"
#include "coursework/position_table.h"

namespace {

using namespace coursework;

class WidgetsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "coursework_window_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        // The sheet's kept fields in this run's own folder, never the user's nor another
        // test's running beside it.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
};
testing::Environment* const kWidgets = testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

// Replaces a field's text by typing, as the student does.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        window_.resize(1340, 740);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    KinematicsWindow window_;
};

TEST_F(WindowTest, TypingADimensionRedrawsEverything) {
    ASSERT_TRUE(window_.Current());
    const QImage plan = window_.View(Picture::Positions)->Image().copy();
    const QImage velocities = window_.View(Picture::Velocities)->Image().copy();
    Type(window_.Edit(Field::Crank), QStringLiteral("0,12"));
    ASSERT_TRUE(window_.Current());
    EXPECT_EQ(window_.Current()->input.crank, 0.12);
    EXPECT_NE(window_.View(Picture::Positions)->Image(), plan);
    EXPECT_NE(window_.View(Picture::Velocities)->Image(), velocities);
    EXPECT_TRUE(window_.Summary()->text().contains(QStringLiteral("OA = 0,12 м")));
    // A point works as well as a comma; the table follows the number of positions.
    Type(window_.Edit(Field::Positions), QStringLiteral("36"));
    Type(window_.Edit(Field::Coupler), QStringLiteral("0.45"));
    ASSERT_TRUE(window_.Current());
    EXPECT_EQ(window_.Current()->input.coupler, 0.45);
    EXPECT_EQ(window_.Table()->rowCount(), 36);
    EXPECT_EQ(window_.Table()->item(0, 1)->text(),
              PaperNumber(window_.Current()->positions[0].phi1, 6));
    // Another position for the plans moves them, not the plan of positions' scale.
    const QImage before = window_.View(Picture::Accelerations)->Image().copy();
    window_.PlanPosition()->setValue(7);
    EXPECT_NE(window_.View(Picture::Accelerations)->Image(), before);
    EXPECT_TRUE(window_.Summary()->text().contains(QStringLiteral("Положение 7:")));
}

// The window opens on the input's own defaults, the points included, for either mechanism.
TEST_F(WindowTest, OpensOnTheInputDefaults) {
    ASSERT_TRUE(window_.Current());
    const MechanismInput want;
    const MechanismInput& got = window_.Current()->input;
    EXPECT_EQ(got.crank, want.crank);
    EXPECT_EQ(got.coupler, want.coupler);
    EXPECT_EQ(got.rocker, want.rocker);
    EXPECT_EQ(got.pivotX, want.pivotX);
    EXPECT_EQ(got.pivotY, want.pivotY);
    EXPECT_EQ(got.rpm, want.rpm);
    EXPECT_EQ(got.positions, want.positions);
    EXPECT_EQ(window_.Edit(Field::Points)->text(), QStringLiteral("S2 AB 0,5; S3 BC 0,5"));
    ASSERT_EQ(got.points.size(), 2u);
    EXPECT_EQ(got.points[1].name, "S3");
    EXPECT_EQ(got.points[1].link, 3);
    EXPECT_EQ(got.points[1].along, 0.5);
    window_.MechanismChoice()->setCurrentIndex(1);
    ASSERT_TRUE(window_.Current());
    EXPECT_EQ(window_.Current()->input.offset, want.offset);
    EXPECT_EQ(window_.Edit(Field::Points)->text(), QStringLiteral("S2 AB 0,5"));
}

TEST_F(WindowTest, WrongValuesGetTheirMessageAndNothingIsComputed) {
    struct Case {
        int mechanism;
        Field typed;
        const char* text;
        Field shown;
        const char* message;
    };
    const Case cases[] = {
        {0, Field::Coupler, "0,2", Field::Crank,
         "Кривошип не делает полного оборота: нужно OA + OC < AB + BC, а здесь OA + OC = 0,6, "
         "AB + BC = 0,5"},
        {0, Field::Crank, "abc", Field::Crank, "Введите число"},
        {0, Field::Rocker, "-0,3", Field::Rocker, "Длина должна быть больше нуля"},
        {0, Field::PivotX, "0", Field::PivotX, "Опора C не должна совпадать с O"},
        {0, Field::Positions, "12,5", Field::Positions, "Введите целое число"},
        {0, Field::Rpm, "0", Field::Rpm, "Частота вращения должна быть больше нуля"},
        {0, Field::Points, "S2 CD 0,5", Field::Points, "Ожидается «имя звено доля»"},
        {1, Field::Coupler, "0,1", Field::Coupler,
         "Шатун AB должен быть длиннее OA + |e| = 0,1, иначе ползун не доходит до направляющей"},
        {1, Field::Points, "S2 AB 0,5; S3 BC 0,5", Field::Points,
         "Точка S3: у кривошипно-ползунного механизма только шатун AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        window_.MechanismChoice()->setCurrentIndex(c.mechanism);
        QLineEdit* edit = window_.Edit(c.typed);
        const QString good = edit->text();
        if (c.mechanism == 1) Type(window_.Edit(Field::Points), QStringLiteral("S2 AB 0,5"));
        ASSERT_TRUE(window_.Current());
        Type(edit, QString::fromUtf8(c.text));
        QLabel* label = window_.Message(c.shown);
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(label->text().startsWith(QString::fromUtf8(c.message)))
            << label->text().toStdString();
        EXPECT_FALSE(window_.Current());
        EXPECT_EQ(window_.Table()->rowCount(), 0);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(window_.ExportButton(i)->isEnabled());
        Type(edit, good);
        if (c.mechanism == 1) Type(window_.Edit(Field::Points), QStringLiteral("S2 AB 0,5"));
        EXPECT_FALSE(label->isVisible());
        EXPECT_TRUE(window_.Current());
        window_.MechanismChoice()->setCurrentIndex(0);
        Type(window_.Edit(Field::Points), QStringLiteral("S2 AB 0,5; S3 BC 0,5"));
    }
}

TEST_F(WindowTest, SliderCrankShowsItsOwnFields) {
    window_.MechanismChoice()->setCurrentIndex(1);
    EXPECT_FALSE(window_.Edit(Field::Rocker)->isVisible());
    EXPECT_FALSE(window_.AssemblyChoice()->isVisible());
    EXPECT_TRUE(window_.Edit(Field::Offset)->isVisible());
    // The default points follow the mechanism, so the switch itself is no mistake.
    EXPECT_EQ(window_.Edit(Field::Points)->text(), QStringLiteral("S2 AB 0,5"));
    EXPECT_FALSE(window_.Message(Field::Points)->isVisible());
    ASSERT_TRUE(window_.Current());
    EXPECT_EQ(window_.Current()->input.points.size(), 1u);
    Type(window_.Edit(Field::Offset), QStringLiteral("0,02"));
    ASSERT_TRUE(window_.Current());
    EXPECT_EQ(window_.Current()->input.kind, MechanismKind::SliderCrank);
    EXPECT_EQ(window_.Current()->input.offset, 0.02);
    EXPECT_EQ(window_.Table()->columnCount(), 8);
    EXPECT_TRUE(window_.Summary()->text().contains(QStringLiteral("Ход ползуна H =")));
    window_.StartChoice()->setCurrentIndex(2);
    EXPECT_TRUE(window_.Edit(Field::StartAngle)->isVisible());
    Type(window_.Edit(Field::StartAngle), QStringLiteral("30"));
    ASSERT_TRUE(window_.Current());
    EXPECT_NEAR(window_.Current()->positions[0].phi1, 30, 1e-12);
}

std::string Read(const QString& path) {
    std::ifstream f(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(WindowTest, ExportsWriteTheAnalysisOnScreen) {
    QTemporaryDir dir;
    ASSERT_TRUE(window_.Current());
    const Analysis& an = *window_.Current();
    // Read back: the header as the program-readable form names it, every number to the bit of
    // the position's own field; the Russian form with its mark, headings, commas and CRLF.
    ASSERT_TRUE(window_.ExportCsv(dir.filePath("p.csv"), false));
    ASSERT_TRUE(window_.ExportCsv(dir.filePath("r.csv"), true));
    std::stringstream program(Read(dir.filePath("p.csv")));
    const std::string russian = Read(dir.filePath("r.csv"));
    EXPECT_EQ(russian.substr(0, russian.find("\r\n")),
              "\xEF\xBB\xBF№;φ1, °;φ2, °;φ3, °;ω2, рад/с;ω3, рад/с;ε2, рад/с²;ε3, рад/с²;xB, м;"
              "yB, м;vB, м/с;aB, м/с²");
    std::stringstream ru(russian.substr(russian.find("\r\n") + 2));
    std::string line, ruLine;
    std::getline(program, line);
    EXPECT_EQ(line, "pos,phi1,phi2,phi3,omega2,omega3,eps2,eps3,xB,yB,vB,aB");
    for (const PositionState& s : an.positions) {
        ASSERT_TRUE(std::getline(program, line));
        ASSERT_TRUE(std::getline(ru, ruLine));
        EXPECT_EQ(ruLine.back(), '\r');
        const std::vector<double> want{(double)s.index, s.phi1, s.phi2, s.phi3, s.omega2, s.omega3,
                                       s.eps2,          s.eps3, s.B.x,  s.B.y,  s.vB,     s.aB};
        std::stringstream cells(line), ruCells(ruLine);
        std::string cell, ruCell;
        for (const double w : want) {
            ASSERT_TRUE(std::getline(cells, cell, ','));
            ASSERT_TRUE(std::getline(ruCells, ruCell, ';'));
            EXPECT_EQ(std::strtod(cell.c_str(), nullptr), w) << cell;
            std::replace(ruCell.begin(), ruCell.end(), ',', '.');
            EXPECT_EQ(std::strtod(ruCell.c_str(), nullptr), w) << ruCell;
        }
    }
    EXPECT_FALSE(std::getline(program, line));
    for (const PictureKind& kind : PictureKinds()) {
        const Picture p = kind.picture;
        ASSERT_TRUE(window_.ExportPicture(p, dir.filePath("p.svg"), true));
        QSvgRenderer svg(dir.filePath("p.svg"));
        EXPECT_TRUE(svg.isValid());
        ASSERT_TRUE(window_.ExportPicture(p, dir.filePath("p.png"), false));
        const QImage png(dir.filePath("p.png"));
        EXPECT_FALSE(png.isNull());
        // Drawn on white: lines and text make a good share of the pixels dark.
        int dark = 0;
        for (int y = 0; y < png.height(); y += 2) {
            for (int x = 0; x < png.width(); x += 2) dark += qGray(png.pixel(x, y)) < 160;
        }
        EXPECT_GT(dark, 500);
    }
    ASSERT_TRUE(window_.ExportSheet(dir.filePath("s.pdf")));
    EXPECT_EQ(Read(dir.filePath("s.pdf")).substr(0, 5), "%PDF-");
    // A table the student keeps under a second name, and one reached through a link, stay one
    // file and a link: written by the programs' one writer.
    std::ofstream(dir.filePath("kept.csv").toStdString()) << "old";
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath("kept.csv")).constData(),
                     QFile::encodeName(dir.filePath("also.csv")).constData()),
              0);
    ASSERT_EQ(::symlink("kept.csv", QFile::encodeName(dir.filePath("link.csv")).constData()), 0);
    ASSERT_TRUE(window_.ExportCsv(dir.filePath("link.csv"), false));
    EXPECT_EQ(Read(dir.filePath("also.csv")), ProgramCsv(an));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.csv")).isSymLink());
    // The sheet follows the window's format and title block fields.
    window_.SheetFormatChoice()->setCurrentIndex(1);
    window_.TitleEdit("student")->setText(QStringLiteral("Смирнова"));
    ASSERT_TRUE(window_.ExportSheet(dir.filePath("a1.pdf")));
    auto textOf = [](const QString& pdf) {
        std::unique_ptr<FILE, int (*)(FILE*)> info(
            popen(("pdfinfo '" + pdf.toStdString() + "'; pdftotext '" + pdf.toStdString() + "' -")
                      .c_str(),
                  "r"),
            pclose);
        std::string text;
        char buf[4096];
        while (info && fgets(buf, sizeof buf, info.get())) text += buf;
        return text;
    };
    const std::string text = textOf(dir.filePath("a1.pdf"));
    EXPECT_NE(text.find("2384 x 1684 pts (A1)"), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("Смирнова"), std::string::npos);
    // With the forces computed the project has two sheets; with the force input wrong, one.
    ASSERT_TRUE(window_.Forces()->Current());
    EXPECT_NE(text.find("Листов 2"), std::string::npos);
    Type(window_.Forces()->Edit(ForceField::Mass2), QStringLiteral("0"));
    ASSERT_FALSE(window_.Forces()->Current());
    ASSERT_TRUE(window_.ExportSheet(dir.filePath("one.pdf")));
    const std::string one = textOf(dir.filePath("one.pdf"));
    EXPECT_NE(one.find("Листов 1"), std::string::npos);
    EXPECT_EQ(one.find("Листов 2"), std::string::npos);
    QFile::remove(KinematicsWindow::StoredFieldsPath());
}

// At 1366 x 768 the table shows every column without a horizontal scroll bar.
TEST_F(WindowTest, TableFitsALaptopScreen) {
    window_.resize(1366, 740);
    window_.Tabs()->setCurrentWidget(window_.Table());
    QApplication::processEvents();
    EXPECT_EQ(window_.Table()->columnCount(), 12);
    EXPECT_FALSE(window_.Table()->horizontalScrollBar()->isVisible());
}

// The check of the drawing: a length on the drawing times its scale, or a typed value, beside
// the exact value; the deviation marked beyond the limit.
TEST_F(WindowTest, CheckShowsDeviationsAndMarksThem) {
    ASSERT_TRUE(window_.Current());
    const double vB = window_.Current()->positions[1].vB;
    const double aB = window_.Current()->positions[3].aB;
    // 50 mm at μ = vB / 50 * 1.049 (m/s)/mm: 4,9 % above.
    window_.AddCheckRow(1, "vB", QStringLiteral("50"), PaperNumber(vB / 50 * 1.049, 12), {});
    window_.AddCheckRow(3, "aB", {}, {}, PaperNumber(aB * 0.949, 12));
    window_.AddCheckRow(12, "aB", {}, {}, QStringLiteral("1"));
    QTableWidget* t = window_.CheckTable();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->item(0, 5)->text(), PaperNumber(vB, 6));
    EXPECT_EQ(t->item(0, 6)->text(), QStringLiteral("4,9"));
    EXPECT_EQ(t->item(1, 6)->text(), QStringLiteral("−5,1"));
    const QColor marked(255, 200, 200);
    EXPECT_NE(t->item(0, 6)->background().color(), marked);
    EXPECT_EQ(t->item(1, 6)->background().color(), marked);
    EXPECT_TRUE(t->item(2, 6)->text().startsWith(QStringLiteral("нет положения 12")));
    // A wider limit takes the mark away.
    window_.CheckLimit()->setValue(6);
    EXPECT_NE(t->item(1, 6)->background().color(), marked);
}

// The title block's fields and the format come back in the next run.
TEST(WindowFieldsTest, KeptBetweenRuns) {
    QFile::remove(KinematicsWindow::StoredFieldsPath());
    {
        KinematicsWindow first;
        EXPECT_EQ(first.TitleEdit("student")->text(), QString());
        first.TitleEdit("student")->setText(QStringLiteral("Иванов И. И."));
        first.SheetFormatChoice()->setCurrentIndex(1);
    }
    KinematicsWindow second;
    EXPECT_EQ(second.TitleEdit("student")->text(), QStringLiteral("Иванов И. И."));
    EXPECT_EQ(second.Options().format, SheetFormat::A1);
    EXPECT_EQ(second.Options().title.student, "Иванов И. И.");
    QFile::remove(KinematicsWindow::StoredFieldsPath());
}

// The force page follows the mechanism on screen; its own wrong values get their message and
// stop only the forces; the stroke, gravity and the chosen position change what it shows.
TEST_F(WindowTest, ForcePageFollowsTheMechanismAndChecksItsValues) {
    ForcePage* page = window_.Forces();
    ASSERT_TRUE(page->Current());
    window_.Tabs()->setCurrentWidget(page);
    EXPECT_FALSE(window_.ExportButton(2)->isEnabled());  // no picture of the first sheet here
    EXPECT_EQ(page->Table()->rowCount(), 12);
    EXPECT_TRUE(page->Figures()->text().startsWith(QStringLiteral("Положение 1:")));
    const double mbal = page->Current()->positions[3].Mbal;
    page->WorkingChoice()->setCurrentIndex(1);
    ASSERT_TRUE(page->Current());
    EXPECT_NE(page->Current()->positions[3].Mbal, mbal);
    const double r12 = page->Current()->positions[3].R12.y;
    page->Gravity()->setChecked(false);
    ASSERT_TRUE(page->Current());
    EXPECT_NE(page->Current()->positions[3].R12.y, r12);
    window_.PlanPosition()->setValue(5);
    EXPECT_TRUE(page->Figures()->text().startsWith(QStringLiteral("Положение 5:")));

    const struct {
        ForceField field;
        const char* text;
        const char* message;
    } cases[] = {
        {ForceField::Mass2, "0", "Масса шатуна m2 должна быть больше нуля"},
        {ForceField::Mass3, "2x", "Введите число"},
        {ForceField::Inertia2, "-0,1", "Момент инерции JS2 должен быть больше нуля"},
        {ForceField::Inertia3, "0", "Момент инерции JS3 должен быть больше нуля"},
        {ForceField::Load, "-1", "Момент сопротивления должен быть числом не меньше нуля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QLineEdit* edit = page->Edit(c.field);
        const QString good = edit->text();
        Type(edit, QString::fromUtf8(c.text));
        EXPECT_TRUE(page->Message(c.field)->isVisible());
        EXPECT_EQ(page->Message(c.field)->text(), QString::fromUtf8(c.message));
        EXPECT_FALSE(page->Current());
        EXPECT_TRUE(window_.Current());  // the kinematics stand
        EXPECT_EQ(page->Table()->rowCount(), 0);
        EXPECT_FALSE(page->ExportButton(0)->isEnabled());
        EXPECT_FALSE(page->ExportButton(1)->isEnabled());
        Type(edit, good);
        EXPECT_FALSE(page->Message(c.field)->isVisible());
        ASSERT_TRUE(page->Current());
    }
    // Forces beyond the computer's numbers are not shown either.
    Type(page->Edit(ForceField::Mass2), QStringLiteral("1e308"));
    EXPECT_FALSE(page->Current());
    EXPECT_TRUE(page->Figures()->text().contains(QStringLiteral("не вычисляются")));
    Type(page->Edit(ForceField::Mass2), QStringLiteral("2"));
    ASSERT_TRUE(page->Current());
    // A wrong dimension stops the forces too; the slider-crank has no JS3 and a force as load.
    Type(window_.Edit(Field::Crank), QStringLiteral("x"));
    EXPECT_FALSE(page->Current());
    Type(window_.Edit(Field::Crank), QStringLiteral("0,1"));
    ASSERT_TRUE(page->Current());
    window_.MechanismChoice()->setCurrentIndex(1);
    ASSERT_TRUE(page->Current());
    EXPECT_FALSE(page->Edit(ForceField::Inertia3)->isVisible());
    Type(page->Edit(ForceField::Load), QStringLiteral("-1"));
    EXPECT_EQ(page->Message(ForceField::Load)->text(),
              QStringLiteral("Сила сопротивления должна быть числом не меньше нуля"));
    Type(page->Edit(ForceField::Load), QStringLiteral("300"));
    // A point list without S2 has no centre of mass for the rod.
    Type(window_.Edit(Field::Points), QStringLiteral("K AB 0,5"));
    EXPECT_TRUE(page->Message(ForceField::Centres)->isVisible());
    EXPECT_FALSE(page->Current());
    Type(window_.Edit(Field::Points), QStringLiteral("S2 AB 0,5"));
    ASSERT_TRUE(page->Current());

    // The exports: the CSV holds the links' equilibrium, the sheet is a PDF of its format.
    QTemporaryDir dir;
    ASSERT_TRUE(page->ExportCsv(dir.filePath("f.csv")));
    std::stringstream csv(Read(dir.filePath("f.csv")));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line,
              "pos,phi1,Fi2x,Fi2y,Mi2,Fi3,R12x,R12y,R23x,R23y,R03y,R01x,R01y,Mbal,Mbal_lever");
    const Analysis& an = *window_.Current();
    ForceInput fin;
    fin.load = 300;
    fin.gravity = false;
    fin.working = WorkingStroke::NearToFar;
    for (const auto& s : an.positions) {
        ASSERT_TRUE(std::getline(csv, line));
        const oracle::Forces o = oracle::Solve(an, fin, s, 0, 0);
        std::vector<double> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(std::stod(cell));
        ASSERT_EQ(cells.size(), 15u);
        const double scale = std::hypot(o.R12x, o.R12y);
        EXPECT_NEAR(cells[6], o.R12x, 1e-9 * scale);
        EXPECT_NEAR(cells[10], o.R03y, 1e-9 * scale);
        EXPECT_NEAR(cells[13], o.Mbal, 1e-9 * scale * an.input.coupler);
    }
    ASSERT_TRUE(page->ExportSheet(dir.filePath("a3.pdf")));
    window_.SheetFormatChoice()->setCurrentIndex(1);
    ASSERT_TRUE(page->ExportSheet(dir.filePath("a1.pdf")));
    const std::string a3 = Read(dir.filePath("a3.pdf")), a1 = Read(dir.filePath("a1.pdf"));
    EXPECT_EQ(a3.substr(0, 5), "%PDF-");
    // The page boxes in points: A3 420 x 297 mm, A1 841 x 594 mm.
    EXPECT_NE(a3.find("/MediaBox [0 0 1191.000000 842.000000]"), std::string::npos);
    EXPECT_NE(a1.find("/MediaBox [0 0 2384.000000 1684.000000]"), std::string::npos);
}

TEST(TypedNumberTest, CommaOrPointAndNothingElse) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"0,1", true, 0.1},    {" 0.25 ", true, 0.25}, {"−0,02", true, -0.02},
                 {"1e-3", true, 0.001}, {"", false, 0},         {"0,1 м", false, 0},
                 {"1,2,3", false, 0},   {"inf", false, 0}};
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(ReadTypedNumber(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
