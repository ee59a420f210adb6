#include "core/picture_button.h"

#include "core/picture_icon.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>

PictureButton::PictureButton(const QString& name, const QString& hint, QWidget* parent)
    : QToolButton(parent), hint_(hint) {
    setObjectName(name);
    setMouseTracking(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    QFile picture(QStringLiteral(":/icons/%1.svg").arg(name));
    if (picture.open(QIODevice::ReadOnly))
        picture_ = picture.readAll();
    setIconSize(QSize(16, 16));
    drawPicture();
    describe();
}

void PictureButton::describe() {
    const QString text = hint_.isEmpty() ? commandName_ : hint_;
    setToolTip(text);
    setAccessibleName(text);
}

void PictureButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange)
        drawPicture();
    QToolButton::changeEvent(e);
}

void PictureButton::drawPicture() {
    if (picture_.isEmpty())
        return;
    // The pictures' ink and paper are drawn in the palette's colours, so they show on a dark
    // theme as on a light one; their accents keep their own colours.
    QByteArray svg = picture_;
    svg.replace("#23272e", palette().color(QPalette::ButtonText).name().toLatin1());
    svg.replace("#ffffff", palette().color(QPalette::Base).name().toLatin1());
    // Drawn when first shown: a button on a hidden bar, or a scale no screen has, costs nothing.
    setIcon(pictureIcon(svg));
}

void PictureButton::mouseMoveEvent(QMouseEvent* e) {
    emit hovered(this);
    QToolButton::mouseMoveEvent(e);
    // Not passed on to the bar, whose own mouse moves clear the hint.
    e->accept();
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::RightButton) {
        emit rightPressed(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    if (isEnabled() && e->button() == Qt::LeftButton)
        emit leftPressed();
    QToolButton::mousePressEvent(e);
}
