#pragma once

#include <QAccessibleWidget>

class TextControl;

// What assistive technology sees of the text area. Offsets go through the control's UTF-16
// line index, so a query costs the same at the end of a large page as at its start; the text
// control's own accessible counted every character from the start on each caret move.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextAccessible(TextControl* control);

    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    using QAccessibleWidget::text;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    TextControl* control() const;
};
