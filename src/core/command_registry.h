#pragma once

#include "core/command.h"
#include "core/surface_layout.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class Platform;
class QAction;
class QWidget;

// The one table of commands: the rows are given their menu items and buttons here, from the
// window's layout, and help mode is applied here, once for all of them.
class CommandRegistry : public QObject {
    Q_OBJECT
  public:
    // `window` holds the menus and the button bars; `helpMode` tells whether help mode is on.
    CommandRegistry(QWidget& window, Platform& platform, std::function<bool()> helpMode);

    // Takes the rows in. They get their items and buttons when the layout is placed.
    void add(const Commands& rows);
    // Takes a feature's rows in. A feature whose check marks can change outside its commands (a
    // window of its own closed by its close box) says so with a signal `checksChanged()`.
    template <typename Feature> void addFeature(Feature& feature) {
        add(feature.commands());
        if constexpr (requires { &Feature::checksChanged; })
            connect(&feature, &Feature::checksChanged, this, &CommandRegistry::refreshChecks);
    }
    // Makes the menus, menu items and buttons of `layout` for the rows added, and binds and
    // enables them. Once, after every row is in: a row added later is placed nowhere.
    void place(std::span<const surface::Entry> layout);

    const Commands& commands() const { return commands_; }
    // Faults of the rows and the layout, each empty in a sound window:
    // the names of rows' items and buttons the layout gives no place,
    QStringList unmatchedNames() const;
    // the ids of rows the layout places nowhere,
    QStringList unplacedRows() const;
    // the ids the layout places that no row fills (no row, or no item or button of that kind).
    const QStringList& rowlessIds() const { return rowless_; }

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
    QStringList rowless_;
    // The names given a place.
    QSet<QString> placed_;
    // The menu items that show a command's state.
    QList<QPair<int, QAction*>> checkedItems_;
};
