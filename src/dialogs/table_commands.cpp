/*
 * Builds the table, cell and row edits as pure functions and runs them against the document's
 * selection. New Table goes through a lazily made, modeless dialog whose OK calls insertTable.
 * After inserting, the dialog is hidden, keeping its fields, and the main window is raised. New
 * Cell reselects the wrapped text inside the new cell.
 */
#include "dialogs/table_commands.h"

#include "core/document.h"
#include "core/text_helpers.h"
#include "dialogs/table_dialog.h"

TextEdit tableFrameEdit(int selStart, const QString& selection, const TableFrame& frame,
                        const QString& lineEnd) {
    // Example with no border, caption "T", selection "x" and line end "\n":
    // "<table>\n<caption>T</caption>\nx\n" is 31 characters, so the caret offset is 31, just
    // before "</table>".
    QString built = QStringLiteral("<table");
    if (frame.border)
        built += QStringLiteral(" border=") + markupNumber(leadingNumber(frame.borderWidth));
    built += QLatin1Char('>') + lineEnd;
    if (!frame.caption.isEmpty())
        built +=
            QStringLiteral("<caption>") + frame.caption + QStringLiteral("</caption>") + lineEnd;
    if (!selection.isEmpty())
        built += selection + lineEnd;
    // Measured before "</table>" is appended, so the offset lands at the start of that closing
    // line.
    const int caret = static_cast<int>(built.size());
    built += QStringLiteral("</table>");
    return {selStart, static_cast<int>(selection.size()), built, Caret::afterInsert(caret)};
}

TextEdit tableCellEdit(int selStart, const QString& selection) {
    return {selStart, static_cast<int>(selection.size()),
            QStringLiteral("<td>") + selection + QStringLiteral("</td>"), Caret::fixedStep(4)};
}

TextEdit tableRowEdit(int selStart, const QString& selection) {
    return {selStart, static_cast<int>(selection.size()), selection + QStringLiteral("<tr>"),
            Caret::fixedStep(4)};
}

TableCommands::TableCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), table_([this] {
          auto* dialog = new TableDialog(&context_.window);
          connect(dialog, &TableDialog::okPressed, this, [this, dialog] { insertTable(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("TableCommands"));
}

Commands TableCommands::commands() {
    return {
        {.id = QStringLiteral("StartTable"),
         .menu = {QStringLiteral("mnuStartTable"), QStringLiteral("New &Table")},
         .run = [this] { showTableDialog(); }},
        {.id = QStringLiteral("InsertTableData"),
         .menu = {QStringLiteral("mnuInsertTableData"), QStringLiteral("New &Cell")},
         .run = [this] { newCell(); }},
        {.id = QStringLiteral("RowTerminator"),
         .menu = {QStringLiteral("mnuRowTerminator"), QStringLiteral("New &Line")},
         .run = [this] { newLine(); }},
    };
}

void TableCommands::showTableDialog() {
    dialogs::showModeless(table_.get());
}

void TableCommands::insertTable(TableDialog& dialog) {
    Document& doc = context_.document;
    doc.apply(tableFrameEdit(doc.selStart(), doc.selText(),
                             {dialog.caption(), dialog.border(), dialog.borderWidth()},
                             doc.lineEnd()));
    // Hidden rather than deleted, so the next New Table shows the same caption and border
    // settings.
    dialog.hide();
    dialogs::bringToFront(context_.window);
}

void TableCommands::newCell() {
    Document& doc = context_.document;
    const QString selection = doc.selText();
    // A refused edit leaves the selection as it was.
    if (!doc.apply(tableCellEdit(doc.selStart(), selection)))
        return;
    // The same text selected again, now inside the cell.
    doc.setSelLength(static_cast<int>(selection.size()));
}

// Example: "abc" selected at 10 becomes "<td>abc</td>"; the caret moves to 14 and setSelLength(3)
// selects "abc" again.
void TableCommands::newLine() {
    Document& doc = context_.document;
    doc.apply(tableRowEdit(doc.selStart(), doc.selText()));
}
