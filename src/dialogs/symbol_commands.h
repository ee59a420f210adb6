#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"
#include "dialogs/symbol_table.h"

#include <QList>
#include <QObject>
#include <QString>

class SymbolWindow;

// `inserted` in place of the selection; the caret stays where the selection started, in front
// of it, so symbols inserted one after another stand in front of the earlier ones.
TextEdit symbolEdit(int selStart, int selLength, const QString& inserted);

// Insert > Symbol: the symbol window, opened and closed by its menu item, which carries a
// check mark while the window is open.
class SymbolCommands : public QObject {
    Q_OBJECT
  public:
    // `shippedTable` is the symbol table the program brings along, read when the current folder
    // holds none.
    SymbolCommands(CommandContext context, QString shippedTable, QObject* parent = nullptr);

    Commands commands();

    bool windowOpen() const;
    void toggleSymbolWindow();

  signals:
    // The window went, by the menu item or by its close box: the menu item's check mark follows.
    void checksChanged();

  private:
    // The table of the current folder, or the shipped one when there is none there or it cannot
    // be read (which is reported).
    QList<SymbolRecord> loadTable();
    void insertSymbol(SymbolWindow& window);

    CommandContext context_;
    QString shippedTable_;
    dialogs::Lazy<SymbolWindow> symbols_;
};
