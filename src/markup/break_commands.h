#pragma once

#include "app/edit.h"

#include <QString>

class MainWindow;

// "<br>" and a line end at the caret; the caret goes after them.
Edit newLineEdit(const QString& head, const QString& rest, const QString& lineEnd);

// A paragraph tag at the caret. Without an alignment the paragraph is only opened and the
// caret goes to the next line; with one (left, right, center, indent, justify) the paragraph
// is closed as well and the caret waits on the empty line inside it.
Edit newParagraphEdit(const QString& head, const QString& rest, const QString& alignment,
                      bool wordWrap, const QString& lineEnd);

enum class RuleMode { Standard, Special, Image };

// The rule New Rule inserts in each mode. Special writes WIDTH and SIZE only for answers
// that are not empty, exactly as typed; Image uses the bare image file name.
QString ruleInsertion(RuleMode mode, const QString& width, const QString& height,
                      const QString& imageName, const QString& lineEnd);

// The file name after the last "\" or "/" of a path.
QString bareFileName(const QString& path);

// `inserted` at the caret; the caret goes right after it.
Edit insertAtCaret(const QString& head, const QString& inserted, const QString& rest);

// New Line, New Paragraph with its dialog, and Horizontal Rule with its mode menu.
void installBreakCommands(MainWindow& window);
