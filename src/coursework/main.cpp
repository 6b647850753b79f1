// mekvin-kinematics: the window for the student's own mechanism, or without a window the
// computation into files when the command line names them.
#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <iostream>
#include <string>
#include <vector>

#include "coursework/force_sheet.h"
#include "coursework/headless_run.h"
#include "coursework/kinematics_window.h"
#include "coursework/sheet.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("mekvin-kinematics"));
        QApplication::setDesktopFileName(QStringLiteral("io.github.mekvin.Kinematics"));
        // Qt's own dialogs (the file dialog of the exports) in Russian too.
        QTranslator qtRussian;
        if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QApplication::installTranslator(&qtRussian);
        }
        coursework::KinematicsWindow window;
        window.ShowFitted();
        return app.exec();
    }
    // Without a window the pictures need fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const coursework::SheetMakers makers{coursework::SheetPdf, coursework::SheetSvg,
                                         coursework::SheetPng, coursework::ForcesSheetPdf};
    return coursework::RunHeadless(args, makers, std::cout, std::cerr);
}
