// mekvin-kinematics: the window for the student's own mechanism, or without a window the
// computation into files when the command line names them.
#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "coursework/headless_run.h"
#include "coursework/kinematics_window.h"
#include "coursework/sheet.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("mekvin-kinematics"));
        QApplication::setDesktopFileName(QStringLiteral("io.github.mekvin.Kinematics"));
        coursework::KinematicsWindow window;
        window.show();
        return app.exec();
    }
    // Without a window the pictures need fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const coursework::SheetMakers makers{coursework::SheetPdf, coursework::SheetSvg,
                                         coursework::SheetPng};
    return coursework::RunHeadless(args, makers, std::cout, std::cerr);
}
