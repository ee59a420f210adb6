/*
 * Owns the symbol window, which is built lazily and filled from a symbol table on each opening:
 * the table in the current folder, or else the shipped one. The menu command toggles the window.
 * Its closed signal releases the lazy holder and emits checksChanged so the check mark follows.
 * Insert requests from the window replace the document's selection with the chosen record's text.
 */
#include "dialogs/symbol_commands.h"

#include "core/data_file.h"
#include "core/document.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "dialogs/symbol_window.h"

#include <QDir>

TextEdit symbolEdit(int selStart, int selLength, const QString& inserted) {
    return {selStart, selLength, inserted, Caret::unchanged()};
}

SymbolCommands::SymbolCommands(CommandContext context, QString shippedTable, QObject* parent)
    : QObject(parent), context_(context), shippedTable_(std::move(shippedTable)), symbols_([this] {
          auto* window = new SymbolWindow(&context_.window);
          connect(window, &SymbolWindow::insertPressed, this,
                  [this, window] { insertSymbol(*window); });
          connect(window, &SymbolWindow::closed, this, [this] {
              // The window deletes itself on close, so the holder is released here; windowOpen
              // reads current(), and the next toggle builds a new window.
              symbols_.release();
              emit checksChanged();
          });
          window->setRecords(loadTable());
          return window;
      }) {
    setObjectName(QStringLiteral("SymbolCommands"));
}

Commands SymbolCommands::commands() {
    return {{.id = QStringLiteral("ShowCharSet"),
             .menu = {QStringLiteral("mnuShowCharSet"), QStringLiteral("&Symbol")},
             .run = [this] { toggleSymbolWindow(); },
             .checked = [this] { return windowOpen(); }}};
}

bool SymbolCommands::windowOpen() const {
    return symbols_.current() != nullptr;
}

void SymbolCommands::toggleSymbolWindow() {
    // A second press of the menu item closes the open window; its closeEvent then emits closed,
    // which clears the check mark.
    if (SymbolWindow* open = symbols_.current()) {
        open->close();
        return;
    }
    // Every opening reads the table again.
    dialogs::showModeless(symbols_.get());
}

QList<SymbolRecord> SymbolCommands::loadTable() {
    // Resolved against the process's current directory, not the program's folder.
    const QString local = QDir::current().absoluteFilePath(QString::fromLatin1(symbolTableName));
    const DataFileRead read = readDataFile(local, SmallDataFileBytes);
    if (read.status == DataFileRead::Status::Ok)
        return parseSymbolTable(decodeText(read.bytes));
    // Only a failed read is reported; a missing local table falls back to the shipped one without
    // a message.
    if (read.status == DataFileRead::Status::Failed)
        context_.platform.messageBox(
            QStringLiteral("The symbol table \"%1\" could not be read: %2.\nThe table that comes "
                           "with the program is used instead.")
                .arg(QDir::toNativeSeparators(local), read.error),
            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
    // The shipped table is parsed from whatever bytes were read; if that yields no records, the
    // window's Insert button stays disabled.
    const DataFileRead shipped = readDataFile(shippedTable_, SmallDataFileBytes);
    return parseSymbolTable(decodeText(shipped.bytes));
}

void SymbolCommands::insertSymbol(SymbolWindow& window) {
    const int index = window.chosen();
    // -1 means nothing is chosen, as in an empty list, which Enter can still reach; nothing is
    // inserted then.
    if (index < 0)
        return;
    Document& doc = context_.document;
    // The status line shows the visible character while the edit is applied and is hidden once it
    // is done.
    context_.status.showStatus(QStringLiteral("Inserting Character: \"") + window.character(index) +
                               QLatin1Char('"'));
    doc.apply(symbolEdit(doc.selStart(), doc.selLength(), window.text(index)));
    context_.status.hideStatus();
    // The status window took the focus; the next symbol is picked where this one was.
    window.activateWindow();
}
