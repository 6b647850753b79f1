// A widget that shows one painting: drawn into an image of the widget's size whenever the
// analysis or the size changes, and only copied to the screen when painted.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "coursework/sheet.h"

namespace coursework {

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);

    // The painting to show; an empty one shows the message instead (a computation refused).
    void SetPainting(Painting painting);
    void SetMessage(const QString& message);
    // Draws the picture anew at the widget's size.
    void Render();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Painting painting_;
    QString message_;
    QImage image_;
};

}  // namespace coursework
