// The bare window that the program's start-up is measured beside: a Qt main window of the same
// size with a menu bar, started the same way; prints the time from the launch
// (MEKVIN_LAUNCHED_NS, the launcher's realtime clock in nanoseconds) to its first exposure.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include "first_exposure.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstExposure filter("start-up of a bare Qt window",
                         [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    app.installEventFilter(&filter);
    QMainWindow window;
    window.setWindowTitle("Mekvin bare");
    window.menuBar()->addMenu("Файлы")->addAction("Bыxoд");
    window.resize(959, 476);
    window.show();
    return app.exec();
}
