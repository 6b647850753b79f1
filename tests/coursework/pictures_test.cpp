// Tests of the companion's pictures: the round scales, the plans drawn at the least round scale
// that fits, millimetres kept by every file form, and the one-page A3 sheet with its summary.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "coursework/plan_pictures.h"
#include "coursework/qt_environment.h"
#include "coursework/sheet.h"

namespace {

using namespace coursework;

testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new coursework_test::QtEnvironment);

TEST(RoundScaleTest, SmallestSeriesValueNotBelow) {
    const struct {
        double x, want;
    } cases[] = {{0.0031, 0.004}, {0.0021, 0.0025}, {1, 1},    {1.0000001, 2},
                 {2.4, 2.5},      {4.2, 5},         {5.1, 10}, {0.02, 0.02},
                 {370, 400},      {0.00009, 0.0001}};
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundScaleUp(c.x), c.want, c.want * 1e-12) << c.x;
    }
    EXPECT_EQ(PaperNumber(0.0025), QStringLiteral("0,0025"));
    EXPECT_EQ(PaperNumber(-2), QStringLiteral("−2"));
}

MechanismInput FourBarSet() {
    MechanismInput in;
    in.crank = 0.08;
    in.coupler = 0.32;
    in.rocker = 0.25;
    in.pivotX = 0.3;
    in.pivotY = 0.35;
    in.points = DefaultPoints(in.kind);
    return in;
}

MechanismInput SliderSet() {
    MechanismInput in;
    in.kind = MechanismKind::SliderCrank;
    in.crank = 0.1;
    in.coupler = 0.35;
    in.offset = 0.03;
    in.rpm = 120;
    in.clockwise = true;
    in.points = DefaultPoints(in.kind);
    return in;
}

// The value of the series just below a round one.
double PreviousRound(double mu) {
    const double decade = std::pow(10.0, std::floor(std::log10(mu) + 1e-12));
    const double m = mu / decade;
    const double steps[] = {0.5, 1, 2, 2.5, 4, 5};
    double prev = 0.5;
    for (const double s : steps) {
        if (s < m * (1 - 1e-9)) prev = s;
    }
    return prev * decade;
}

// Every point fits the drawing area at the frame's scale, and not at the round value below it.
void ExpectLeastRoundFit(const PlanFrame& f, const std::vector<QPointF>& points,
                         const QRectF& inner) {
    EXPECT_NEAR(RoundScaleUp(f.mu), f.mu, f.mu * 1e-12) << "not a round scale: " << f.mu;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const QPointF& p : points) {
        const QPointF q = f(p.x(), p.y());
        EXPECT_GE(q.x(), inner.left() - 1e-9);
        EXPECT_LE(q.x(), inner.right() + 1e-9);
        EXPECT_GE(q.y(), inner.top() - 1e-9);
        EXPECT_LE(q.y(), inner.bottom() + 1e-9);
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    const double prev = PreviousRound(f.mu);
    EXPECT_TRUE((x1 - x0) / prev > inner.width() || (y1 - y0) / prev > inner.height())
        << "would fit at " << prev;
}

TEST(PlanFrameTest, EachPlanAtTheLeastRoundScaleThatFits) {
    const QRectF area(10, 20, 94, 118);
    for (const MechanismInput& in : {FourBarSet(), SliderSet()}) {
        const Analysis an = Analyse(in);
        for (const int k : {0, 1, 5, 11}) {
            SCOPED_TRACE(k);
            const PositionState& s = an.positions[k];
            std::vector<QPointF> v{{0, 0}, {s.A.vx, s.A.vy}, {s.B.vx, s.B.vy}};
            std::vector<QPointF> a{{0, 0}, {s.A.ax, s.A.ay}, {s.B.ax, s.B.ay}};
            for (const PointMotion& p : s.points) {
                v.push_back({p.vx, p.vy});
                a.push_back({p.ax, p.ay});
            }
            // The ends of the normal components, worked out here from omega and the links.
            const double w2 = s.omega2 * s.omega2, w3 = s.omega3 * s.omega3;
            a.push_back({s.A.ax - w2 * (s.B.x - s.A.x), s.A.ay - w2 * (s.B.y - s.A.y)});
            if (in.kind == MechanismKind::FourBar) {
                a.push_back({-w3 * (s.B.x - in.pivotX), -w3 * (s.B.y - in.pivotY)});
            }
            ExpectLeastRoundFit(VelocityPlanFrame(an, k, area), v, PlanDrawingArea(area, 7));
            ExpectLeastRoundFit(AccelerationPlanFrame(an, k, area), a, PlanDrawingArea(area, 7));
        }
        const std::vector<PositionState> rev = Revolution(an);
        std::vector<QPointF> mech{
            {0, 0}, {in.crank, 0}, {-in.crank, 0}, {0, in.crank}, {0, -in.crank}};
        if (in.kind == MechanismKind::FourBar) mech.push_back({in.pivotX, in.pivotY});
        for (const PositionState& s : rev) {
            mech.push_back({s.B.x, s.B.y});
            for (const PointMotion& p : s.points) mech.push_back({p.x, p.y});
        }
        ExpectLeastRoundFit(PositionPlanFrame(an, rev, area), mech, PlanDrawingArea(area, 9));
    }
}

namespace fs = std::filesystem;

struct TempDir {
    fs::path path =
        fs::temp_directory_path() / ("coursework-pictures-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string p = (path / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

std::string Output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

// The length in pixels of the dark run along row y.
int DarkRun(const QImage& image, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// A 100 mm line is 100 mm in the PDF, the SVG and the PNG: rendered at 10 pixels per mm, it
// covers 1000 pixels (plus its round caps of 0.5 mm).
TEST(PictureFilesTest, KeepMillimetres) {
    const Painting line = [](PaperPainter& pp, const QRectF& area) {
        pp.Line(area.topLeft() + QPointF(50, 50), area.topLeft() + QPointF(150, 50), 0.5,
                Qt::black);
    };
    const QSizeF size(200, 100);
    TempDir dir;
    const std::string pdf = dir.File("line.pdf", PdfOf(line, size));
    Output("pdftoppm -r 254 -png -singlefile " + pdf + " " + (dir.path / "line").string());
    const QImage fromPdf(QString::fromStdString((dir.path / "line.png").string()));
    // The PDF's page box is in whole points (567 x 283 pt for 200 x 100 mm).
    ASSERT_NEAR(fromPdf.width(), 2000, 2);
    ASSERT_NEAR(fromPdf.height(), 1000, 2);
    EXPECT_NEAR(DarkRun(fromPdf, 500), 1005, 3);

    QSvgRenderer svg(QByteArray::fromStdString(SvgOf(line, size, "line")));
    ASSERT_TRUE(svg.isValid());
    QImage fromSvg(2000, 1000, QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    {
        QPainter p(&fromSvg);
        svg.render(&p);
    }
    EXPECT_NEAR(DarkRun(fromSvg, 500), 1005, 3);

    const QImage png = QImage::fromData(QByteArray::fromStdString(PngOf(line, size, 254)));
    ASSERT_EQ(png.size(), QSize(2000, 1000));
    EXPECT_NEAR(DarkRun(png, 500), 1005, 3);
}

// The sheet is one A3 landscape page; its text states the plans' scales and the summary.
TEST(PictureFilesTest, SheetIsOneA3PageWithScalesAndSummary) {
    MechanismInput in;
    in.points = DefaultPoints(in.kind);
    const Analysis an = Analyse(in);
    TempDir dir;
    SheetOptions options;
    options.planPosition = 2;
    options.accelerationPositions = {2, 8};
    const std::string pdf = dir.File("sheet.pdf", SheetPdf(an, options));
    const std::string info = Output("pdfinfo " + pdf);
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("1191 x 842 pts (A3)"), std::string::npos) << info;
    const std::string text = Output("pdftotext -layout " + pdf + " -");
    for (const std::string& wanted :
         {std::string("План положений механизма"),
          std::string("Планы скоростей всех положений, общий полюс p"),
          std::string("План ускорений, положение 2"), std::string("План ускорений, положение 8"),
          std::string("μl = 0,01 м/мм (М 1:10)"), std::string("μa = 0,05 (м/с²)/мм"),
          std::string("Положение 2:"), std::string("Масштаб"), std::string("Разраб."),
          std::string("Размах коромысла ψ = 38,99°"), std::string("θ = 1,36°"),
          std::string("K = (180° + θ) / (180° − θ) = 1,0152"),
          std::string("Наименьший угол передачи γmin = 62,72° при φ₁ = 180,00°"),
          std::string("Угол поворота коромысла ψ")}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }
    // The SVG and PNG forms of the same sheet.
    const std::string svg = SheetSvg(an, options);
    EXPECT_NE(svg.find("width=\"420mm\" height=\"297mm\""), std::string::npos);
    EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());
    const QImage png = QImage::fromData(QByteArray::fromStdString(SheetPng(an, options)));
    EXPECT_EQ(png.size(), QSize(2480, 1754));
}

}  // namespace
