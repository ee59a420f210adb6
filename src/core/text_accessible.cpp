/*
 * Gives assistive technology a text interface over TextControl, registered through a factory that
 * answers only for that class. Offsets in this interface are UTF-16 units. Each method converts
 * them with the control's utf16FromByte and byteFromUtf16, then asks the control in byte
 * positions. Only selection index 0 exists: other indexes are ignored or read as empty.
 */
#include "core/text_accessible.h"

#include "core/text_control.h"

namespace {

QAccessibleInterface* textAccessibleFactory(const QString& className, QObject* object) {
    // The object must be a widget before the cast. Any other class returns null and is left to
    // other factories.
    if (className == QLatin1String("TextControl") && object && object->isWidgetType())
        return new TextAccessible(static_cast<TextControl*>(object));
    return nullptr;
}

} // namespace

TextAccessible::TextAccessible(TextControl* control)
    : QAccessibleWidget(control, QAccessible::EditableText) {}

void TextAccessible::install() {
    // Factories installed later are asked first, so this one comes before the control's own.
    static const bool installed = [] {
        // The static initialiser runs once per process, so every control calling install still
        // registers the factory only once.
        QAccessible::installFactory(textAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TextControl* TextAccessible::control() const {
    // widget() is the control passed to the constructor, which the factory builds only for a
    // TextControl.
    return static_cast<TextControl*>(widget());
}

void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Only the text interface is answered here. Every other interface falls back to the widget's.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Editable, multi-line and selectable are always set, whatever the base state holds.
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both outputs are already zeroed, so an unknown index or an empty selection reads as the
    // range 0..0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = control()->utf16FromByte(control()->selectionStartByte());
    *endOffset = control()->utf16FromByte(control()->selectionEndByte());
}

int TextAccessible::selectionCount() const {
    return control()->hasSelection() ? 1 : 0;
}

void TextAccessible::addSelection(int startOffset, int endOffset) {
    // There is only one selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex) {
    // Moving the caret to where it already is collapses the selection onto the caret.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // startOffset becomes the anchor and endOffset the caret, so a reversed range selects
    // backwards.
    control()->selectBytes(control()->byteFromUtf16(startOffset),
                           control()->byteFromUtf16(endOffset));
}

int TextAccessible::cursorPosition() const {
    return control()->utf16FromByte(control()->caretByte());
}

void TextAccessible::setCursorPosition(int position) {
    control()->placeCaretAtByte(control()->byteFromUtf16(position));
}

QString TextAccessible::text(int startOffset, int endOffset) const {
    // Offsets outside the text clamp to its start or end. Over "é!", offsets 0..2 map to bytes
    // 0..3, since é takes two UTF-8 bytes but one UTF-16 unit. An end before the start yields an
    // empty string.
    const qint64 start = control()->byteFromUtf16(startOffset);
    const qint64 end = control()->byteFromUtf16(endOffset);
    return QString::fromUtf8(control()->byteRange(start, end - start));
}

int TextAccessible::characterCount() const {
    // This is the UTF-16 offset of the text's end, so a surrogate pair counts as two.
    return control()->utf16Length();
}

QRect TextAccessible::characterRect(int offset) const {
    const QRect local = control()->characterRectAt(control()->byteFromUtf16(offset));
    // The control gives the rectangle in viewport coordinates, and it is moved to screen
    // coordinates here.
    return QRect(control()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    const qint64 pos = control()->byteAtPoint(control()->viewport()->mapFromGlobal(point));
    // A negative byte position, meaning no character is near the point, is reported as -1.
    return pos < 0 ? -1 : control()->utf16FromByte(pos);
}

void TextAccessible::scrollToSubstring(int startIndex, int endIndex) {
    control()->scrollToBytes(control()->byteFromUtf16(startIndex),
                             control()->byteFromUtf16(endIndex));
}

QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}
