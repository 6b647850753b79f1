// StartQt: the application object, the platform rule and Qt's own translation.
#include "platform/qt_start.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstring>

void StartQt(QtWindows windows, const char* name) {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char argv0[64];
        static char* argv[] = {argv0, nullptr};
        std::snprintf(argv0, sizeof argv0, "%s", name);
        if (windows == QtWindows::None) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QGuiApplication(argc, argv);
        } else {
            new QApplication(argc, argv);
        }
    }
    static bool translated = false;
    if (windows == QtWindows::None || translated) return;
    translated = true;
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    else
        std::fprintf(stderr, "%s: Qt's Russian translation qtbase_ru is not installed\n", name);
}
