// The bare window that the program's start-up is measured beside: a Qt main window of the same
// size with a menu bar, started the same way; prints the time from the launch
// (MEKVIN_LAUNCHED_NS, the launcher's realtime clock in nanoseconds) to its first exposure.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(object);
        if (!done_ && event->type() == QEvent::Expose && window && window->isExposed()) {
            done_ = true;
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            const char* launched = std::getenv("MEKVIN_LAUNCHED_NS");
            const double ms =
                launched
                    ? (double(now.tv_sec) * 1e9 + now.tv_nsec - std::strtod(launched, nullptr)) /
                          1e6
                    : -1;
            std::printf("start-up of a bare Qt window: %.1f ms\n", ms);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstExposure filter;
    app.installEventFilter(&filter);
    QMainWindow window;
    window.setWindowTitle("Mekvin bare");
    window.menuBar()->addMenu("Файлы")->addAction("Bыxoд");
    window.resize(959, 476);
    window.show();
    return app.exec();
}
