// The rendered data folder against the manifest, repeatable renders, and the renderer's
// refusals of incomplete or wrong material.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "support/manifest.h"

namespace {

// The repository: from the test's environment, or the one this test was built from.
QString SourceDir() {
    const QString dir = QString::fromLocal8Bit(qgetenv("MEKVIN_SOURCE_DIR"));
    return dir.isEmpty() ? QStringLiteral(MEKVIN_SOURCE_TREE) : dir;
}

struct BmpHeader {
    bool valid = false;
    int width = 0, height = 0, bitsPerPixel = 0;
};

std::uint32_t Le32(const QByteArray& b, int at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// The file header and the info header of a BMP file; the size must match the file's length.
BmpHeader ReadBmpHeader(const QString& path) {
    BmpHeader h;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return h;
    const QByteArray b = file.readAll();
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return h;
    h.width = int(std::int32_t(Le32(b, 18)));
    h.height = std::abs(int(std::int32_t(Le32(b, 22))));
    h.bitsPerPixel = std::uint8_t(b[28]) | std::uint8_t(b[29]) << 8;
    const qint64 rowBytes = (qint64(h.width) * h.bitsPerPixel / 8 + 3) / 4 * 4;
    h.valid = h.width > 0 && qint64(Le32(b, 10)) + rowBytes * h.height <= b.size();
    return h;
}

struct RunResult {
    int exitCode = -1;
    QString messages;
};

RunResult RunRenderer(const QString& srcDir, const QString& outDir) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MEKVIN_RENDER_EXE), {srcDir, outDir});
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
}

// A small page with every kind of content the course pages use: text of each face and style,
// Cyrillic and Greek letters, lines, a circle and a filled polygon.
QByteArray ProbePage(int width, int height, const QByteArray& text = "W = 3n − 2p₅ − p₄") {
    const QByteArray w = QByteArray::number(width), h = QByteArray::number(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h +
           "\">"
           "<text x=\"10\" y=\"30\" font-family=\"Liberation Sans\" font-weight=\"bold\" "
           "font-size=\"24\" fill=\"#000080\">Звено φ ω ε</text>"
           "<text x=\"10\" y=\"60\" font-family=\"Liberation Serif\" font-size=\"18\">"
           "<tspan font-style=\"italic\">" +
           text +
           "</tspan> μl</text>"
           "<line x1=\"10\" y1=\"70\" x2=\"200\" y2=\"120\" stroke=\"#FF0000\" stroke-width=\"2\"/>"
           "<circle cx=\"150\" cy=\"90\" r=\"4\" fill=\"white\" stroke=\"black\" "
           "stroke-width=\"2\"/>"
           "<polygon points=\"200,120 190,110 186,118\" fill=\"#800000\"/></svg>";
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MaterialFolder, HoldsEveryWrittenPictureOfTheManifestAtItsSize) {
    const std::vector<ManifestPicture> rows =
        ReadManifest((SourceDir() + "/data/manifest.txt").toStdString());
    ASSERT_EQ(rows.size(), 68u) << "the program reads 68 pictures";
    const QDir data(QStringLiteral(MEKVIN_DATA_DIR));
    for (const ManifestPicture& r : rows) {
        const QString name = QString::fromStdString(r.name);
        const bool hasSource =
            QFile::exists(SourceDir() + "/data/pages/" + name.chopped(4) + ".svg");
        EXPECT_TRUE(r.pending || hasSource) << r.name << " has no source";
        if (r.pending && !hasSource) continue;
        const BmpHeader h = ReadBmpHeader(data.filePath(name));
        ASSERT_TRUE(h.valid) << r.name << " is missing or no BMP in " << MEKVIN_DATA_DIR;
        EXPECT_EQ(h.bitsPerPixel, 24) << r.name;
        EXPECT_GE(h.width, r.width) << r.name;
        EXPECT_GE(h.height, r.height) << r.name;
    }
}

// Two renders of the project's pages, and of a probe page with text, give the same bytes.
TEST(MaterialFolder, RendersAreRepeatable) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString probe = tmp.filePath("probe");
    WriteFile(probe + "/manifest.txt", "Probe.bmp 200 100\n");
    WriteFile(probe + "/pages/Probe.svg", ProbePage(240, 130));

    // The project's pages are copied first, so that an edit made meanwhile cannot tell apart
    // two renders of the same source.
    const QString project = tmp.filePath("project");
    const QDir data(SourceDir() + "/data");
    QDir().mkpath(project + "/pages");
    ASSERT_TRUE(QFile::copy(data.filePath("manifest.txt"), project + "/manifest.txt"));
    for (const QString& svg : QDir(data.filePath("pages")).entryList({"*.svg"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(data.filePath("pages/" + svg), project + "/pages/" + svg));

    for (const QString& src : {project, probe}) {
        const QString first = tmp.filePath("first"), second = tmp.filePath("second");
        QDir(first).removeRecursively();
        QDir(second).removeRecursively();
        const RunResult a = RunRenderer(src, first), b = RunRenderer(src, second);
        ASSERT_EQ(a.exitCode, 0) << a.messages.toStdString();
        ASSERT_EQ(b.exitCode, 0) << b.messages.toStdString();
        const QStringList files = QDir(first).entryList({"*.bmp"}, QDir::Files, QDir::Name);
        EXPECT_EQ(files, QDir(second).entryList({"*.bmp"}, QDir::Files, QDir::Name));
        for (const QString& f : files)
            EXPECT_EQ(ReadAll(first + "/" + f), ReadAll(second + "/" + f)) << f.toStdString();
        if (src == probe) {
            ASSERT_EQ(files, QStringList{"Probe.bmp"});
            const BmpHeader h = ReadBmpHeader(first + "/Probe.bmp");
            EXPECT_TRUE(h.valid && h.width == 240 && h.height == 130 && h.bitsPerPixel == 24);
        }
    }
}

// A material folder that the renderer must refuse or accept, and what it must say.
struct RenderCase {
    const char* what;
    const char* manifest;
    std::vector<std::pair<const char*, QByteArray>> pages;
    int exitCode;  // 0 accepted, 1 refused
    const char* messagePart;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.what;
}

class RendererVerdict : public testing::TestWithParam<RenderCase> {};

TEST_P(RendererVerdict, AcceptsOrRefusesNamingThePicture) {
    const RenderCase& c = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    WriteFile(tmp.filePath("src/manifest.txt"), c.manifest);
    QDir().mkpath(tmp.filePath("src/pages"));
    for (const auto& [name, svg] : c.pages) WriteFile(tmp.filePath("src/pages/") + name, svg);
    // The settings file the program keeps in its data folder survives every render.
    WriteFile(tmp.filePath("out/Mekvin.sta"), "10 3 1000 1 1\n 100 200 300 400 500 600 \n");

    const RunResult r = RunRenderer(tmp.filePath("src"), tmp.filePath("out"));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.messages.toStdString();
    EXPECT_TRUE(r.messages.contains(QString::fromUtf8(c.messagePart))) << r.messages.toStdString();
    EXPECT_EQ(ReadAll(tmp.filePath("out/Mekvin.sta")),
              QByteArray("10 3 1000 1 1\n 100 200 300 400 500 600 \n"));
}

INSTANTIATE_TEST_SUITE_P(
    Material, RendererVerdict,
    testing::Values(
        RenderCase{"pending pictures are skipped and named",
                   "A.bmp 100 50\nLater.bmp 100 50 pending\n",
                   {{"A.svg", ProbePage(240, 130)}},
                   0,
                   "1 pending, not written yet: Later.bmp"},
        RenderCase{"a written picture without its source",
                   "A.bmp 100 50\nGone.bmp 100 50\n",
                   {{"A.svg", ProbePage(240, 130)}},
                   1,
                   "Gone.bmp: its source pages/Gone.svg is missing"},
        RenderCase{"a page smaller than its lesson needs",
                   "Small.bmp 959 476\n",
                   {{"Small.svg", ProbePage(900, 476)}},
                   1,
                   "Small.bmp: 900 × 476 pixels, smaller than the 959 × 476"},
        RenderCase{"a source whose name is no picture of the manifest (case matters)",
                   "PZ_4h.bmp 100 50\n",
                   {{"PZ_4h.svg", ProbePage(240, 130)}, {"pz_4h.svg", ProbePage(240, 130)}},
                   1,
                   "pages/pz_4h.svg is no picture of the manifest"},
        RenderCase{"a text with a glyph the fonts lack",
                   "A.bmp 100 50\n",
                   {{"A.svg", ProbePage(240, 130, "AB ⊥ CD")}},
                   1,
                   "A.bmp: the Liberation fonts have no glyph for \"⊥\""},
        RenderCase{"a pending picture's problems are only warnings",
                   "A.bmp 100 50\nDraft.bmp 959 476 pending\n",
                   {{"A.svg", ProbePage(240, 130)}, {"Draft.svg", ProbePage(240, 130, "AB ⊥ CD")}},
                   0,
                   "warning (pending picture): Draft.bmp: the Liberation fonts have no glyph"},
        RenderCase{
            "a source that is no SVG", "A.bmp 100 50\n", {{"A.svg", "<svg><text>"}}, 1, "A.bmp:"},
        RenderCase{"a malformed manifest line", "A.bmp 100\n", {}, 1, "manifest.txt:1: expected"}),
    [](const testing::TestParamInfo<RenderCase>& info) {
        return "Case" + std::to_string(info.index);
    });

}  // namespace
