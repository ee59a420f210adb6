#pragma once

#include <span>

// A window's menus and button bars as one list of command ids, in order, in the manner of a
// ui.rc file: menus, submenus and separators with the ids of the commands in them, and each
// bar's buttons with their places. What an item or a button says (caption, keys, hint, check
// mark) is in its command's row; only a menu, which runs nothing, carries its own title here.
namespace surface {

struct Entry {
    enum class Kind {
        Menu,      // a menu of the menu bar, up to its End
        Popup,     // a menu of its own, shown by a button's right press
        Submenu,   // a menu inside a menu
        End,       // closes the latest Menu, Popup, Submenu or Bar
        Separator, // a line between a menu's items
        Item,      // the menu item of the command `name`
        Bar,       // the button bar of that object name, up to its End
        Button,    // the button of the command `name` at `column`, `row`
    };
    Kind kind;
    const char* name = nullptr;    // a command's id, or a menu's or a bar's object name
    const char* caption = nullptr; // a menu's title
    int column = 0;                // a button's, from 0
    int row = 0;                   // a button's, 0 or 1
    // A bar's: the step from its first button to its second; the rest are 24 apart.
    int firstStep = 0;
};

constexpr Entry menu(const char* name, const char* caption) {
    return {Entry::Kind::Menu, name, caption};
}
constexpr Entry popup(const char* name, const char* caption) {
    return {Entry::Kind::Popup, name, caption};
}
constexpr Entry submenu(const char* name, const char* caption) {
    return {Entry::Kind::Submenu, name, caption};
}
constexpr Entry end() {
    return {Entry::Kind::End};
}
constexpr Entry separator() {
    return {Entry::Kind::Separator};
}
constexpr Entry item(const char* id) {
    return {Entry::Kind::Item, id};
}
constexpr Entry bar(const char* name, int firstStep) {
    return {Entry::Kind::Bar, name, nullptr, 0, 0, firstStep};
}
constexpr Entry button(const char* id, int column, int row) {
    return {Entry::Kind::Button, id, nullptr, column, row};
}

// Whether a layout nests as the builder reads it: items in a menu, buttons in a bar that is in
// nothing, submenus in a menu, every opening closed.
constexpr bool wellFormed(std::span<const Entry> layout) {
    int depth = 0;
    bool inBar = false;
    for (const Entry& entry : layout) {
        switch (entry.kind) {
        case Entry::Kind::Menu:
        case Entry::Kind::Popup:
        case Entry::Kind::Bar:
            if (depth != 0 || !entry.name)
                return false;
            inBar = entry.kind == Entry::Kind::Bar;
            depth = 1;
            break;
        case Entry::Kind::Submenu:
            if (depth != 1 || inBar || !entry.name)
                return false;
            depth = 2;
            break;
        case Entry::Kind::End:
            if (depth == 0)
                return false;
            --depth;
            break;
        case Entry::Kind::Separator:
        case Entry::Kind::Item:
            if (depth == 0 || inBar || (entry.kind == Entry::Kind::Item && !entry.name))
                return false;
            break;
        case Entry::Kind::Button:
            if (depth != 1 || !inBar || !entry.name)
                return false;
            break;
        }
    }
    return depth == 0;
}

} // namespace surface
