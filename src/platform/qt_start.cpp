// StartQt: the application object, the platform rule and Qt's own translation.
#include "platform/qt_start.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The names of file types in Qt's file dialog, which Qt's Russian translation leaves in English.
class FileTypeWords : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        for (const auto& [english, russian] : {std::pair{"Folder", "Папка"},
                                               {"File", "Файл"},
                                               {"%1 File", "Файл %1"},
                                               {"Drive", "Диск"},
                                               {"Shortcut", "Ссылка"},
                                               {"Alias", "Ссылка"}})
            if (std::strcmp(source, english) == 0) return QString::fromUtf8(russian);
        return QString();
    }
};

}  // namespace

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
    static FileTypeWords fileTypes;
    QCoreApplication::installTranslator(&fileTypes);
}
