// The face table and the one registration of the Liberation files.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <cstddef>

namespace {

const char kFontDir[] = "/usr/share/fonts/truetype/liberation2/";

struct FaceFiles {
    const char* stem;      // the files' common start
    const char* fallback;  // fontconfig's family when a file cannot be loaded
};
// In the order of Face.
constexpr std::array<FaceFiles, 3> kFaces{{{"LiberationSerif", "Liberation Serif"},
                                           {"LiberationSans", "Liberation Sans"},
                                           {"LiberationMono", "Liberation Mono"}}};

bool SameName(const std::string& a, const char* b) {
    return QString::fromUtf8(a).trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

Face FaceOfName(const std::string& name) {
    if (SameName(name, "Times New Roman") || IsSymbolFace(name)) return Face::Serif;
    if (SameName(name, "Courier New")) return Face::Mono;
    return Face::Sans;
}

bool IsSymbolFace(const std::string& name) {
    return SameName(name, "Symbol");
}

QString FamilyOf(Face face) {
    static const std::array<QString, 3> families = [] {
        std::array<QString, 3> found;
        for (std::size_t i = 0; i < kFaces.size(); ++i) {
            found[i] = QString::fromLatin1(kFaces[i].fallback);
            for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
                const QString file = QString::fromLatin1(kFontDir) + kFaces[i].stem +
                                     QLatin1Char('-') + QLatin1String(style) +
                                     QLatin1String(".ttf");
                const int id = QFontDatabase::addApplicationFont(file);
                const QStringList names = QFontDatabase::applicationFontFamilies(id);
                if (id >= 0 && !names.isEmpty()) found[i] = names.front();
            }
        }
        return found;
    }();
    return families[std::size_t(face)];
}
