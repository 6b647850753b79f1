// The sheet at both formats: no text overlaps another or leaves its part (the layout check, seen
// to fail on an overlapping fixture), labels kept apart with leader lines, and the frame and
// title block measured in the PDF in millimetres.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "coursework/mechanism_oracle.h"
#include "coursework/picture_fixtures.h"
#include "coursework/force_sheet.h"
#include "coursework/plan_pictures.h"
#include "coursework/qt_environment.h"
#include "coursework/sheet.h"
#include "coursework/sheet_frame.h"

namespace {

using namespace coursework;

testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new coursework_test::QtEnvironment);

// The slider-crank of these tests: a shorter rod and a faster crank than the pictures' one.
MechanismInput Slider() {
    MechanismInput in = coursework_test::SliderSet();
    in.crank = 0.08;
    in.coupler = 0.3;
    in.offset = 0.025;
    in.rpm = 150;
    return in;
}

MechanismInput FourBar() {
    return coursework_test::FourBarSet();
}

// Paints into an image at 96 dpi and returns the painter's text boxes.
template <typename Paint>
std::vector<QRectF> TextsOf(QSizeF sizeMm, Paint paint) {
    QImage image((int)(sizeMm.width() * 96 / 25.4), (int)(sizeMm.height() * 96 / 25.4),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    PaperPainter pp(painter);
    paint(pp);
    return pp.TextBoxes();
}

TEST(LayoutCheckTest, FindsAnOverlapAndPlacingAvoidsIt) {
    // Two numbers on one spot, as B's numbers fell near an extreme position.
    const std::vector<QRectF> crowded = TextsOf(QSizeF(60, 40), [](PaperPainter& pp) {
        pp.Text(QPointF(20, 20), QStringLiteral("11"), 2.2, Qt::black, Qt::AlignCenter);
        pp.Text(QPointF(20.5, 20.3), QStringLiteral("0"), 2.2, Qt::black, Qt::AlignCenter);
    });
    const auto overlaps = OverlappingBoxes(crowded);
    ASSERT_EQ(overlaps.size(), 1u);
    EXPECT_EQ(overlaps[0], std::make_pair(0, 1));
    // Placed, the same three labels keep apart, and the farther ones get a leader line.
    QPointF placed[3];
    const std::vector<QRectF> apart = TextsOf(QSizeF(60, 40), [&](PaperPainter& pp) {
        const char* const names[] = {"0", "11", "1"};
        for (int i = 0; i < 3; ++i) {
            placed[i] = pp.PlaceText(QPointF(20, 20), QPointF(20, 17), QString::fromLatin1(names[i]),
                                     2.2, Qt::black, QRectF(0, 0, 60, 40));
        }
    });
    EXPECT_TRUE(OverlappingBoxes(apart).empty());
    EXPECT_NE(placed[0], placed[1]);
    // Touching boxes are no overlap.
    EXPECT_TRUE(OverlappingBoxes({QRectF(0, 0, 5, 2), QRectF(5, 0, 5, 2)}).empty());
}

// Every text of the sheet lies inside one part of the layout (or the title block) and touches
// no other text, at both formats, for both mechanisms, with the chord curves and own poles too.
TEST(LayoutCheckTest, SheetTextsKeepApartAtBothSizes) {
    for (const MechanismInput& in : {FourBar(), Slider()}) {
        const Analysis an = Analyse(in);
        for (const SheetFormat format : {SheetFormat::A1, SheetFormat::A3}) {
            for (const bool variant : {false, true}) {
                SCOPED_TRACE(testing::Message() << (format == SheetFormat::A1 ? "A1 " : "A3 ")
                                                << (in.kind == MechanismKind::FourBar ? "four-bar"
                                                                                      : "slider")
                                                << (variant ? " own poles, chords" : ""));
                SheetOptions o;
                o.format = format;
                o.commonVelocityPole = !variant;
                o.chords = variant;
                o.title.student = "Иванова-Константинопольская А. В.";
                o.title.department = "Кафедра теории механизмов и машин";
                o.title.group = "МТ-21";
                const std::vector<QRectF> texts = TextsOf(
                    SheetSizeMm(format), [&](PaperPainter& pp) { PaintSheet(pp, an, o); });
                ASSERT_GT(texts.size(), 200u);
                for (const auto& [i, j] : OverlappingBoxes(texts)) {
                    ADD_FAILURE() << "texts overlap at (" << texts[i].x() << ", " << texts[i].y()
                                  << ") and (" << texts[j].x() << ", " << texts[j].y() << ")";
                }
                const std::vector<QRectF> parts = SheetLayout(format);
                for (size_t a = 0; a < parts.size(); ++a) {
                    for (size_t b = a + 1; b < parts.size(); ++b) {
                        EXPECT_FALSE(parts[a].intersects(parts[b])) << a << " and " << b;
                    }
                    EXPECT_TRUE(FrameRect(format).contains(parts[a])) << a;
                }
                for (const QRectF& t : texts) {
                    if (t.isEmpty()) continue;
                    bool inside = false;
                    for (const QRectF& p : parts) inside = inside || p.contains(t);
                    EXPECT_TRUE(inside) << "text at (" << t.x() << ", " << t.y() << ") "
                                        << t.width() << " x " << t.height() << " leaves its part";
                }
            }
        }
    }
}

// The second sheet's texts at every position, at both formats, for three mechanisms: none
// touches another, so the forces' names crowding a plan's corner are moved apart. The check is
// seen to fail on the same sheet with one name painted again a little off its place.
TEST(LayoutCheckTest, ForceSheetTextsKeepApartAtEveryPosition) {
    MechanismInput shortRod = Slider();
    shortRod.coupler = 0.2;
    for (const MechanismInput& in : {FourBar(), Slider(), shortRod}) {
        const Analysis an = Analyse(in);
        ForceInput fin;
        fin.load = in.kind == MechanismKind::FourBar ? 15 : 400;
        const ForceAnalysis fa = AnalyseForces(an, fin);
        ASSERT_TRUE(fa.failure.empty()) << fa.failure;
        for (const SheetFormat format : {SheetFormat::A1, SheetFormat::A3}) {
            for (int k = 0; k < int(fa.positions.size()); ++k) {
                SCOPED_TRACE(testing::Message()
                             << (format == SheetFormat::A1 ? "A1 " : "A3 ")
                             << (in.kind == MechanismKind::FourBar ? "four-bar" : "slider")
                             << " l2 = " << in.coupler << ", position " << k);
                SheetOptions o;
                o.format = format;
                o.planPosition = k;
                o.title.student = "Иванова-Константинопольская А. В.";
                const bool fixture = k == 0;
                const std::vector<QRectF> texts =
                    TextsOf(SheetSizeMm(format), [&](PaperPainter& pp) {
                        PaintForcesSheet(pp, an, fa, o);
                        if (fixture) {
                            // A name over one of the sheet's texts, 0.4 mm right of its centre:
                            // every overlap found is with it, so the rest stays checked.
                            const QRectF taken = pp.TextBoxes()[40];
                            pp.Label(taken.center() + QPointF(0.4, 0), QStringLiteral("R"),
                                     QStringLiteral("12"), 3.0, Qt::black);
                        }
                    });
                ASSERT_GT(texts.size(), 100u);
                const auto overlaps = OverlappingBoxes(texts);
                if (fixture) {
                    ASSERT_FALSE(overlaps.empty());
                    for (const auto& [i, j] : overlaps) EXPECT_EQ(j, int(texts.size()) - 1);
                    continue;
                }
                for (const auto& [i, j] : overlaps) {
                    ADD_FAILURE() << "texts overlap at (" << texts[i].x() << ", " << texts[i].y()
                                  << ") and (" << texts[j].x() << ", " << texts[j].y() << ")";
                }
            }
        }
    }
}

// The oracle's velocity and acceleration of A and B at every position of the analysis.
struct OracleMotion {
    double vAx, vAy, vBx, vBy, aAx, aAy, aBx, aBy;
};
std::vector<OracleMotion> OracleOf(const Analysis& an) {
    const MechanismInput& in = an.input;
    constexpr int M = 720;
    const int n = (int)an.positions.size();
    const double w1 = an.omega1, phi0 = an.positions[0].phi1 * oracle::kPi / 180;
    std::vector<double> xB(M), yB(M);
    for (int j = 0; j < M; ++j) {
        const oracle::Placement p = oracle::Place(in, phi0 + 2 * oracle::kPi * j / M);
        xB[j] = p.xB;
        yB[j] = p.yB;
    }
    const oracle::SpectralDerivative dx(xB), dy(yB);
    std::vector<OracleMotion> out;
    const int dir = in.clockwise ? -1 : 1;
    for (int k = 0; k < n; ++k) {
        const size_t j = (size_t)(((dir * k * (M / n)) % M + M) % M);
        const oracle::Placement p = oracle::Place(in, phi0 + 2 * oracle::kPi * j / M);
        OracleMotion m;
        m.vAx = -w1 * p.yA;
        m.vAy = w1 * p.xA;
        m.aAx = -w1 * w1 * p.xA;
        m.aAy = -w1 * w1 * p.yA;
        m.vBx = w1 * dx.At(j, 1);
        m.vBy = w1 * dy.At(j, 1);
        m.aBx = w1 * w1 * dx.At(j, 2);
        m.aBy = w1 * w1 * dy.At(j, 2);
        out.push_back(m);
    }
    return out;
}

// A painted vector against a plan vector: from the pole, (x, y) / mu on paper with y down.
void ExpectVector(const PaperPainter::PaintedVector& v, QPointF pole, double mu, double x, double y,
                  double size) {
    const QPointF d = v.to - v.from;
    EXPECT_NEAR(v.from.x(), pole.x(), 1e-9);
    EXPECT_NEAR(v.from.y(), pole.y(), 1e-9);
    EXPECT_NEAR(std::hypot(d.x(), d.y()), std::hypot(x, y) / mu, 1e-9 * size / mu);
    if (std::hypot(x, y) > 1e-9 * size) {
        EXPECT_NEAR(std::remainder(std::atan2(-d.y(), d.x()) - std::atan2(y, x), 2 * oracle::kPi),
                    0, 1e-9);
    }
}

// Every velocity plan of every position and the chosen acceleration plans, vector by vector,
// against the independent model, on both sheets.
TEST(SheetPlansTest, VectorsMatchTheIndependentModel) {
    for (MechanismInput in : {FourBar(), Slider()}) {
        in.points = {};
        const Analysis an = Analyse(in);
        const std::vector<OracleMotion> want = OracleOf(an);
        const int n = (int)an.positions.size();
        for (const SheetFormat format : {SheetFormat::A1, SheetFormat::A3}) {
            SCOPED_TRACE(format == SheetFormat::A1 ? "A1" : "A3");
            SheetOptions o;
            o.format = format;
            o.accelerationPositions = {2, 7};
            QImage image(10, 10, QImage::Format_RGB32);
            QPainter painter(&image);
            PaperPainter pp(painter);
            PaintSheet(pp, an, o);
            std::vector<PaperPainter::PaintedVector> a, b;
            for (const auto& v : pp.Vectors()) {
                if (v.colour == ink::kA) a.push_back(v);
                if (v.colour == ink::kB) b.push_back(v);
            }
            ASSERT_EQ(a.size(), (size_t)n + 2);
            ASSERT_EQ(b.size(), (size_t)n + 2);
            const std::vector<QRectF> layout = SheetLayout(format);
            const PlanFrame f = VelocityPlansFrame(an, layout[1]);
            const double vSize = std::hypot(want[0].vAx, want[0].vAy);
            for (int k = 0; k < n; ++k) {
                SCOPED_TRACE(k);
                ExpectVector(a[k], f(0, 0), f.mu, want[k].vAx, want[k].vAy, vSize);
                ExpectVector(b[k], f(0, 0), f.mu, want[k].vBx, want[k].vBy, vSize);
            }
            const QRectF acc = layout[2];
            for (int i = 0; i < 2; ++i) {
                const int k = o.accelerationPositions[i];
                const bool across = acc.width() >= acc.height();
                const QRectF part =
                    (across ? QRectF(acc.left() + i * acc.width() / 2, acc.top(), acc.width() / 2,
                                     acc.height())
                            : QRectF(acc.left(), acc.top() + i * acc.height() / 2, acc.width(),
                                     acc.height() / 2))
                        .adjusted(1, 0, -1, -1);
                const PlanFrame g = AccelerationPlanFrame(an, k, part);
                const double aSize = std::hypot(want[k].aAx, want[k].aAy);
                ExpectVector(a[n + i], g(0, 0), g.mu, want[k].aAx, want[k].aAy, aSize);
                ExpectVector(b[n + i], g(0, 0), g.mu, want[k].aBx, want[k].aBy, aSize);
            }
        }
    }
}

namespace fs = std::filesystem;

using coursework_test::Output;

// The first dark pixel's index along a row or column between two indices (step +1 or -1).
int FirstDark(const QImage& img, bool alongRow, int fixed, int from, int to) {
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step) {
        const QRgb c = alongRow ? img.pixel(i, fixed) : img.pixel(fixed, i);
        if (qGray(c) < 128) return i;
    }
    return -1;
}

// A word's box in the PDF (mm from the page's top left) from pdftotext's boxes in points.
bool WordBox(const std::string& bbox, const std::string& word, QRectF& box) {
    const std::string key = ">" + word + "</word>";
    const size_t at = bbox.find(key);
    if (at == std::string::npos) return false;
    const size_t start = bbox.rfind("<word", at);
    double x0, y0, x1, y1;
    if (std::sscanf(bbox.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                    &x0, &y0, &x1, &y1) != 4) {
        return false;
    }
    const double mm = 25.4 / 72;
    box = QRectF(QPointF(x0 * mm, y0 * mm), QPointF(x1 * mm, y1 * mm));
    return true;
}

// The frame 20 mm from the left edge and 5 mm from the others, the title block 185 x 55 mm in
// its bottom right corner with the student, the teacher and the scale in their cells.
TEST(SheetFrameTest, MeasuredInThePdf) {
    const Analysis an = Analyse(FourBar());
    const fs::path dir = fs::temp_directory_path() / ("coursework-frame-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const SheetFormat format : {SheetFormat::A3, SheetFormat::A1}) {
        const bool a1 = format == SheetFormat::A1;
        SCOPED_TRACE(a1 ? "A1" : "A3");
        SheetOptions o;
        o.format = format;
        o.scaleNumber = 17;  // 1:20, which the plan fits at both sizes
        o.title.student = "Сидоров";
        o.title.teacher = "Кузнецов";
        const std::string pdf = (dir / "sheet.pdf").string();
        std::ofstream(pdf, std::ios::binary) << SheetPdf(an, o);
        const std::string info = Output("pdfinfo " + pdf);
        EXPECT_NE(info.find(a1 ? "2384 x 1684 pts (A1)" : "1191 x 842 pts (A3)"),
                  std::string::npos)
            << info;
        // 5 pixels a millimetre.
        Output("pdftoppm -r 127 -png -singlefile " + pdf + " " + (dir / "page").string());
        const QImage page(QString::fromStdString((dir / "page.png").string()));
        const double W = a1 ? 841 : 420, H = a1 ? 594 : 297;
        ASSERT_NEAR(page.width(), W * 5, 3);
        auto px = [](double mm) { return (int)std::lround(mm * 5); };
        const int midY = px(H / 2);
        EXPECT_NEAR(FirstDark(page, true, midY, 0, px(W / 2)) / 5.0, 20 - 0.35, 0.3);
        EXPECT_NEAR(FirstDark(page, true, midY, page.width() - 1, px(W / 2)) / 5.0, W - 5 + 0.35,
                    0.3);
        EXPECT_NEAR(FirstDark(page, false, px(21), 0, midY) / 5.0, 5 - 0.35, 0.3);
        EXPECT_NEAR(FirstDark(page, false, px(21), page.height() - 1, midY) / 5.0, H - 5 + 0.35,
                    0.3);
        // The title block's left edge along its bottom row, its top along its first column.
        const double left = W - 5 - 185, top = H - 5 - 55;
        EXPECT_NEAR(FirstDark(page, true, px(H - 7.5), px(left - 1.5), px(W - 10)) / 5.0,
                    left - 0.35, 0.3);
        EXPECT_NEAR(FirstDark(page, false, px(left + 3.5), px(top - 10), px(H - 10)) / 5.0,
                    top - 0.35, 0.3);
        const std::string bbox = Output("pdftotext -bbox " + pdf + " -");
        QRectF box;
        ASSERT_TRUE(WordBox(bbox, "Сидоров", box));
        EXPECT_TRUE(QRectF(left + 17, top + 25, 23, 5).contains(box)) << box.x() << " " << box.y();
        ASSERT_TRUE(WordBox(bbox, "Кузнецов", box));
        EXPECT_TRUE(QRectF(left + 17, top + 30, 23, 5).contains(box)) << box.x() << " " << box.y();
        ASSERT_TRUE(WordBox(bbox, "1:20", box));
        EXPECT_TRUE(QRectF(left + 167, top + 20, 18, 15).contains(box)) << box.x() << " " << box.y();
        ASSERT_TRUE(WordBox(bbox, "Разраб.", box));
        EXPECT_TRUE(QRectF(left, top + 25, 17, 5).contains(box)) << box.x() << " " << box.y();
    }
    // Left to the program, the scale in the block is the one the plan was drawn at (1:10 on A3
    // for this four-bar, as its caption says).
    SheetOptions o;
    const std::string pdf = (dir / "auto.pdf").string();
    std::ofstream(pdf, std::ios::binary) << SheetPdf(an, o);
    const std::string bbox = Output("pdftotext -bbox " + pdf + " -");
    QRectF box;
    ASSERT_TRUE(WordBox(bbox, "1:10", box));
    const QRectF t = TitleBlockRect(SheetFormat::A3);
    EXPECT_TRUE(QRectF(t.left() + 167, t.top() + 20, 18, 15).contains(box));
    EXPECT_NE(Output("pdftotext " + pdf + " -").find("(М 1:10)"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
