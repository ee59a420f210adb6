#include "core/picture_button.h"

#include "core/picture_drawing.h"
#include "core/picture_icon.h"
#include "core/predrawn_pictures.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>

PictureButton::PictureButton(const QString& name, const QString& hint, QWidget* parent)
    : QToolButton(parent), hint_(hint), predrawn_(findPredrawnPicture(name)) {
    setObjectName(name);
    setMouseTracking(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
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
    // The pictures' ink and paper are drawn in the palette's colours, so they show on a dark
    // theme as on a light one; their accents keep their own colours.
    const QColor ink = palette().color(QPalette::ButtonText);
    const QColor paper = palette().color(QPalette::Base);
    // The usual palette's pictures were drawn when the program was built: start-up then reads
    // and draws no SVG.
    if (predrawn_ && isPredrawnInk(ink, paper)) {
        setIcon(predrawnPictureIcon(*predrawn_));
        return;
    }
    if (!pictureRead_) {
        pictureRead_ = true;
        QFile picture(QStringLiteral(":/icons/%1.svg").arg(objectName()));
        if (picture.open(QIODevice::ReadOnly))
            picture_ = picture.readAll();
    }
    if (picture_.isEmpty())
        return;
    // Drawn when first shown: a button on a hidden bar, or a scale no screen has, costs nothing.
    setIcon(pictureIcon(inkedPicture(picture_, ink, paper)));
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
