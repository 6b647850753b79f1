// mekvin-render: turns the course pages (SRC_DIR/pages/*.svg) into the BMP pictures of the
// program's data folder, checks them against SRC_DIR/manifest.txt, and draws a contact sheet.
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "figure_registry.h"
#include "page_render.h"
#include "platform/qt_start.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mekvin-render SRC_DIR OUT_DIR [--sheet SHEET.png]\n");
    return 2;
}

void PrintLine(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The rendered page handed to the drawer as an image holding the page, and taken back.
QImage DrawRegisteredFigures(const QImage& page, FigureDrawer drawer) {
    TImage image;
    image.AutoSize = true;
    TBitmap* bitmap = image.Picture->Bitmap;
    bitmap->SetSize(page.width(), page.height());
    const QImage rgb32 = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(rgb32.constScanLine(y));
        std::uint32_t* to = bitmap->Bits() + std::size_t(y) * std::size_t(bitmap->Stride());
        for (int x = 0; x < page.width(); ++x) to[x] = from[x] | 0xFF000000u;
    }
    image.Width = page.width();
    image.Height = page.height();
    drawer(&image);
    QImage result(bitmap->Width(), bitmap->Height(), QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y)
        std::memcpy(result.scanLine(y), bitmap->Bits() + std::size_t(y) * bitmap->Stride(),
                    std::size_t(result.width()) * 4);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return Usage();
    if (argc == 5 && std::strcmp(argv[3], "--sheet") != 0) return Usage();
    PrepareRenderEnvironment();
    StartQt(QtWindows::None, "mekvin-render");

    const QDir src(QString::fromLocal8Bit(argv[1]));
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString sheetPath = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();

    QString error;
    if (!LoadPageFonts(error)) {
        PrintLine(QStringLiteral("mekvin-render: ") + error);
        return 1;
    }
    std::vector<ManifestEntry> manifest;
    if (!ReadManifest(src.filePath(QStringLiteral("manifest.txt")), manifest, error)) {
        PrintLine(QStringLiteral("mekvin-render: ") + error);
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        PrintLine(QStringLiteral("mekvin-render: cannot create %1").arg(outDir));
        return 1;
    }

    QStringList failures, pendingNames, lateSources, names;
    std::vector<QImage> rendered;

    // Every source must be a picture of the manifest: a misspelt name would otherwise be a page
    // that the program never finds.
    std::map<QString, bool> listed;
    for (const ManifestEntry& e : manifest) listed[e.name.chopped(4)] = true;
    const QDir pages(src.filePath(QStringLiteral("pages")));
    for (const QString& file : pages.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        if (!listed.count(QFileInfo(file).completeBaseName()))
            failures << QStringLiteral("pages/%1 is no picture of the manifest").arg(file);

    // A pending picture's source is still being written: its problems are reported as warnings
    // and do not fail the build until "pending" is removed from its line.
    QStringList warnings;
    for (const ManifestEntry& e : manifest) {
        QStringList& problems = e.pending ? warnings : failures;
        const QString svg = pages.filePath(e.name.chopped(4) + QStringLiteral(".svg"));
        if (!QFileInfo::exists(svg)) {
            if (e.pending)
                pendingNames << e.name;
            else
                failures << QStringLiteral("%1: its source pages/%2 is missing")
                                .arg(e.name, QFileInfo(svg).fileName());
            continue;
        }
        if (e.pending) lateSources << e.name;
        if (const QString missing = MissingGlyphs(svg); !missing.isEmpty()) {
            problems << QStringLiteral("%1: the Liberation fonts have no glyph for \"%2\"")
                            .arg(e.name, missing);
            if (!e.pending) continue;
        }
        QImage page = RenderSvgPage(svg, error);
        if (page.isNull()) {
            problems << QStringLiteral("%1: %2").arg(e.name, error);
            continue;
        }
        if (FigureDrawer drawer = FindFigureDrawer(e.name.toStdString()))
            page = DrawRegisteredFigures(page, drawer);
        if (page.width() < e.minWidth || page.height() < e.minHeight) {
            problems << QStringLiteral("%1: %2 × %3 pixels, smaller than the %4 × %5 it needs")
                            .arg(e.name)
                            .arg(page.width())
                            .arg(page.height())
                            .arg(e.minWidth)
                            .arg(e.minHeight);
            continue;
        }
        if (!WriteBmp24(page, QDir(outDir).filePath(e.name))) {
            failures << QStringLiteral("%1: cannot write it into %2").arg(e.name, outDir);
            continue;
        }
        rendered.push_back(page);
        names << e.name;
    }

    if (!sheetPath.isEmpty() && !MakeContactSheet(rendered, names).save(sheetPath, "png"))
        failures << QStringLiteral("cannot write the contact sheet %1").arg(sheetPath);

    for (const QString& name : lateSources)
        PrintLine(QStringLiteral("mekvin-render: %1 has a source now: remove \"pending\" from "
                                 "its manifest line")
                      .arg(name));
    PrintLine(QStringLiteral("mekvin-render: %1 pictures written to %2; %3 pending, not written "
                             "yet%4%5")
                  .arg(rendered.size())
                  .arg(outDir)
                  .arg(pendingNames.size())
                  .arg(pendingNames.isEmpty() ? QString() : QStringLiteral(": "))
                  .arg(pendingNames.join(QLatin1Char(' '))));
    for (const QString& w : warnings)
        PrintLine(QStringLiteral("mekvin-render: warning (pending picture): ") + w);
    for (const QString& f : failures) PrintLine(QStringLiteral("mekvin-render: error: ") + f);
    return failures.isEmpty() ? 0 : 1;
}
