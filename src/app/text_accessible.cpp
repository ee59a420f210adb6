/*
 * Gives assistive tools a text interface to TextControl, translating between the UTF-16 offsets
 * they use and the control's byte positions. install() registers a factory once. The factory
 * returns a TextAccessible for objects reported with the class name TextControl. Each query
 * converts offsets with byteFromUtf16() or utf16FromByte() and then sends the matching Scintilla
 * message. The control is presented as having at most one selection.
 */
#include "app/text_accessible.h"

#include "app/text_control.h"

namespace {

QAccessibleInterface* textAccessibleFactory(const QString& className, QObject* object) {
    // Matches the exact class name the accessibility layer passes. Other objects get nullptr, so
    // other factories are asked about them.
    if (className == QLatin1String("TextControl") && object && object->isWidgetType())
        return new TextAccessible(static_cast<TextControl*>(object));
    return nullptr;
}

// Casts a position to the unsigned long type of SendScintilla's first parameter.
unsigned long arg(qint64 value) {
    return static_cast<unsigned long>(value);
}

} // namespace

TextAccessible::TextAccessible(TextControl* control)
    : QAccessibleWidget(control, QAccessible::EditableText) {}

void TextAccessible::install() {
    // Factories installed later are asked first, so this one comes before the control's own.
    static const bool installed = [] {
        QAccessible::installFactory(textAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TextControl* TextAccessible::control() const {
    return static_cast<TextControl*>(widget());
}

void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Only selection 0 exists. For any other index, or an empty selection, both offsets stay 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset =
        control()->utf16FromByte(control()->SendScintilla(TextControl::SCI_GETSELECTIONSTART));
    *endOffset =
        control()->utf16FromByte(control()->SendScintilla(TextControl::SCI_GETSELECTIONEND));
}

int TextAccessible::selectionCount() const {
    // Reports 0 or 1 selections, never more.
    return control()->SendScintilla(TextControl::SCI_GETSELECTIONEMPTY) ? 0 : 1;
}

void TextAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex) {
    // Sending the caret to its own position collapses the selection.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // Start becomes the anchor and end the caret, in the order SCI_SETSEL takes them. Out-of-range
    // offsets are clamped by byteFromUtf16().
    control()->SendScintilla(TextControl::SCI_SETSEL, arg(control()->byteFromUtf16(startOffset)),
                             static_cast<long>(control()->byteFromUtf16(endOffset)));
}

int TextAccessible::cursorPosition() const {
    return control()->utf16FromByte(control()->SendScintilla(TextControl::SCI_GETCURRENTPOS));
}

void TextAccessible::setCursorPosition(int position) {
    control()->SendScintilla(TextControl::SCI_GOTOPOS, arg(control()->byteFromUtf16(position)));
}

QString TextAccessible::text(int startOffset, int endOffset) const {
    const qint64 start = control()->byteFromUtf16(startOffset);
    const qint64 end = control()->byteFromUtf16(endOffset);
    // Both offsets are clamped first. A range whose end comes before its start gives a length of 0
    // or less, and byteRange() then returns an empty string.
    return QString::fromUtf8(control()->byteRange(start, end - start));
}

int TextAccessible::characterCount() const {
    return control()->utf16Length();
}

QRect TextAccessible::characterRect(int offset) const {
    const qint64 pos = control()->byteFromUtf16(offset);
    const long x =
        control()->SendScintilla(TextControl::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(pos));
    const long y =
        control()->SendScintilla(TextControl::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(pos));
    // The next character's byte position, so a multi-byte character is measured whole.
    const long next = control()->SendScintilla(TextControl::SCI_POSITIONAFTER, arg(pos));
    const long nextX = control()->SendScintilla(TextControl::SCI_POINTXFROMPOSITION, 0UL, next);
    const long line = control()->SendScintilla(TextControl::SCI_LINEFROMPOSITION, arg(pos));
    const long height = control()->SendScintilla(TextControl::SCI_TEXTHEIGHT, arg(line));
    const QPoint topLeft = control()->viewport()->mapToGlobal(QPoint(int(x), int(y)));
    // Width is the distance to the next character's x, at least 1 pixel, so a zero-width or
    // wrapped character still gets a box. Height is the line's text height, and the corner is in
    // screen coordinates.
    return QRect(topLeft, QSize(int(std::max(1L, nextX - x)), int(height)));
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = control()->viewport()->mapFromGlobal(point);
    const long pos = control()->SendScintilla(TextControl::SCI_POSITIONFROMPOINTCLOSE,
                                              arg(local.x()), static_cast<long>(local.y()));
    // SCI_POSITIONFROMPOINTCLOSE gives -1 when the point is not close to text, and that is passed
    // on as -1.
    return pos < 0 ? -1 : control()->utf16FromByte(pos);
}

void TextAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Start is passed as SCI_SCROLLRANGE's primary position, which is kept in view first. End is
    // the secondary position, shown as well when it fits.
    control()->SendScintilla(TextControl::SCI_SCROLLRANGE, arg(control()->byteFromUtf16(endIndex)),
                             static_cast<long>(control()->byteFromUtf16(startIndex)));
}

QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}
