#pragma once

#include "core/command.h"
#include "core/surface_layout.h"

#include <QList>
#include <QStringList>

#include <utility>

class PictureButton;
class QAction;
class QWidget;

// What a layout became: the menu items and buttons made for the rows (by the row's place in
// the table) and the ids it places that no row fills.
struct BuiltSurface {
    QList<std::pair<int, QAction*>> items;
    QList<std::pair<int, PictureButton*>> buttons;
    QStringList rowlessIds;
};

// Makes the menus of `layout` in `window` (those of the bar go into its menu bar when it is a
// main window), each row's menu item once, as a child of `window`, however often it is placed,
// and each button in the bar that is the window's child of that name. A place whose id has no
// row, or whose row has no item or button for it, is left empty and named in `rowlessIds`.
BuiltSurface buildSurface(QWidget& window, std::span<const surface::Entry> layout,
                          const Commands& rows);
