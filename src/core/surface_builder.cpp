/*
 * Turns a flat layout into menus, actions and picture buttons in one pass, looking each entry's id
 * up in the command table. A list of open menus acts as a stack: Menu, Popup and Submenu push onto
 * it, items and separators go into its last menu, and End pops it unless a bar is open. A row's
 * action is made once and reused wherever the layout places it again. The result lists every item
 * and button made with its row index, and every id that no row fills.
 */
#include "core/surface_builder.h"

#include "core/picture_button.h"

#include <QAction>
#include <QFrame>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

using surface::Entry;

QAction* makeItem(QWidget& window, const Command& row) {
    auto* item = new QAction(row.menu.caption, &window);
    item->setObjectName(row.menu.name);
    if (!row.menu.shortcut.isEmpty())
        item->setShortcuts(QKeySequence::listFromString(row.menu.shortcut));
    item->setCheckable(bool(row.checked));
    item->setVisible(!row.menu.hidden);
    return item;
}

// Buttons are 22 square and 24 apart, after a first step of `firstStep` from the left edge 4.
PictureButton* makeButton(QWidget& bar, int firstStep, const Entry& place, const Command& row) {
    auto* button = new PictureButton(row.button.name, row.button.hint, &bar);
    // For example, with firstStep 30, column 0 sits at x 4, column 1 at 34 and column 2 at 58. Row
    // 1 puts the button at y 28.
    const int left = place.column == 0 ? 4 : 4 + firstStep + 24 * (place.column - 1);
    button->setGeometry(left, 4 + 24 * place.row, 22, 22);
    // A button without a hint is described by its command's menu caption.
    const QString caption = QString(row.menu.caption).remove(QLatin1Char('&'));
    // Mnemonic ampersands are dropped, so "&Bold" becomes "Bold". An empty caption falls back to
    // the command's id.
    button->setCommandName(caption.isEmpty() ? row.id : caption);
    return button;
}

} // namespace

BuiltSurface buildSurface(QWidget& window, std::span<const Entry> layout, const Commands& rows) {
    // A duplicate id keeps its last row, because insert replaces the earlier value.
    QHash<QString, int> rowOf;
    for (int row = 0; row < rows.size(); ++row)
        rowOf.insert(rows[row].id, row);
    auto* mainWindow = qobject_cast<QMainWindow*>(&window);

    BuiltSurface built;
    // A layout that does not nest places nothing, so every row shows up as placed nowhere.
    if (!surface::wellFormed(layout))
        return built;
    QHash<int, QAction*> itemOf;
    QList<QMenu*> menus; // the menu being filled and the ones around it
    QWidget* bar = nullptr;
    bool inBar = false; // a bar missing from the window leaves its buttons unmade
    int firstStep = 0;
    for (const Entry& entry : layout) {
        const QString name = QString::fromUtf8(entry.name);
        // -1 marks an id with no row in the table.
        const int row = rowOf.value(name, -1);
        switch (entry.kind) {
        case Entry::Kind::Menu:
        case Entry::Kind::Popup: {
            auto* menu = new QMenu(QString::fromUtf8(entry.caption), &window);
            menu->setObjectName(name);
            // A Popup is parented to the window only. A Menu joins the menu bar only when the
            // window is a QMainWindow.
            if (entry.kind == Entry::Kind::Menu && mainWindow)
                mainWindow->menuBar()->addMenu(menu);
            menus << menu;
            break;
        }
        case Entry::Kind::Submenu: {
            // wellFormed has already required an open menu outside any bar here, so menus is never
            // empty for Submenu, Separator or Item.
            QMenu* menu = menus.last()->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus << menu;
            break;
        }
        case Entry::Kind::End:
            // Bars never nest and hold no menus, so an End inside a bar closes the bar. Any other
            // End pops the innermost menu.
            if (inBar)
                inBar = false;
            else
                menus.removeLast();
            break;
        case Entry::Kind::Separator:
            menus.last()->addSeparator();
            break;
        case Entry::Kind::Item:
            // A row with no menu name has no item, so its placement is reported like an unknown
            // id.
            if (row < 0 || rows[row].menu.name.isEmpty()) {
                built.rowlessIds << name;
            } else {
                // This is a reference into the map: the first placement of a row fills it, and
                // later placements reuse the same action.
                QAction*& item = itemOf[row];
                if (!item) {
                    item = makeItem(window, rows[row]);
                    built.items.append({row, item});
                }
                menus.last()->addAction(item);
            }
            break;
        case Entry::Kind::Bar:
            inBar = true;
            // This is null when the window has no QFrame child of that name. Its buttons are then
            // skipped without being listed as rowless.
            bar = window.findChild<QFrame*>(name);
            firstStep = entry.firstStep;
            break;
        case Entry::Kind::Button:
            // A row that has only a menu item counts as rowless for a button place.
            if (row < 0 || rows[row].button.name.isEmpty())
                built.rowlessIds << name;
            else if (bar)
                built.buttons.append({row, makeButton(*bar, firstStep, entry, rows[row])});
            break;
        }
    }
    return built;
}
