// The course-page renderer's pieces: manifest reading, SVG rendering, BMP writing, the contact
// sheet and the pinned font set-up.
#include "page_render.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

const char kFontDir[] = "/usr/share/fonts/truetype/liberation2";

// Only the Liberation fonts, grey-scale antialiasing and slight hinting, whatever the machine's
// or the user's font configuration says; the generic families resolve to Liberation too.
const char kFontConfig[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <alias><family>serif</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdnone</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

}  // namespace

bool ReadManifest(const QString& path, std::vector<ManifestEntry>& entries, QString& error) {
    entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read the manifest %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    QSet<QString> seen;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ManifestEntry e;
        bool okWidth = false, okHeight = false;
        if (words.size() >= 3) {
            e.name = words[0];
            e.minWidth = words[1].toInt(&okWidth);
            e.minHeight = words[2].toInt(&okHeight);
        }
        const bool pendingWord = words.size() == 4 && words[3] == QLatin1String("pending");
        if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && !pendingWord) ||
            !okWidth || !okHeight || e.minWidth <= 0 || e.minHeight <= 0 ||
            !e.name.endsWith(QLatin1String(".bmp")) || e.name.size() <= 4) {
            error = QStringLiteral(
                        "%1:%2: expected \"<Name>.bmp <min width> <min height> "
                        "[pending]\", got \"%3\"")
                        .arg(path)
                        .arg(lineNumber)
                        .arg(line);
            return false;
        }
        if (seen.contains(e.name)) {
            error =
                QStringLiteral("%1:%2: %3 is listed twice").arg(path).arg(lineNumber).arg(e.name);
            return false;
        }
        seen.insert(e.name);
        e.pending = pendingWord;
        entries.push_back(e);
    }
    return true;
}

QImage RenderSvgPage(const QString& svgPath, QString& error) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        error = QStringLiteral("%1 is not a valid SVG file").arg(svgPath);
        return {};
    }
    const QSize size = renderer.defaultSize();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 4000 || size.height() > 4000) {
        error = QStringLiteral("%1 has no usable width and height").arg(svgPath);
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

QString MissingGlyphs(const QString& svgPath) {
    static const std::vector<QRawFont> fonts = [] {
        std::vector<QRawFont> list;
        for (const char* face : {"Serif", "Sans", "Mono"})
            list.emplace_back(QStringLiteral("%1/Liberation%2-Regular.ttf")
                                  .arg(QString::fromLatin1(kFontDir), QString::fromLatin1(face)),
                              16.0);
        return list;
    }();
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QString missing;
    int textDepth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            ++textDepth;
        else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("text"))
            --textDepth;
        else if (token == QXmlStreamReader::Characters && textDepth > 0) {
            for (const uint c : xml.text().toString().toUcs4()) {
                if (c <= 0x20 || missing.toUcs4().contains(c)) continue;
                const bool found = std::any_of(fonts.begin(), fonts.end(), [c](const QRawFont& f) {
                    return f.isValid() && f.supportsCharacter(c);
                });
                if (!found) missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            }
        }
    }
    return missing;
}

bool WriteBmp24(const QImage& image, const QString& path) {
    // Written to a temporary file and renamed, so a running program never reads half a picture.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QSaveFile file(path);
    if (rgb.isNull() || !file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, "bmp");
    if (!writer.write(rgb)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QImage MakeContactSheet(const std::vector<QImage>& pictures, const QStringList& names,
                        int thumbWidth, int columns) {
    const int gap = 12, labelHeight = 20;
    const int count = int(pictures.size());
    const int rows = std::max(1, (count + columns - 1) / columns);
    std::vector<QImage> thumbs;
    std::vector<int> rowHeight(rows, 0);
    for (int i = 0; i < count; ++i) {
        const QImage& p = pictures[std::size_t(i)];
        thumbs.push_back(
            p.width() > thumbWidth ? p.scaledToWidth(thumbWidth, Qt::SmoothTransformation) : p);
        rowHeight[std::size_t(i / columns)] =
            std::max(rowHeight[std::size_t(i / columns)], thumbs.back().height());
    }
    int height = gap;
    for (int h : rowHeight) height += h + labelHeight + gap;
    const int width = gap + std::min(std::max(count, 1), columns) * (thumbWidth + gap);

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int top = gap;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            if (i >= count) break;
            const int left = gap + c * (thumbWidth + gap);
            const QImage& t = thumbs[std::size_t(i)];
            painter.drawImage(left, top, t);
            painter.setPen(QColor(0xC0, 0xC0, 0xC0));
            painter.drawRect(left, top, t.width() - 1, t.height() - 1);
            painter.setPen(Qt::black);
            const QString label = QStringLiteral("%1  %2×%3")
                                      .arg(names[i])
                                      .arg(pictures[std::size_t(i)].width())
                                      .arg(pictures[std::size_t(i)].height());
            painter.drawText(left, top + rowHeight[std::size_t(r)] + 4 + metrics.ascent(),
                             metrics.elidedText(label, Qt::ElideRight, thumbWidth));
        }
        top += rowHeight[std::size_t(r)] + labelHeight + gap;
    }
    painter.end();
    return sheet;
}

void PrepareRenderEnvironment() {
    static QTemporaryDir configDir;  // lives until the process ends
    if (!configDir.isValid()) return;
    const QString confPath = configDir.filePath(QStringLiteral("fonts.conf"));
    QFile conf(confPath);
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    conf.write(QString::fromLatin1(kFontConfig)
                   .arg(QString::fromLatin1(kFontDir), configDir.filePath(QStringLiteral("cache")))
                   .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(confPath));
    // Qt wants a private runtime folder; without one it warns on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(configDir.path()));
}

bool LoadPageFonts(QString& error) {
    for (const char* family : {"Serif", "Sans", "Mono"}) {
        for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
            const QString file = QStringLiteral("%1/Liberation%2-%3.ttf")
                                     .arg(QString::fromLatin1(kFontDir),
                                          QString::fromLatin1(family), QString::fromLatin1(style));
            if (QFontDatabase::addApplicationFont(file) < 0) {
                error = QStringLiteral("cannot load the font %1").arg(file);
                return false;
            }
        }
    }
    return true;
}
