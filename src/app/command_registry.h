#pragma once

#include "core/command.h"

#include <QObject>
#include <QStringList>

#include <functional>

class Platform;
class QAction;
class QWidget;

// The one table of commands: each row is bound to its buttons and menu items here, and help
// mode is applied here, once for all of them.
class CommandRegistry : public QObject {
    Q_OBJECT
  public:
    // `window` holds the buttons and menu items; `helpMode` tells whether help mode is on.
    CommandRegistry(QWidget& window, Platform& platform, std::function<bool()> helpMode);

    // Binds and enables the rows' buttons and menu items. Everything never bound stays
    // disabled, so an unbuilt command cannot be reached.
    void add(const Commands& rows);

    const Commands& commands() const { return commands_; }
    // The names of rows that matched no button and no menu item: a fault of the table.
    const QStringList& unmatchedNames() const { return unmatched_; }

    // Runs the command of that id as its button would; false when there is none.
    bool run(const QString& id);
    // Sets each check mark from its command's state, after a change made outside a command
    // (a state restored from an earlier run).
    void refreshChecks();

  private:
    // Runs a row, or gives its help while help mode is on; true when help was given instead.
    bool runRow(int row);

    QWidget& window_;
    Platform& platform_;
    std::function<bool()> helpMode_;
    Commands commands_;
    QStringList unmatched_;
    // The menu items that show a command's state, found once when bound.
    QList<QPair<int, QAction*>> checkedItems_;
};
