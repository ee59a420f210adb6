#include "app/window_state.h"

#include "core/text_control.h"

#include <QSettings>
#include <QWidget>

namespace {

const QString keyGeometry = QStringLiteral("Window/Geometry");
const QString keyZoom = QStringLiteral("Window/Zoom");

QSettings stateFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tagsmith"),
                     QStringLiteral("WindowState"));
}

} // namespace

WindowState::WindowState(QWidget& window, TextControl& text, QObject* parent)
    : QObject(parent), window_(window), text_(text) {}

void WindowState::restore() {
    QSettings state = stateFile();
    const QByteArray geometry = state.value(keyGeometry).toByteArray();
    if (!geometry.isEmpty())
        window_.restoreGeometry(geometry);
    text_.setZoomLevel(state.value(keyZoom, 0).toInt());
}

void WindowState::save() {
    QSettings state = stateFile();
    state.setValue(keyGeometry, window_.saveGeometry());
    state.setValue(keyZoom, text_.zoomLevel());
    state.sync();
}
