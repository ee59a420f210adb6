#include "core/text_control_surface.h"

#include "core/text_control.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

// Assistive technology reads the text through the control (core/text_accessible.h). The widget's
// own accessible would be a second text, and one that counts every character from the start of
// the text on each caret move; the widget shows as a plain pane inside the control instead.
QAccessibleInterface* surfaceAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TextSurface") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

TextSurface::TextSurface(TextControl& owner)
    : QsciScintilla(&owner), owner_(owner), html_(new QsciLexerHTML(this)) {
    // Factories installed later are asked first: this one comes after the widget's own.
    static const bool installed = [] {
        QAccessible::installFactory(surfaceAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The control holds the focus; a click here gives it to the control.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(&owner);
    viewport()->setMouseTracking(true);
}

bool TextSurface::event(QEvent* e) {
    owner_.beginBatch();
    const bool result = QsciScintilla::event(e);
    owner_.endBatch();
    return result;
}

bool TextSurface::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::MouseMove)
        emit owner_.mouseMoved();
    owner_.beginBatch();
    const bool result = QsciScintilla::viewportEvent(e);
    owner_.endBatch();
    return result;
}

void TextSurface::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        emit owner_.ctrlReturnPressed();
    }
    // A list of suggestions takes only the keys that move in it, Tab and Escape: Return,
    // Home and End do what they do without it.
    if (owner_.suggestionsShown() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
                                      e->key() == Qt::Key_Home || e->key() == Qt::Key_End))
        SendScintilla(SCI_AUTOCCANCEL);
    QsciScintilla::keyPressEvent(e);
}

void TextSurface::contextMenuEvent(QContextMenuEvent* e) {
    owner_.showContextMenu(e->globalPos());
}

// Input methods ask for the text around the caret after every change. The widget answers
// with the whole paragraph, which in a page without blank lines is the whole text; the caret's
// line, cut to a window around the caret, is what an input method needs.
QVariant TextSurface::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition &&
        query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    constexpr long window = 1024;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = std::max<long>(
        SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)), caret - window);
    const long end = std::min<long>(
        SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)), caret + window);
    auto offset = [&](long pos) {
        pos = std::clamp(pos, start, end);
        return static_cast<int>(QString::fromUtf8(owner_.byteRange(start, pos - start)).size());
    };
    switch (query) {
    case Qt::ImCursorPosition:
        return offset(caret);
    case Qt::ImAnchorPosition:
        return offset(anchor);
    default:
        return QString::fromUtf8(owner_.byteRange(start, end - start));
    }
}
