// The course-page renderer's pieces: the picture manifest, SVG pages to images, BMP output and
// the contact sheet; the mekvin-render tool and its tests share them.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// One picture the program reads: its file name in the data folder and the least size its
// lessons draw on. A pending picture has no source yet and is skipped.
struct ManifestEntry {
    QString name;
    int minWidth = 0;
    int minHeight = 0;
    bool pending = false;
};

// Reads a manifest: one picture per line, "<Name>.bmp <min width> <min height> [pending]";
// blank lines and lines starting with '#' are ignored. On a malformed line, a name given twice
// or an unreadable file, returns false with error naming the line.
bool ReadManifest(const QString& path, std::vector<ManifestEntry>& entries, QString& error);

// The SVG page's own pixel size rendered onto white, antialiased. Returns a null image with
// error set when the file is no valid SVG or has no size.
QImage RenderSvgPage(const QString& svgPath, QString& error);

// The characters of the page's texts that none of the Liberation fonts has (they would be drawn
// as nothing at all), each once, in order of first use; empty when every one is there.
QString MissingGlyphs(const QString& svgPath);

// Writes the image as a 24-bit BMP; false when it cannot be written.
bool WriteBmp24(const QImage& image, const QString& path);

// Thumbnails of the pictures with their names below, in a grid, on white.
QImage MakeContactSheet(const std::vector<QImage>& pictures, const QStringList& names,
                        int thumbWidth = 220, int columns = 5);

// Pins the font configuration (only the Liberation fonts, fixed antialiasing and hinting), so
// that every machine renders the same glyphs; call before the QGuiApplication is created.
// LoadPageFonts registers the twelve Liberation files after it; false when one cannot be loaded.
void PrepareRenderEnvironment();
bool LoadPageFonts(QString& error);
