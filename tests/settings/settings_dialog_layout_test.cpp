// The settings dialog in real widgets with the program's own face: every label's ink keeps clear
// of the edit boxes in its row, those after its text and those standing in its gaps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "platform/backend.h"
#include "platform/vcl.h"
#include "settings/settings_dialog.h"

namespace {

constexpr int kClearance = 2;  // pixels between a label's ink and an edit box, at least

// The client-area columns in which the label draws ink (any pixel clearly darker than its
// background), as rendered by Qt.
std::vector<int> InkColumns(QLabel* label) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb back = image.pixel(image.width() - 1, 0);
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) + 60 < qGray(back)) {
                columns.push_back(label->x() + int(x / ratio));
                break;
            }
    return columns;
}

TEST(SettingsDialogLayout, EveryLabelsInkKeepsClearOfTheEditBoxesInItsRow) {
    Application->Initialize();
    Application->CreateForm(frmSetts);
    frmSetts->ShowAsMain();
    CurrentBackend().ProcessEvents();
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSetts") window = w;
    ASSERT_NE(window, nullptr);
    const auto labels = window->findChildren<QLabel*>();
    const auto edits = window->findChildren<QLineEdit*>();
    ASSERT_EQ(labels.size(), 9);
    ASSERT_EQ(edits.size(), 12);
    int pairs = 0;
    for (QLabel* label : labels) {
        const std::vector<int> ink = InkColumns(label);
        ASSERT_FALSE(ink.empty()) << label->objectName().toStdString();
        const QRect l = label->geometry();
        for (QLineEdit* edit : edits) {
            const QRect e = edit->geometry();
            if (e.bottom() < l.top() || e.top() > l.bottom()) continue;  // another row
            ++pairs;
            for (int x : ink)
                EXPECT_FALSE(x >= e.left() - kClearance && x <= e.right() + kClearance)
                    << label->objectName().toStdString() << " draws at x " << x << ", "
                    << edit->objectName().toStdString() << " spans " << e.left() << "–"
                    << e.right();
        }
    }
    // Each box stands in the row of one label.
    EXPECT_EQ(pairs, 12);
    CurrentBackend().Shutdown();
    Application->Reset();
}

}  // namespace
