// mekvin-kinematics: the window for the student's own mechanism, or without a window the
// computation into files when the command line names them.
#include <QApplication>
#include <QIcon>
#include <iostream>
#include <string>
#include <vector>

#include "coursework/force_sheet.h"
#include "coursework/headless_run.h"
#include "coursework/kinematics_window.h"
#include "coursework/sheet.h"
#include "platform/qt_start.h"
#include "platform/svg_icon.h"

namespace {

// True when Qt would look for a display (X11 or Wayland) and neither is there.
bool NoDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool windowSystem =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return windowSystem && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The program's own icon at every size: the simpler drawing up to 24 pixels.
QIcon CompanionIcon() {
    return SvgIcon(QStringLiteral(":/mekvin/mekvin-kinematics.svg"), {32, 48, 64, 128, 256},
                   SvgIcon(QStringLiteral(":/mekvin/mekvin-kinematics-small.svg"), {16, 22, 24}));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        // Real windows need a display: say so in one line, rather than let Qt abort.
        if (NoDisplay()) {
            std::cerr
                << "mekvin-kinematics: no display to open the window on (DISPLAY is not set)\n";
            return 1;
        }
        // Qt's own dialogs (the file dialog of the exports) speak Russian too.
        StartQt(QtWindows::Shown, "mekvin-kinematics");
        QApplication::setApplicationName(QStringLiteral("mekvin-kinematics"));
        // The desktop entry names this class (StartupWMClass) and this file (Wayland's app id).
        QApplication::setDesktopFileName(QStringLiteral("io.github.mekvin.Kinematics"));
        QApplication::setWindowIcon(CompanionIcon());
        coursework::KinematicsWindow window;
        window.ShowFitted();
        return QApplication::exec();
    }
    // Without a window the pictures need fonts but no display.
    StartQt(QtWindows::None, "mekvin-kinematics");
    const coursework::SheetMakers makers{coursework::SheetPdf, coursework::SheetSvg,
                                         coursework::SheetPng, coursework::ForcesSheetPdf};
    return coursework::RunHeadless(args, makers, std::cout, std::cerr);
}
