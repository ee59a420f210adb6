#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>

class TableDialog;

// What the table frame is built from.
struct TableFrame {
    QString caption; // empty: no caption
    bool border = false;
    QString borderWidth; // as typed; read as a number
};

// The table frame in place of the selection, which goes on a line of its own inside it; the
// caret lands at the start of the line that holds "</table>".
TextEdit tableFrameEdit(int selStart, const QString& selection, const TableFrame& frame,
                        const QString& lineEnd);

// The selection wrapped in a data cell; the caret goes four characters on, so the selection
// can be taken up again inside the cell.
TextEdit tableCellEdit(int selStart, const QString& selection);

// A row tag after the selection (or at the caret); the caret goes four characters on.
TextEdit tableRowEdit(int selStart, const QString& selection);

// New Table with its dialog, New Cell and New Line.
class TableCommands : public QObject {
    Q_OBJECT
  public:
    explicit TableCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showTableDialog();
    void newCell();
    void newLine();

  private:
    void insertTable(TableDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<TableDialog> table_;
};
