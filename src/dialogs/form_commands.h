#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>

class FormDialog;
class InputDialog;

// The submit and reset buttons every new form ends with.
inline constexpr char formButtonLine[] =
    "<input type=\"submit\" value=\"Submit\"><input type=\"reset\" value=\"Reset\">";

// A form skeleton at the caret, in front of any selection; `method` is "get", "post" or empty
// for none. The caret goes to the empty line inside the form.
TextEdit formSkeletonEdit(int caret, const QString& action, const QString& method,
                          const QString& lineEnd);

// An input element of `type`. Submit and reset buttons carry no name; a value only when one
// is given.
QString inputTag(const QString& type, const QString& name, const QString& value);

// The input element and a line break at the caret, in front of any selection; the caret goes
// right after the element.
TextEdit inputEdit(int caret, const QString& tag);

// The selection between `before` and `after`; the caret goes to the start of the selection
// inside them.
TextEdit surroundEdit(int selStart, const QString& selection, const QString& before,
                      const QString& after);

// New Form and New Input with their dialogs, and the form bar's insert buttons.
class FormCommands : public QObject {
    Q_OBJECT
  public:
    explicit FormCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showFormDialog();
    void showInputDialog();
    void surroundSelection(const QString& before, const QString& after);

  private:
    void insertForm(FormDialog& dialog);
    void insertInput(InputDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<FormDialog> form_;
    dialogs::Lazy<InputDialog> input_;
};
