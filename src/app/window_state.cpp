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

WindowState::WindowState(QWidget& window, TextControl& text, QList<Switch> switches,
                         QObject* parent)
    : QObject(parent), window_(window), text_(text), switches_(std::move(switches)) {}

void WindowState::restore() {
    QSettings state = stateFile();
    const QByteArray geometry = state.value(keyGeometry).toByteArray();
    if (!geometry.isEmpty())
        window_.restoreGeometry(geometry);
    text_.setZoomLevel(state.value(keyZoom, 0).toInt());
    for (const Switch& item : switches_) {
        const bool on = state.value(QStringLiteral("View/") + item.key, true).toBool();
        if (on != item.isOn())
            item.turn(on);
    }
}

void WindowState::save() {
    QSettings state = stateFile();
    state.setValue(keyGeometry, window_.saveGeometry());
    state.setValue(keyZoom, text_.zoomLevel());
    for (const Switch& item : switches_)
        state.setValue(QStringLiteral("View/") + item.key, item.isOn());
    state.sync();
}
