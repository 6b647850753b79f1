// The tour's eyes: where the program's menus put their items, which menu mode a screenshot of
// the main window shows, which text a message box shows, and simple pixel measures.
//
// The menu geometry and the reference renderings come from the program's own main window and
// the Qt backend's own window code, built here without being shown, in the same style, faces
// and scale factor as the program under test (run this on the same display with the same
// QT_SCALE_FACTOR). All positions are device pixels.
//
//   tour_probe menus                     bar items of every mode, every submenu and its items,
//                                        and the bar items of the transfer-function window
//   tour_probe mode SHOT [transfer]      the menu mode whose bar SHOT (the main window, or the
//                                        transfer-function window) shows
//   tour_probe box SHOT TEXT...          which TEXT the message box in SHOT shows
//   tour_probe content SHOT X Y W H      pixels unlike the area's commonest colour; colours
//   tour_probe crisp SHOT X Y W H S      S × S blocks of the area that are not one colour
//   tour_probe ink SHOT X Y W H          centre of the dark pixels of the area
//   tour_probe same PICTURE SHOT X Y     pixels of PICTURE unlike SHOT's area at X, Y
//   tour_probe svg FILE OUT SIZE         renders an SVG file into a PNG of SIZE × SIZE
//   tour_probe grab X Y W H OUT          saves that area of the screen as a PNG
#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "platform/backend.h"
#include "platform/qt_form_window.h"
#include "state/step_commands.h"
#include "transfer/transfer_window.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "tour_probe: %s\n", what);
    return 2;
}

QImage LoadImage(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) std::fprintf(stderr, "tour_probe: cannot read %s\n", path);
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Dark(QRgb p) {
    return qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 < 100 * 1000;
}

// A window of the program as the Qt backend builds it, never shown on the screen, with the
// routine that sets which items its bar shows: the main window and its menu modes 0 to 7, or
// the transfer-function window and its two sets (0 "Cтoп", 1 "Cтapт" and "Bыxoд").
class ProgramWindow {
public:
    explicit ProgramWindow(bool transfer = false) : transfer_(transfer) {
        CurrentBackend();  // the application object with the program's style and faces
        TForm* form;
        if (transfer) {
            frmPereFuncA = new TfrmPereFuncA();
            form = frmPereFuncA;
        } else {
            FrmTMM_Main = new TFrmTMM_Main();
            form = FrmTMM_Main;
        }
        window_ = std::make_unique<qt_backend::FormWindow>(form, [](std::function<void()>) {});
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        SetMode(1);
        window_->show();
        QCoreApplication::processEvents();
    }

    int Modes() const { return transfer_ ? 2 : 8; }

    void SetMode(int mode) {
        if (transfer_)
            SetTransferMenuMode(mode);
        else
            SetMenuMode(mode);
        window_->Sync();
        window_->adjustSize();
        QCoreApplication::processEvents();
    }

    QMenuBar* Bar() const { return window_->MenuBar(); }
    double Ratio() const { return window_->devicePixelRatioF(); }

    QImage BarImage() const {
        return Bar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    bool transfer_;
    std::unique_ptr<qt_backend::FormWindow> window_;
};

QRect Device(const QRect& r, double ratio) {
    return {int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio),
            int(r.height() * ratio)};
}

void PrintMenu(QMenu* menu, double ratio) {
    menu->ensurePolished();
    const QSize size = menu->sizeHint() * ratio;
    std::printf("menu %s %d %d\n", qPrintable(menu->objectName()), size.width(), size.height());
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QRect r = Device(menu->actionGeometry(a), ratio);
        std::printf("item %s %s %d %d %d %d%s\n", qPrintable(menu->objectName()),
                    qPrintable(a->objectName()), r.x(), r.y(), r.width(), r.height(),
                    a->menu() ? " sub" : "");
    }
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->menu()) PrintMenu(a->menu(), ratio);
}

// The visible bar items of every mode, as "KIND MODE NAME X Y W H [sub]".
void PrintBars(ProgramWindow& w, const char* kind) {
    const double ratio = w.Ratio();
    for (int mode = 0; mode < w.Modes(); ++mode) {
        w.SetMode(mode);
        for (QAction* a : w.Bar()->actions()) {
            if (!a->isVisible()) continue;
            const QRect r = Device(w.Bar()->actionGeometry(a), ratio);
            std::printf("%s %d %s %d %d %d %d%s\n", kind, mode, qPrintable(a->objectName()), r.x(),
                        r.y(), r.width(), r.height(), a->menu() ? " sub" : "");
        }
    }
}

int Menus() {
    ProgramWindow w;
    std::printf("barheight %d\n", int(w.Bar()->height() * w.Ratio()));
    PrintBars(w, "bar");
    w.SetMode(1);
    for (QAction* a : w.Bar()->actions())
        if (a->isVisible() && a->menu()) PrintMenu(a->menu(), w.Ratio());
    ProgramWindow transfer(true);
    PrintBars(transfer, "tbar");
    return 0;
}

// Which columns of a bar hold text.
std::vector<bool> InkColumns(const QImage& image, int height) {
    std::vector<bool> ink(std::size_t(image.width()), false);
    for (int y = 0; y < std::min(height, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image.pixel(x, y))) ink[std::size_t(x)] = true;
    return ink;
}

// The mode whose rendered bar has its text in the same columns as the screenshot's bar.
int Mode(const char* shot, bool transfer) {
    const QImage live = LoadImage(shot);
    if (live.isNull()) return 2;
    ProgramWindow w(transfer);
    int best = -1;
    int bestDiff = 1 << 30;
    int liveInk = 0;
    for (int mode = 0; mode < w.Modes(); ++mode) {
        w.SetMode(mode);
        const QImage bar = w.BarImage();
        const std::vector<bool> want = InkColumns(bar, bar.height());
        const std::vector<bool> got = InkColumns(live, bar.height());
        int diff = 0;
        liveInk = 0;
        for (std::size_t x = 0; x < got.size(); ++x) {
            const bool expected = x < want.size() && want[x];
            diff += got[x] != expected;
            liveInk += got[x];
        }
        if (diff < bestDiff) {
            bestDiff = diff;
            best = mode;
        }
    }
    // A few columns of a glyph's edge may fall either way; a wrong mode differs by whole words.
    const bool sure = bestDiff <= std::max(3, liveInk / 50);
    std::printf("mode %s diff %d ink %d\n", sure ? qPrintable(QString::number(best)) : "?",
                bestDiff, liveInk);
    return 0;
}

// Renders a message box as the backend shows one, never on the screen.
QImage RenderBox(const QString& text, QRect* buttons) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Mekvin"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QCoreApplication::processEvents();
    if (auto* b = box.findChild<QDialogButtonBox*>())
        *buttons = Device(b->geometry(), box.devicePixelRatioF());
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    box.hide();
    return image;
}

// The box's text is told by its pixels: its picture outside the buttons (whose focus frame
// differs on the screen) must equal the rendering of one of the texts.
int Box(const char* shot, int count, char** texts) {
    const QImage live = LoadImage(shot);
    if (live.isNull()) return 2;
    ProgramWindow w;
    int best = -1;
    long bestDiff = -1;
    for (int i = 0; i < count; ++i) {
        QRect buttons;
        const QImage want = RenderBox(QString::fromUtf8(texts[i]), &buttons);
        if (want.size() != live.size()) continue;
        long diff = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (!buttons.contains(x, y) && want.pixel(x, y) != live.pixel(x, y)) ++diff;
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = i;
        }
    }
    const long area = long(live.width()) * live.height();
    if (best < 0 || bestDiff > area / 2000) {
        std::printf("match none diff %ld\n", bestDiff);
    } else {
        std::printf("match %d diff %ld\n", best + 1, bestDiff);
    }
    return 0;
}

QRect AreaArg(char** argv, const QImage& image) {
    return QRect(std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]))
        .intersected(image.rect());
}

int Content(const char* shot, char** area) {
    const QImage image = LoadImage(shot);
    if (image.isNull()) return 2;
    const QRect r = AreaArg(area, image);
    QHash<QRgb, long> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
    long commonest = 0;
    for (long n : counts) commonest = std::max(commonest, n);
    const long total = long(r.width()) * r.height();
    std::printf("pixels %ld colours %lld\n", total - commonest, (long long)counts.size());
    return 0;
}

int Crisp(const char* shot, char** area, int s) {
    const QImage image = LoadImage(shot);
    if (image.isNull() || s < 1) return 2;
    const QRect r = AreaArg(area, image);
    long blocks = 0;
    long mixed = 0;
    for (int y = r.top(); y + s - 1 <= r.bottom(); y += s)
        for (int x = r.left(); x + s - 1 <= r.right(); x += s) {
            ++blocks;
            const QRgb first = image.pixel(x, y);
            bool same = true;
            for (int dy = 0; dy < s && same; ++dy)
                for (int dx = 0; dx < s && same; ++dx) same = image.pixel(x + dx, y + dy) == first;
            mixed += !same;
        }
    std::printf("blocks %ld mixed %ld\n", blocks, mixed);
    return 0;
}

int Ink(const char* shot, char** area) {
    const QImage image = LoadImage(shot);
    if (image.isNull()) return 2;
    const QRect r = AreaArg(area, image);
    QRect found;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Dark(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
    if (found.isEmpty()) {
        std::printf("centre none\n");
    } else {
        std::printf("centre %d %d\n", found.center().x(), found.center().y());
    }
    return 0;
}

int Same(const char* picture, const char* shot, int x0, int y0) {
    const QImage want = LoadImage(picture);
    const QImage got = LoadImage(shot);
    if (want.isNull() || got.isNull()) return 2;
    long diff = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (!got.rect().contains(x0 + x, y0 + y) ||
                got.pixel(x0 + x, y0 + y) != want.pixel(x, y))
                ++diff;
    std::printf("size %d %d differ %ld\n", want.width(), want.height(), diff);
    return 0;
}

int Svg(const char* file, const char* out, int size) {
    QSvgRenderer renderer(QString::fromLocal8Bit(file));
    if (!renderer.isValid() || size < 1) return Fail("not a valid SVG picture");
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(out)) ? 0 : Fail("cannot write the PNG file");
}

// The screen's pixels, at the device pixels given.
int Grab(char** area, const char* out) {
    QGuiApplication* app = qGuiApp;
    QScreen* screen = app ? app->primaryScreen() : nullptr;
    if (!screen) return Fail("no screen");
    const qreal f = screen->devicePixelRatio();
    const QPixmap shot =
        screen->grabWindow(0, int(std::atoi(area[0]) / f), int(std::atoi(area[1]) / f),
                           int(std::atoi(area[2]) / f), int(std::atoi(area[3]) / f));
    if (shot.isNull()) return Fail("cannot grab the screen");
    return shot.toImage().save(QString::fromLocal8Bit(out)) ? 0 : Fail("cannot write the PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: tour_probe COMMAND ...");
    const char* command = argv[1];
    auto is = [&](const char* name, int args) {
        return std::strcmp(command, name) == 0 && argc >= args + 2;
    };
    if (is("menus", 0)) return Menus();
    if (is("mode", 1)) return Mode(argv[2], argc > 3 && std::strcmp(argv[3], "transfer") == 0);
    if (is("box", 2)) return Box(argv[2], argc - 3, argv + 3);
    if (is("content", 5)) return Content(argv[2], argv + 3);
    if (is("crisp", 6)) return Crisp(argv[2], argv + 3, std::atoi(argv[7]));
    if (is("ink", 5)) return Ink(argv[2], argv + 3);
    if (is("same", 4)) return Same(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (is("svg", 3)) {
        QGuiApplication app(argc, argv);
        return Svg(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (is("grab", 5)) {
        QGuiApplication app(argc, argv);
        return Grab(argv + 2, argv[6]);
    }
    return Fail("unknown command or too few arguments");
}
