#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/text_edit.h"
#include "core/text_helpers.h"

#include <QObject>
#include <QString>

// Wraps a selection in open/close (caret at S + 4), or puts the empty pair at the caret
// (caret between the tags).
TextEdit styleEdit(int selStart, const QString& selection, const QString& open,
                   const QString& close);

// Puts the empty heading pair of `level` at the caret; a selection follows it unchanged.
TextEdit headingEdit(int caret, int level);

// Wraps the selection in a font-size pair; the caret goes just after the opening tag.
TextEdit fontSizeEdit(int selStart, const QString& selection, double size);

// The inline styles, the headings and Change Font Size.
class StyleCommands : public QObject {
    Q_OBJECT
  public:
    explicit StyleCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void wrapInStyle(const QString& open, const QString& close);
    void heading(int level);
    void changeFontSize();

  private:
    CommandContext context_;
};
