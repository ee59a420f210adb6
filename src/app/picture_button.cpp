/*
 * A tool button named by its object name that takes its icon from ":/icons/<name>.svg" when that
 * resource exists. It reports hovering, left presses, and right presses with their screen
 * position.
 */
#include "app/picture_button.h"

#include <QFile>
#include <QIcon>
#include <QMouseEvent>

PictureButton::PictureButton(const QString& name, const QString& hint, QWidget* parent)
    : QToolButton(parent), hint_(hint) {
    setObjectName(name);
    setMouseTracking(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    const QString picture = QStringLiteral(":/icons/%1.svg").arg(name);
    if (QFile::exists(picture))
        setIcon(QIcon(picture));
    setIconSize(QSize(16, 16));
}

void PictureButton::mouseMoveEvent(QMouseEvent* e) {
    emit hovered(this);
    QToolButton::mouseMoveEvent(e);
    // Not passed on to the bar, whose own mouse moves clear the hint.
    e->accept();
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
    // A right press on an enabled button is consumed here, so the button itself is never pressed
    // down.
    if (isEnabled() && e->button() == Qt::RightButton) {
        emit rightPressed(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    if (isEnabled() && e->button() == Qt::LeftButton)
        emit leftPressed();
    QToolButton::mousePressEvent(e);
}
