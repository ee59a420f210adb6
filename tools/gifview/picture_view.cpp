/*
 * Paints one image centred in the widget, either shrunk to fit or at its own size. A wrapped text
 * message can be shown instead, and it takes precedence over any image. sizeHint tells the scroll
 * area how large the widget wants to be. pictureRect gives callers the drawn rectangle.
 */
#include "picture_view.h"

#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

void PictureView::setImage(const QImage& image) {
    // Geometry is recomputed only when the size changes, so animation frames of the same size just
    // repaint.
    const bool resized = image.size() != image_.size();
    image_ = image;
    if (resized)
        updateGeometry();
    update();
}

void PictureView::setMessage(const QString& message) {
    message_ = message;
    update();
}

QSize PictureView::fittedSize(QSize picture, QSize space) {
    if (picture.isEmpty() || space.isEmpty())
        return {};
    // A small picture is not blown up to fill a large window.
    if (picture.width() <= space.width() && picture.height() <= space.height())
        return picture;
    // For example, a 2000x1000 picture in an 800x600 space becomes 800x400.
    return picture.scaled(space, Qt::KeepAspectRatio);
}

void PictureView::setFitted(bool fitted) {
    fitted_ = fitted;
    updateGeometry();
    update();
}

QRect PictureView::pictureRect() const {
    if (image_.isNull() || !message_.isEmpty())
        return {};
    const QSize shown = fitted_ ? fittedSize(image_.size(), size()) : image_.size();
    // When the shown size exceeds the widget, the offsets go negative and the picture is cropped
    // evenly on both sides.
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QSize PictureView::sizeHint() const {
    // When fitted, a modest fixed hint lets the scroll area shrink the view to the viewport.
    return fitted_ || image_.isNull() ? QSize(320, 240) : image_.size();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!message_.isEmpty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         message_);
        return;
    }
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
