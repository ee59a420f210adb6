#pragma once

// The window's command surface as data: the menu tree and the toolbar buttons with their hints.
namespace surface {

enum MenuFlag : unsigned {
    Checkable = 1,
    Checked = 2,
    Hidden = 4,
};

// Depth 0 is a menu of the bar (or a pop-up menu), 1 an item or submenu in it, 2 an item of a
// submenu. A separator has no name and the caption "-".
struct MenuEntry {
    int depth;
    const char* name;
    const char* caption;
    const char* shortcut;
    unsigned flags = 0;
};

struct ButtonEntry {
    const char* name;
    const char* hint; // null: the button has no hint
    int column;       // 0-based
    int row;          // 0 or 1
};

extern const MenuEntry menuBar[];
extern const int menuBarSize;
extern const MenuEntry popupMenus[];
extern const int popupMenusSize;
extern const ButtonEntry toolbarButtons[];
extern const int toolbarButtonsSize;
extern const ButtonEntry formBarButtons[];
extern const int formBarButtonsSize;

} // namespace surface
