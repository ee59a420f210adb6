#include "app/window_state.h"

#include "app/ini_file.h"
#include "app/settings.h"
#include "core/text_control.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

const QString windowSection = QStringLiteral("Window");
const QString viewSection = QStringLiteral("View");
const QString keyGeometry = QStringLiteral("Geometry");
const QString keyZoom = QStringLiteral("Zoom");

QString stateFile() {
    return userFilesFolder() + QStringLiteral("/WindowState.ini");
}

// A switch as QVariant reads a text: on unless empty, "0" or "false".
bool switchValue(const std::optional<QString>& text, bool otherwise) {
    if (!text)
        return otherwise;
    return !(text->isEmpty() || *text == u'0' ||
             text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// `frame` moved and, where it must, made smaller to lie inside `available`.
QRect fitted(QRect frame, const QRect& available) {
    frame.setWidth(std::min(frame.width(), available.width()));
    frame.setHeight(std::min(frame.height(), available.height()));
    frame.moveLeft(
        std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(
        std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}

// The frame the window system puts around the window. It is known only once the window has
// been shown; until then the style's title bar height and frame width stand in for it.
QMargins frameAround(const QWidget& widget) {
    const QRect inner = widget.geometry();
    const QRect outer = widget.frameGeometry();
    const QStyle* style = widget.style();
    const int side = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &widget);
    return {std::max(inner.left() - outer.left(), side), std::max(inner.top() - outer.top(), title),
            std::max(outer.right() - inner.right(), side),
            std::max(outer.bottom() - inner.bottom(), side)};
}

// Brings a restored window inside the screen's available area: a size saved on a larger screen
// (or grown past any screen) would put the title and menu bars out of reach, and the window
// system would still have to paint the whole of it.
void fitToScreen(QWidget& widget) {
    QScreen* screen = QGuiApplication::screenAt(widget.geometry().center());
    if (!screen)
        screen = widget.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const Qt::WindowStates state = widget.windowState();
    const bool enlarged = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QMargins frame = frameAround(widget);
    const QRect normal = enlarged ? widget.normalGeometry() : widget.geometry();
    const QRect fits = fitted(normal + frame, available) - frame;
    if (fits == normal)
        return;
    if (enlarged) {
        // A maximized window keeps the geometry it had before as the one it returns to.
        widget.setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        widget.setGeometry(fits);
        widget.setWindowState(state);
    } else {
        widget.setGeometry(fits);
    }
}

} // namespace

WindowState::WindowState(QWidget& window, TextControl& text, QList<Switch> switches,
                         QObject* parent)
    : QObject(parent), window_(window), text_(text), switches_(std::move(switches)) {}

// A file that cannot be read leaves the first-run state: it holds nothing of the user's work, so
// it is not worth a word, and it is not written over either (see save()).
void WindowState::restore() {
    const IniRead read = readIniFile(stateFile());
    if (read.status == IniRead::Status::Unreadable)
        qWarning("The window state \"%s\" is not used: %s.", qPrintable(stateFile()),
                 qPrintable(read.problem));
    const IniText& state = read.text;
    if (const std::optional<QByteArray> geometry = state.bytes(windowSection, keyGeometry)) {
        window_.restoreGeometry(*geometry);
        fitToScreen(window_);
    }
    bool ok = false;
    const int zoom = state.text(windowSection, keyZoom).value_or(QString()).toInt(&ok);
    text_.setZoomLevel(ok ? zoom : 0);
    for (const Switch& item : switches_) {
        const bool on = switchValue(state.text(viewSection, item.key), item.firstRun);
        if (on != item.isOn())
            item.turn(on);
    }
}

void WindowState::save() {
    IniRead read = readIniFile(stateFile());
    if (read.status == IniRead::Status::Unreadable)
        return;
    IniText& state = read.text;
    const QByteArray before = state.toBytes();
    state.setBytes(windowSection, keyGeometry, window_.saveGeometry());
    state.setText(windowSection, keyZoom, QString::number(text_.zoomLevel()));
    for (const Switch& item : switches_)
        state.setText(viewSection, item.key,
                      item.isOn() ? QStringLiteral("true") : QStringLiteral("false"));
    if (read.status == IniRead::Status::Read && state.toBytes() == before)
        return;
    if (const QString reason = writeIniFile(stateFile(), state); !reason.isEmpty())
        qWarning("Cannot save the window state \"%s\": %s.", qPrintable(stateFile()),
                 qPrintable(reason));
}
