// mekvin-kinematics: the window for the student's own mechanism, or without a window the
// computation into files when the command line names them.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "coursework/headless_run.h"
#include "coursework/kinematics_window.h"
#include "coursework/sheet.h"
#include "platform/qt_start.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        // Qt's own dialogs (the file dialog of the exports) speak Russian too.
        StartQt(QtWindows::Shown, "mekvin-kinematics");
        QApplication::setApplicationName(QStringLiteral("mekvin-kinematics"));
        QApplication::setDesktopFileName(QStringLiteral("io.github.mekvin.Kinematics"));
        coursework::KinematicsWindow window;
        window.ShowFitted();
        return QApplication::exec();
    }
    // Without a window the pictures need fonts but no display.
    StartQt(QtWindows::None, "mekvin-kinematics");
    const coursework::SheetMakers makers{coursework::SheetPdf, coursework::SheetSvg,
                                         coursework::SheetPng};
    return coursework::RunHeadless(args, makers, std::cout, std::cerr);
}
