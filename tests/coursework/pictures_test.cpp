// Tests of the companion's pictures: the round scales, the plans drawn at the least round scale
// that fits, millimetres kept by every file form, and the one-page A3 sheet with its summary.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "coursework/diagram_pictures.h"
#include "coursework/picture_fixtures.h"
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
                 {370, 400},      {0.00009, 0.0001},
                 // A need equal to a round value but for the rounding of its division.
                 {0.1 * 3 / 150, 0.002}, {0.1 * 3 / 120, 0.0025}};
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundScaleUp(c.x), c.want, c.want * 1e-12) << c.x;
    }
    EXPECT_EQ(PaperNumber(0.0025), QStringLiteral("0,0025"));
    EXPECT_EQ(PaperNumber(-2), QStringLiteral("−2"));
}

using coursework_test::FourBarSet;
using coursework_test::Output;
using coursework_test::SliderSet;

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

// Whether mu is of the series 1, 2, 2.5, 4, 5 x 10^n.
bool IsRound(double mu) {
    const double decade = std::pow(10.0, std::floor(std::log10(mu) + 1e-12));
    for (const double s : {1.0, 2.0, 2.5, 4.0, 5.0}) {
        if (std::fabs(mu - s * decade) <= mu * 1e-12) return true;
    }
    return false;
}

// The drawing standard's scales as metres per millimetre of paper, largest first.
const double kStandard[] = {0.001 / 100, 0.001 / 50, 0.001 / 40, 0.001 / 20, 0.001 / 10,
                            0.001 / 5,   0.001 / 4,  0.001 / 2.5, 0.001 / 2, 0.001,
                            0.002,       0.0025,     0.004,       0.005,     0.01,
                            0.015,       0.02,       0.025,       0.04,      0.05,
                            0.075,       0.1,        0.2,         0.4,       0.5,
                            0.8,         1};

// Every point fits the drawing area at the frame's scale, and not at the round value below it
// (of the course's series, or of the standard's for the plan of positions).
void ExpectLeastRoundFit(const PlanFrame& f, const std::vector<QPointF>& points,
                         const QRectF& inner, bool standard = false) {
    double prev = 0;
    if (standard) {
        const auto at = std::find_if(std::begin(kStandard), std::end(kStandard),
                                     [&](double s) { return std::fabs(s - f.mu) <= s * 1e-12; });
        ASSERT_NE(at, std::end(kStandard)) << "not a standard scale: " << f.mu;
        ASSERT_NE(at, std::begin(kStandard));
        prev = *(at - 1);
    } else {
        EXPECT_TRUE(IsRound(f.mu)) << "not a round scale: " << f.mu;
        prev = PreviousRound(f.mu);
    }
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
    EXPECT_TRUE((x1 - x0) / prev > inner.width() || (y1 - y0) / prev > inner.height())
        << "would fit at " << prev;
}

TEST(PlanFrameTest, EachPlanAtTheLeastRoundScaleThatFits) {
  // Areas of either shape, so that either extent of every point decides the scale somewhere.
  for (const QRectF area : {QRectF(10, 20, 94, 118), QRectF(0, 0, 300, 45), QRectF(0, 0, 45, 300)}) {
    SCOPED_TRACE(testing::Message() << area.width() << " x " << area.height());
    for (const MechanismInput& in : {FourBarSet(), SliderSet()}) {
        const Analysis an = Analyse(in);
        for (int k = 0; k < (int)an.positions.size(); ++k) {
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
        ExpectLeastRoundFit(PositionPlanFrame(an, rev, area), mech, PlanDrawingArea(area, 9), true);
        // Every position's velocity plan from one pole.
        std::vector<QPointF> all{{0, 0}};
        for (const PositionState& s : an.positions) {
            all.push_back({s.A.vx, s.A.vy});
            all.push_back({s.B.vx, s.B.vy});
            for (const PointMotion& p : s.points) all.push_back({p.vx, p.vy});
        }
        ExpectLeastRoundFit(VelocityPlansFrame(an, area), all, PlanDrawingArea(area, 7));
    }
  }
}

// The guide y = -e runs under the whole stroke and 15 % of it beyond each end, worked out here
// from the extremes' closed form; the crank and the stroke words follow the crank's direction.
TEST(PositionPlanTest, GuideSpansTheStrokeAndSummaryNamesTheDirection) {
    const MechanismInput in = SliderSet();  // 0,1, 0,35, e = 0,03, clockwise
    const Analysis an = Analyse(in);
    const double a = in.crank, b = in.coupler, e = in.offset;
    const double xFar = std::sqrt((a + b) * (a + b) - e * e);
    const double xNear = std::sqrt((b - a) * (b - a) - e * e);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PaperPainter pp(painter);
    const QRectF area(0, 0, 200, 120);
    PaintPositionPlan(pp, an, Revolution(an), 1, area);
    const PlanFrame f = PositionPlanFrame(an, Revolution(an), area);
    const double span = xFar - xNear;
    int guides = 0;
    for (const auto& l : pp.Lines()) {
        if (l.widthMm != 0.35 || std::fabs(l.a.y() - f(0, -e).y()) > 1e-9 ||
            std::fabs(l.b.y() - l.a.y()) > 1e-9) {
            continue;
        }
        ++guides;
        EXPECT_NEAR(std::min(l.a.x(), l.b.x()), f(xNear - 0.15 * span, 0).x(), 1e-9);
        EXPECT_NEAR(std::max(l.a.x(), l.b.x()), f(xFar + 0.15 * span, 0).x(), 1e-9);
    }
    EXPECT_EQ(guides, 1);

    // Clockwise, the crank turns from the far extreme (below the x axis, atan2(-e, xFar)) to
    // the near one (A opposite B: atan2(e, -xNear)) by far - near degrees.
    const double far = std::atan2(-e, xFar) * 180 / std::numbers::pi;
    const double nearAngle = std::atan2(e, -xNear) * 180 / std::numbers::pi;
    const double farToNear = std::fmod(far - nearAngle + 720, 360);
    auto deg = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
    const QString text = SummaryLines(an, 1).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("об/мин по часовой стрелке"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("от дальнего до ближнего на %1°, обратно на %2°")
                                  .arg(deg(farToNear), deg(360 - farToNear))))
        << text.toStdString();
    // The slower stroke is the working one.
    const bool farToNearWorks = farToNear >= 180;
    EXPECT_TRUE(text.contains(farToNearWorks ? QStringLiteral("Рабочий ход: от дальнего до ближнего")
                                             : QStringLiteral("Рабочий ход: от ближнего до дальнего")))
        << text.toStdString();
}

// The chord method's diagrams: the velocity of the step 0-1 at 15° and of 1-2 at 45°, the
// acceleration from those two at 30°, each worked out here from the slider's table.
TEST(DiagramTest, ChordCurvesByHand) {
    MechanismInput in = SliderSet();
    in.clockwise = false;
    const Analysis an = Analyse(in);
    const double dt = (30 * std::numbers::pi / 180) / (in.rpm * 2 * std::numbers::pi / 60);
    const double s0 = an.positions[0].sB, s1 = an.positions[1].sB, s2 = an.positions[2].sB;
    const ChordDiagram v = ChordsOf(an, DiagramKind::Velocity);
    ASSERT_EQ(v.value.size(), 12u);
    EXPECT_NEAR(v.angle[0], 15, 1e-12);
    EXPECT_NEAR(v.angle[1], 45, 1e-12);
    EXPECT_NEAR(v.value[0], (s1 - s0) / dt, 1e-12);
    EXPECT_NEAR(v.value[1], (s2 - s1) / dt, 1e-12);
    // The exact velocity at 15° past position 0.
    PositionState at15;
    SolvePosition(in, an.positions[0].phi1 + 15, at15);
    EXPECT_NEAR(v.exact[0], at15.vB, 1e-12);
    const ChordDiagram a = ChordsOf(an, DiagramKind::Acceleration);
    EXPECT_NEAR(a.angle[0], 30, 1e-12);
    EXPECT_NEAR(a.value[0], ((s2 - s1) / dt - (s1 - s0) / dt) / dt, 1e-9);
    EXPECT_NEAR(a.exact[0], an.positions[1].aB, 1e-12);
    // The largest deviation is the largest of the rows, signed, in per cent of the curve's top.
    double largest = 0, top = 0;
    for (size_t k = 0; k < v.value.size(); ++k) {
        if (std::fabs(v.value[k] - v.exact[k]) > std::fabs(largest)) largest = v.value[k] - v.exact[k];
        top = std::max(top, std::fabs(v.exact[k]));
    }
    EXPECT_EQ(v.largestDeviation, largest);
    EXPECT_NEAR(v.largestPercent, 100 * std::fabs(largest) / top, 1e-12);
    EXPECT_GT(v.largestPercent, 0.1);  // twelve chords are visibly off the curve
}

// The rocker's turn from position 0 runs on without a jump where its angle passes 0°.
TEST(DiagramTest, RockerTurnHasNoJumpThroughZero) {
    MechanismInput in;
    in.crank = 0.05;
    in.coupler = 0.25;
    in.rocker = 0.3;
    in.pivotX = -0.4;
    in.pivotY = 0.25;
    in.assembly = Assembly::Right;
    const Analysis an = Analyse(in);
    const std::vector<PositionState> rev = Revolution(an);
    bool below = false, above = false;
    for (size_t j = 0; j < rev.size(); ++j) {
        below = below || rev[j].phi3 > 300;
        above = above || rev[j].phi3 < 60;
        if (j == 0) continue;
        EXPECT_LT(std::fabs(OutputValue(an, rev[j], DiagramKind::Displacement) -
                            OutputValue(an, rev[j - 1], DiagramKind::Displacement)),
                  2.0)
            << j;
    }
    ASSERT_TRUE(below && above) << "the fixture's rocker must pass 0°";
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
