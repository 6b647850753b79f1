// The face table, the one registration of the Liberation files, and the one start of Qt.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/qt_start.h"

namespace {

TEST(FontsTest, EveryClassicNameHasItsFace) {
    const struct {
        const char* name;
        Face face;
        bool symbol;
    } cases[] = {
        {"Times New Roman", Face::Serif, false}, {"times new roman", Face::Serif, false},
        {"Symbol", Face::Serif, true},           {"  SYMBOL ", Face::Serif, true},
        {"Courier New", Face::Mono, false},      {"Arial", Face::Sans, false},
        {"MS Sans Serif", Face::Sans, false},    {"Tahoma", Face::Sans, false},
        {"", Face::Sans, false},                 {"Symbols", Face::Sans, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.face, FaceOfName(c.name)) << c.name;
        EXPECT_EQ(c.symbol, IsSymbolFace(c.name)) << c.name;
    }
}

// Each face resolves to its own Liberation family, drawn from the registered files; asking
// again registers nothing more: the next font added gets the id after the twelve files (the
// serif face's four, then the sans face's from 4).
TEST(FontsTest, TheFilesAreRegisteredOnceForEveryFace) {
    StartQt(QtWindows::None);
    const QString serif = FamilyOf(Face::Serif);
    const QString sans = FamilyOf(Face::Sans);
    const QString mono = FamilyOf(Face::Mono);
    EXPECT_EQ(QStringLiteral("Liberation Serif"), serif);
    EXPECT_EQ(QStringLiteral("Liberation Sans"), sans);
    EXPECT_EQ(QStringLiteral("Liberation Mono"), mono);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(serif, FamilyOf(Face::Serif));
        EXPECT_EQ(sans, FamilyOf(Face::Sans));
    }
    const int next = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    EXPECT_EQ(12, next);
    EXPECT_EQ(QStringList{sans}, QFontDatabase::applicationFontFamilies(4));
}

// A run without windows takes the offscreen platform even where the environment names another,
// and a second start leaves the first application.
TEST(QtStartTest, WithoutWindowsTheOffscreenPlatformWhateverTheEnvironmentSays) {
    ASSERT_EQ(nullptr, QCoreApplication::instance());
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    StartQt(QtWindows::None, "fonts_test");
    ASSERT_NE(nullptr, QCoreApplication::instance());
    EXPECT_EQ(QStringLiteral("offscreen"), QGuiApplication::platformName());
    QCoreApplication* first = QCoreApplication::instance();
    StartQt(QtWindows::Shown);
    EXPECT_EQ(first, QCoreApplication::instance());
}

}  // namespace
