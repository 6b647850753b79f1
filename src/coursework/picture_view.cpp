// The picture widget: its image is the picture, the paint event copies it.
#include "coursework/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace coursework {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void PictureView::SetPainting(Painting painting) {
    painting_ = std::move(painting);
    message_.clear();
    Render();
}

void PictureView::SetMessage(const QString& message) {
    painting_ = nullptr;
    message_ = message;
    Render();
}

void PictureView::Render() {
    const qreal ratio = devicePixelRatioF();
    const QSize px = size() * ratio;
    if (px.isEmpty()) return;
    if (image_.size() != px) image_ = QImage(px, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // 96 dots per inch, as the screen's logical resolution.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    if (painting_) {
        PaperPainter pp(painter);
        const double k = pp.PixelsPerMm();
        painting_(pp, QRectF(0, 0, width() / k, height() / k));
    } else {
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         message_);
    }
    painter.end();
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_,
                      QRectF(event->rect().topLeft() * image_.devicePixelRatio(),
                             event->rect().size() * image_.devicePixelRatio()));
}

void PictureView::resizeEvent(QResizeEvent*) {
    Render();
}

}  // namespace coursework
